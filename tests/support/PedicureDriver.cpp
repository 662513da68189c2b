/*
 * Turns the steps of a pedicure into touches on a headless engine. Picking a tool puts a finger
 * down, moves carry it and a lift ends the touch; they share the last screen point, so a move or a
 * lift needs a pick before it. Cream, remover and wax keep one touch and rub target after target,
 * while the file and the strips take a fresh touch for each nail and go round the unfinished ones.
 * The whole play runs the steps in a fixed order, with waits between some of them.
 */
#include "tests/support/PedicureDriver.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/scene/Sprite.h"
#include "tests/support/ClearWay.h"
#include "tests/support/ScreenPoint.h"

using stage::Vec2;

namespace {

constexpr int kNails = PedicureTwin::kNails;
// The file is back in its panel 1.8 s after each nail.
constexpr double kFileBack = 1.9;
// The sparkles of the last peel come 1.5 s after it.
constexpr double kSparklesDone = 2.0;

// The scale must be exactly zero: a marker still shrinking counts as unfiled, so the way keeps
// clear of it.
bool isFiled(const stage::Sprite& marker) {
    return marker.scale() == 0.0f;
}

bool isLaid(const stage::Sprite& spot) {
    return spot.opacity() == 255;
}

// A rub goes to and fro this far, well inside every target.
constexpr Vec2 kRubAside{3, 0};

}  // namespace

PedicureScene& PedicureDriver::scene() const {
    auto* layer = dynamic_cast<PedicureScene*>(m_headless.runningLayer());
    EXPECT_NE(layer, nullptr) << "no pedicure scene is running";
    return *layer;
}

Vec2 PedicureDriver::screenPoint(Vec2 layerPoint) const {
    return screenPointOf(m_headless, scene(), layerPoint);
}

// The brush sits at the finger plus brushOffset, so the offset is taken off: a target at (200,
// 100) with an offset of (10, 30) puts the finger at (190, 70).
Vec2 PedicureDriver::fingerFor(int tool, const stage::Sprite& target) const {
    return target.position() - scene().tools().tool(tool)->brushOffset;
}

void PedicureDriver::pick(int tool, int finger) {
    m_last = stage::HeadlessEngine::worldCentre(*scene().toolGrip(tool));
    m_headless.touchDown(m_last, finger);
}

void PedicureDriver::moveTo(Vec2 layerPoint, int finger) {
    m_headless.step();
    m_last = screenPoint(layerPoint);
    m_headless.touchMove(m_last, finger);
}

void PedicureDriver::moveOver(int tool, const stage::Sprite& target, int finger) {
    moveTo(fingerFor(tool, target), finger);
}

// The flag flips on each call and carries over between targets and tools. From a finger place at x
// 100 the rubs go to 103, 100, 103, so two in a row never share a point on the same target.
void PedicureDriver::rub(int tool, const stage::Sprite& target, int finger) {
    m_rubAside = !m_rubAside;
    moveTo(fingerFor(tool, target) + (m_rubAside ? kRubAside : Vec2{}), finger);
}

void PedicureDriver::rubOver(int tool, const stage::Sprite& target, int moves, int finger) {
    for (int i = 0; i < moves; ++i) rub(tool, target, finger);
}

void PedicureDriver::bringTo(int tool, const stage::Sprite& target, std::span<stage::Sprite* const> others,
                             bool (*isDone)(const stage::Sprite&)) {
    std::vector<stage::Rect> avoid;
    for (const stage::Sprite* other : others) {
        // Targets already done no longer take the tool's work, so the way may cross them; that
        // leaves more room as the step goes on.
        if (other != &target && !isDone(*other)) avoid.push_back(other->boundingBox());
    }
    const PedicureScene& layer = scene();
    const DraggedTool& held = *layer.tools().tool(tool);
    // The last point is in screen units, while the way is planned in the layer's own, so it is
    // converted here and moveTo converts each stop back.
    const Vec2 from = layer.convertToNodeSpace(m_last);
    const stage::Rect box = held.brush->boundingBox();
    // The brush's box as seen from the finger: taking off the brush's position leaves it relative
    // to the brush, and brushOffset then shifts it to where the finger holds it.
    const stage::Rect fromFinger{box.origin - held.brush->position() + held.brushOffset, box.size};
    const std::vector<Vec2> way = clearWay(from, fingerFor(tool, target), fromFinger, target.boundingBox(),
                                           avoid, reachableOf(m_headless, layer));
    // A failed assertion leaves only this method; the caller still lifts the finger, at the point
    // where it picked the tool.
    ASSERT_FALSE(way.empty()) << "no way to the target that misses the others";
    for (const Vec2 stop : way) moveTo(stop);
}

