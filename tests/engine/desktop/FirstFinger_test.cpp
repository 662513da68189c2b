/*
 * Checks how FirstFinger reduces several pointers, mouse and touch, to the single finger the game
 * knows. The first press inside the frame takes hold, and until that pointer lifts or is forgotten
 * the others give no event. Points are in frame pixels, and those of a held pointer are kept
 * within the frame.
 */
#include "engine/desktop/FirstFinger.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Kind = stage::WindowEvent::Kind;
using Source = stage::FirstFinger::Source;

constexpr stage::FirstFinger::Pointer kMouse{Source::Mouse, 0};
// The two fingers share a source and differ only by id, so a pointer has to be told apart by both.
constexpr stage::FirstFinger::Pointer kFingerA{Source::Touch, 11};
constexpr stage::FirstFinger::Pointer kFingerB{Source::Touch, 12};

::testing::AssertionResult gives(const std::optional<stage::WindowEvent>& event, Kind kind,
                                 stage::Vec2 point) {
    if (!event) return ::testing::AssertionFailure() << "no event";
    if (event->kind != kind) return ::testing::AssertionFailure() << "another kind of event";
    if (!(event->point == point))
        return ::testing::AssertionFailure() << "at " << event->point.x << ", " << event->point.y;
    return ::testing::AssertionSuccess();
}

class FirstFingerOnAFrame : public ::testing::Test {
protected:
    // Built anew for each test, so no press carries over from one to the next.
    stage::FirstFinger m_finger{{1024, 768}};
};

TEST_F(FirstFingerOnAFrame, TheFirstPressHoldsTheFingerUntilItLifts) {
    EXPECT_TRUE(gives(m_finger.press(kFingerA, {100, 200}), Kind::PointerDown, {100, 200}));
    EXPECT_FALSE(m_finger.press(kFingerB, {300, 300})) << "a second finger";
    EXPECT_FALSE(m_finger.press(kMouse, {300, 300})) << "the mouse while a finger is down";
    EXPECT_FALSE(m_finger.move(kFingerB, {310, 300}));
    EXPECT_FALSE(m_finger.release(kFingerB, {310, 300}));
    EXPECT_TRUE(gives(m_finger.move(kFingerA, {110, 200}), Kind::PointerMove, {110, 200}));
    EXPECT_TRUE(gives(m_finger.release(kFingerA, {120, 200}), Kind::PointerUp, {120, 200}));
    EXPECT_FALSE(m_finger.isDown());
    EXPECT_TRUE(gives(m_finger.press(kMouse, {5, 5}), Kind::PointerDown, {5, 5})) << "free again";
}

TEST_F(FirstFingerOnAFrame, MovesAndLiftsWithoutAPressGiveNothing) {
    EXPECT_FALSE(m_finger.move(kMouse, {10, 10})) << "the mouse moving with no button down";
    EXPECT_FALSE(m_finger.release(kMouse, {10, 10}));
}

TEST_F(FirstFingerOnAFrame, APressOnTheBarsIsNoTouchAtAll) {
    EXPECT_FALSE(m_finger.press(kMouse, {-3, 100}));
    // 769 is one past the bottom edge. The edges themselves count as inside, as the press at 1024,
    // 768 below shows.
    EXPECT_FALSE(m_finger.press(kMouse, {100, 769}));
    EXPECT_FALSE(m_finger.move(kMouse, {100, 100})) << "the drag that follows it";
    EXPECT_FALSE(m_finger.release(kMouse, {100, 100}));
    EXPECT_TRUE(gives(m_finger.press(kMouse, {1024, 768}), Kind::PointerDown, {1024, 768}))
        << "the very corner";
}

TEST_F(FirstFingerOnAFrame, AFingerDraggedOffTheFrameStaysOnItsEdge) {
    ASSERT_TRUE(m_finger.press(kMouse, {1000, 10}));
    // Each axis is held by itself: x goes from 1300 to 1024 and y from -40 to 0.
    EXPECT_TRUE(gives(m_finger.move(kMouse, {1300, -40}), Kind::PointerMove, {1024, 0}));
    EXPECT_TRUE(gives(m_finger.release(kMouse, {-50, 900}), Kind::PointerUp, {0, 768}));
}

TEST_F(FirstFingerOnAFrame, AForgottenFingerLiftsWithoutAWord) {
    ASSERT_TRUE(m_finger.press(kFingerA, {10, 10}));
    // The hold ends without a PointerUp, so the real lift that follows gives nothing and another
    // pointer can press at once.
    m_finger.forget();
    EXPECT_FALSE(m_finger.release(kFingerA, {10, 10}));
    EXPECT_TRUE(m_finger.press(kMouse, {20, 20}));
}

}  // namespace
