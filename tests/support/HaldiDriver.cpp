/*
 * Turns points of the running haldi layer into touches on the headless engine. The calls share
 * m_last, the finger's place in design coordinates: touch sets it to a sprite's centre, each move
 * replaces it and lift ends the touch there, so a stroke starts with touch and ends with lift. The
 * whole-scene methods chain such strokes with fixed waits, so that the next tool is in before it
 * is touched.
 */
#include "tests/support/HaldiDriver.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Sprite.h"

using stage::Vec2;

namespace {

constexpr int kCheckpoints = HaldiTwin::kCheckpoints;

// The middle of each tool's target over the bowl, less the tool's offset from the finger.
constexpr Vec2 kJarFinger{559, 458};
constexpr Vec2 kLiquidFinger{373, 409};
constexpr Vec2 kSpoonFinger{537, 457};

// Where each tool rubs, from the finger.
constexpr Vec2 kLeafBrush{-38, 68};
constexpr Vec2 kRemoverBrush{0, 30};
// A dense screen reports a sliding finger several times a frame.
constexpr int kSlideMovesPerFrame = 8;

}  // namespace

HaldiMaking& HaldiDriver::paste() const {
    auto* layer = dynamic_cast<HaldiMaking*>(m_headless.runningLayer());
    EXPECT_NE(layer, nullptr) << "no paste scene is running";
    return *layer;
}

HaldiApplication& HaldiDriver::application() const {
    auto* layer = dynamic_cast<HaldiApplication*>(m_headless.runningLayer());
    EXPECT_NE(layer, nullptr) << "no haldi application is running";
    return *layer;
}

Vec2 HaldiDriver::screenPoint(Vec2 layerPoint) const {
    const Vec2 world = m_headless.runningLayer()->convertToWorldSpace(layerPoint);
    const stage::Size design = m_headless.engine().director().designSize();
    return {std::clamp(world.x, 0.0f, design.width), std::clamp(world.y, 0.0f, design.height)};
}

void HaldiDriver::touch(const stage::Sprite& sprite, int finger) {
    m_last = stage::HeadlessEngine::worldCentre(sprite);
    m_headless.touchDown(m_last, finger);
}

// The frame passes before the move, not after it, so a lift that follows comes in the same frame
// as the last move.
void HaldiDriver::moveTo(Vec2 layerPoint, int finger) {
    m_headless.step();
    m_last = screenPoint(layerPoint);
    m_headless.touchMove(m_last, finger);
}

void HaldiDriver::slideTo(Vec2 layerPoint, float step) {
    const Vec2 from = m_last;
    const Vec2 to = screenPoint(layerPoint);
    const float length = from.distance(to);
    int moves = 0;
    // Running on to length + step makes the last move land exactly on the target: a length of 10
    // with a step of 4 gives moves at 4, 8 and 10. A finger already there has length 0 and makes
    // no move, so nothing is divided by zero. The step must be above zero for the loop to end.
    for (float done = step; done < length + step; done += step) {
        // The count starts afresh in each call, so a slide of fewer than eight moves passes no
        // frame at all.
        if (++moves % kSlideMovesPerFrame == 0) m_headless.step();
        m_last = from + (to - from) * (std::min(done, length) / length);
        m_headless.touchMove(m_last);
    }
}

void HaldiDriver::lift(int finger) {
    m_headless.touchUp(m_last, finger);
}

Vec2 HaldiDriver::fingerOverBowl(int tool) {
    switch (tool) {
        case HaldiMaking::kJar:
            return kJarFinger;
        case HaldiMaking::kSpoon:
            return kSpoonFinger;
        default:
            return kLiquidFinger;
    }
}

void HaldiDriver::deliver(int tool) {
    HaldiMaking& scene = paste();
    touch(tool == HaldiMaking::kSpoon ? *scene.spoon() : *scene.tool(tool));
    moveTo(fingerOverBowl(tool));
    lift();
}

// The waits add up to 1.6 + 1.4 + 1.4 + 5.1 = 9.5 s, the last of them for the stirring.
void HaldiDriver::makePaste() {
    deliver(HaldiMaking::kJar);
    m_headless.advance(kAfterJar);
    deliver(HaldiMaking::kFirstLiquid);
    m_headless.advance(kAfterLiquid);
    deliver(HaldiMaking::kSecondLiquid);
    m_headless.advance(kAfterLiquid);
    deliver(HaldiMaking::kSpoon);
    m_headless.advance(kStirring);
}

// The tool rubs at finger plus offset, so the offset is taken away: for a checkpoint at (500, 300)
// the leaf's finger goes to (538, 232) and the remover's to (500, 270).
Vec2 HaldiDriver::fingerOver(int tool, int i) const {
    const Vec2 brush = tool == HaldiApplication::kLeaf ? kLeafBrush : kRemoverBrush;
    return application().checkpoint(i)->position() - brush;
}

void HaldiDriver::rubAt(int tool, int i) {
    moveTo(fingerOver(tool, i));
}

void HaldiDriver::paintOver(int first, int last) {
    HaldiApplication& scene = application();
    touch(*scene.leaf());
    // The count is read again before each checkpoint, so the strokes stop as soon as the paste is
    // on, even short of `last`.
    for (int i = first; i < last && scene.count() < HaldiApplication::kPasteOn; ++i) {
        rubAt(HaldiApplication::kLeaf, i);
    }
}

void HaldiDriver::paintAll() {
    paintOver(0, kCheckpoints);
    lift();
    m_headless.advance(kRemoverArrives);
}

void HaldiDriver::rubOver(int first, int last) {
    touch(*application().remover());
    for (int i = first; i < last; ++i) rubAt(HaldiApplication::kRemover, i);
}

// The scene is asked only between checkpoints, so a slide under way runs to its end. The finger
// stays down afterwards.
void HaldiDriver::paintSlowly(float step) {
    HaldiApplication& scene = application();
    touch(*scene.leaf());
    for (int i = 0; i < kCheckpoints && scene.isPainting(); ++i)
        slideTo(fingerOver(HaldiApplication::kLeaf, i), step);
}

void HaldiDriver::removeSlowly(float step) {
    HaldiApplication& scene = application();
    touch(*scene.remover());
    for (int i = 0; i < kCheckpoints && scene.isRemoving(); ++i) {
        slideTo(fingerOver(HaldiApplication::kRemover, i), step);
    }
}

void HaldiDriver::removeAll() {
    rubOver(0, kCheckpoints);
    lift();
}

void HaldiDriver::applyAll() {
    paintAll();
    removeAll();
}