void PedicureDriver::lift(int finger) {
    m_headless.touchUp(m_last, finger);
}

// The file and the strips work on the first nail or toe they touch: they go round the others.
void PedicureDriver::fileAllNails() {
    std::array<stage::Sprite*, kNails> markers{};
    for (int n = 1; n <= kNails; ++n) markers.at(static_cast<std::size_t>(n - 1)) = scene().fileMarker(n);
    for (int n = 1; n <= kNails; ++n) {
        // Waits before each nail but the first, as the file can be picked again only once it is
        // back in its panel.
        if (n > 1) m_headless.advance(kFileBack);
        pick(PedicureScene::kFile);
        bringTo(PedicureScene::kFile, *scene().fileMarker(n), markers, isFiled);
        lift();
    }
}

void PedicureDriver::creamAllSpots() {
    pick(PedicureScene::kMask);
    for (int n = 1; n <= PedicureTwin::kCreamSpots; ++n) {
        rubOver(PedicureScene::kMask, *scene().creamSpot(n), kMovesPerCreamSpot);
    }
    lift();
}

void PedicureDriver::wipeAllPolish() {
    pick(PedicureScene::kRemover);
    for (int n = 1; n <= kNails; ++n) {
        rubOver(PedicureScene::kRemover, *scene().oldPolish(n), kMovesPerPolish);
    }
    lift();
}

void PedicureDriver::waxAllSpots() {
    pick(PedicureScene::kWax);
    for (int n = 1; n <= kNails; ++n) {
        rubOver(PedicureScene::kWax, *scene().waxSpot(n), kMovesPerWaxSpot);
    }
    lift();
}

void PedicureDriver::layAllStrips() {
    std::array<stage::Sprite*, kNails> spots{};
    for (int n = 1; n <= kNails; ++n) spots.at(static_cast<std::size_t>(n - 1)) = scene().stripSpot(n);
    for (int n = 1; n <= kNails; ++n) {
        pick(PedicureScene::kStrip);
        bringTo(PedicureScene::kStrip, *scene().stripSpot(n), spots, isLaid);
        lift();
    }
}

void PedicureDriver::doStep(int tool) {
    switch (tool) {
        case PedicureScene::kFile:
            fileAllNails();
            break;
        case PedicureScene::kMask:
            creamAllSpots();
            break;
        case PedicureScene::kRemover:
            wipeAllPolish();
            break;
        case PedicureScene::kWax:
            waxAllSpots();
            break;
        case PedicureScene::kStrip:
            layAllStrips();
            break;
        default:
            ADD_FAILURE() << "no tool " << tool;
    }
}

void PedicureDriver::peel(int strip) {
    m_last = stage::HeadlessEngine::worldCentre(*scene().stripSpot(strip));
    m_headless.touchDown(m_last);
    // A frame passes between touch and lift, so that the scene runs once with the finger down.
    m_headless.step();
    lift();
}

void PedicureDriver::peelAllStrips() {
    for (int n = 1; n <= kNails; ++n) peel(n);
}

void PedicureDriver::playToTheEnd() {
    for (int tool :
         {PedicureScene::kFile, PedicureScene::kMask, PedicureScene::kRemover, PedicureScene::kWax}) {
        doStep(tool);
    }
    // Without this wait the pick of the first strip would come before the strips can be taken.
    waitForStrips();
    layAllStrips();
    peelAllStrips();
    m_headless.advance(kSparklesDone);
}
