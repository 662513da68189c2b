/*
 * Plays a cooking scene by sending touch events to a headless engine and stepping its frames. The
 * finger's last position, in design coordinates, is kept between calls: a pick sets it, a move
 * updates it, and a drag or a lift starts from it, so a pick has to come first. Waiting means
 * stepping one frame at a time until the scene shows the wanted state, with a test failure once
 * the time limit is reached.
 */
#include "tests/support/CookingDriver.h"

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "tests/support/ScreenPoint.h"

using stage::Vec2;

namespace {

constexpr int kDragMoves = 12;
constexpr double kToolWait = 5.0;
constexpr double kDishWait = 3.0;
// A player takes a moment to see that the next tool has come; a replayed script may also land a
// frame later than it was recorded.
constexpr double kLookSeconds = 0.1;

}  // namespace

CookingScene& CookingDriver::scene() const {
    auto* layer = dynamic_cast<CookingScene*>(m_headless.runningLayer());
    EXPECT_NE(layer, nullptr) << "no cooking scene is running";
    return *layer;
}

Vec2 CookingDriver::screenPoint(Vec2 layerPoint) const {
    return screenPointOf(m_headless, scene(), layerPoint);
}

Vec2 CookingDriver::fingerOnTarget(int n) const {
    const stage::Rect target = scene().target(n);
    // The tool sits at the finger plus its held offset, so the offset is taken away: a target
    // centred on (500, 300) with an offset of (20, -10) needs the finger at (480, 310).
    return Vec2{target.midX(), target.midY()} - scene().heldOffset(n);
}

void CookingDriver::pick(int n, int finger) {
    m_last = stage::HeadlessEngine::worldCentre(*scene().tool(n));
    m_headless.touchDown(m_last, finger);
}

void CookingDriver::moveTo(Vec2 layerPoint, int finger) {
    m_headless.step();
    m_last = screenPoint(layerPoint);
    m_headless.touchMove(m_last, finger);
}

void CookingDriver::dragOnto(int n, int finger) {
    const Vec2 from = scene().convertToNodeSpace(m_last);
    const Vec2 to = fingerOnTarget(n);
    // The count starts at 1 because the finger is already at `from`; over 120 units each move
    // covers 10 and the twelfth ends on `to`. The tag is read before each move, so no move follows
    // the delivery.
    for (int i = 1; i <= kDragMoves && scene().tool(n)->tag() != CookingScene::kDelivered; ++i) {
        moveTo(from + (to - from) * (static_cast<float>(i) / kDragMoves), finger);
    }
}

void CookingDriver::lift(int finger) {
    m_headless.touchUp(m_last, finger);
}

void CookingDriver::deliver(int n) {
    pick(n);
    dragOnto(n);
    lift();
}

bool CookingDriver::waitForTool(int n) {
    for (double t = 0.0; t < kToolWait; t += stage::HeadlessEngine::kStep) {
        if (scene().tool(n)->scale() == 1.0f && isTouchOn()) {
            m_headless.advance(kLookSeconds);
            return true;
        }
        m_headless.step();
    }
    ADD_FAILURE() << "tool " << n << " was not offered";
    return false;
}

bool CookingDriver::waitForTouch() {
    for (double t = 0.0; t < kToolWait; t += stage::HeadlessEngine::kStep) {
        if (isTouchOn()) {
            m_headless.advance(kLookSeconds);
            return true;
        }
        m_headless.step();
    }
    ADD_FAILURE() << "touch did not come back";
    return false;
}

bool CookingDriver::isTouchOn() const {
    const auto& listener = scene().touchListener();
    return listener && listener->isEnabled();
}

bool CookingDriver::waitForDish() {
    for (double t = 0.0; t < kDishWait; t += stage::HeadlessEngine::kStep) {
        if (scene().step() == CookingScene::kDone) return true;
        m_headless.step();
    }
    ADD_FAILURE() << "the dish was not served";
    return false;
}

void CookingDriver::cook() {
    for (int n = 0; n < CookingScene::kSteps; ++n) {
        if (!waitForTool(n)) return;
        deliver(n);
    }
    // A dish that did not come has already failed the test, so the wait for touch is skipped.
    if (waitForDish()) waitForTouch();
}
