/*
 * Finishes the pedicure through touches alone. The scene is looked up afresh for each action, and
 * its tools, markers and spots give layer points that become screen points before the finger goes
 * there. pick and moveTo keep the last finger position, which lift needs in order to release at
 * that place, so a gesture runs pick, moves, lift. The whole-step methods chain such gestures, and
 * playToTheEnd orders the steps and adds the waits between them.
 */
#include "tests/support/PedicureDriver.h"

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "tests/support/ScreenPoint.h"

using stage::Vec2;

namespace {

constexpr int kNails = PedicureTwin::kNails;
// The file is back in its panel 1.8 s after each nail.
constexpr double kFileBack = 1.9;
// The sparkles of the last peel come 1.5 s after it.
constexpr double kSparklesDone = 2.0;

}  // namespace

PedicureScene& PedicureDriver::scene() const {
    auto* layer = dynamic_cast<PedicureScene*>(m_headless.runningLayer());
    EXPECT_NE(layer, nullptr) << "no pedicure scene is running";
    return *layer;
}

Vec2 PedicureDriver::screenPoint(Vec2 layerPoint) const {
    return screenPointOf(m_headless, scene(), layerPoint);
}

// Taking the brush offset away puts the brush, not the finger, on the target: with an offset of
// (-30, 40) and a target at (200, 100), the finger goes to (230, 60).
Vec2 PedicureDriver::fingerFor(int tool, const stage::Sprite& target) const {
    return target.position() - scene().tools().tool(tool)->brushOffset;
}

void PedicureDriver::pick(int tool, int finger) {
    m_last = stage::HeadlessEngine::worldCentre(*scene().toolGrip(tool));
    m_headless.touchDown(m_last, finger);
}

// The point kept is the clamped one, so a later lift happens where the finger really is, even if
// the target lies outside the window.
void PedicureDriver::moveTo(Vec2 layerPoint, int finger) {
    m_headless.step();
    m_last = screenPoint(layerPoint);
    m_headless.touchMove(m_last, finger);
}

void PedicureDriver::moveOver(int tool, const stage::Sprite& target, int finger) {
    moveTo(fingerFor(tool, target), finger);
}

void PedicureDriver::lift(int finger) {
    m_headless.touchUp(m_last, finger);
}

void PedicureDriver::fileAllNails() {
    for (int n = 1; n <= kNails; ++n) {
        // Only the nails after the first wait, so five nails take four waits and the method
        // returns straight after the last lift.
        if (n > 1) m_headless.advance(kFileBack);
        pick(PedicureScene::kFile);
        moveOver(PedicureScene::kFile, *scene().fileMarker(n));
        lift();
    }
}

void PedicureDriver::creamAllSpots() {
    pick(PedicureScene::kMask);
    for (int n = 1; n <= PedicureTwin::kCreamSpots; ++n) {
        // Each move steps a frame, so the repeats rub the spot over 51 frames with one unbroken
        // touch.
        for (int i = 0; i < kMovesPerCreamSpot; ++i) moveOver(PedicureScene::kMask, *scene().creamSpot(n));
    }
    lift();
}

void PedicureDriver::wipeAllPolish() {
    pick(PedicureScene::kRemover);
    for (int n = 1; n <= kNails; ++n) {
        for (int i = 0; i < kMovesPerPolish; ++i) moveOver(PedicureScene::kRemover, *scene().oldPolish(n));
    }
    lift();
}

void PedicureDriver::waxAllSpots() {
    pick(PedicureScene::kWax);
    for (int n = 1; n <= kNails; ++n) {
        for (int i = 0; i < kMovesPerWaxSpot; ++i) moveOver(PedicureScene::kWax, *scene().waxSpot(n));
    }
    lift();
}

// Strips are taken one at a time: each nail needs its own pick and lift, unlike the cream, remover
// and wax, which cover everything in one touch.
void PedicureDriver::layAllStrips() {
    for (int n = 1; n <= kNails; ++n) {
        pick(PedicureScene::kStrip);
        moveOver(PedicureScene::kStrip, *scene().stripSpot(n));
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
    // A frame runs between press and release, so the scene updates once with the finger down.
    m_headless.step();
    lift();
}

void PedicureDriver::peelAllStrips() {
    for (int n = 1; n <= kNails; ++n) peel(n);
}

void PedicureDriver::playToTheEnd() {
    // The strip step is left out of this loop because the wait for the wax has to come between
    // waxing and taking the first strip.
    for (int tool :
         {PedicureScene::kFile, PedicureScene::kMask, PedicureScene::kRemover, PedicureScene::kWax}) {
        doStep(tool);
    }
    waitForStrips();
    layAllStrips();
    peelAllStrips();
    m_headless.advance(kSparklesDone);
}
