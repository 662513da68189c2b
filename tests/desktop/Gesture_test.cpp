/*
 * Checks how a hint becomes timed finger input: gestureOf turns a tap or a drag into a Down, small
 * Moves for a drag, and an Up, each with the frames to wait before it. The cases cover a tap, a
 * whole drag with its hold, and a drag cut short by the second argument, a fraction of the path's
 * length.
 */
#include "desktop/Gesture.h"

#include <gtest/gtest.h>

#include "activities/frame/Hint.h"

namespace {

using Kind = ScriptEvent::Kind;
using stage::Vec2;

// The list needs at least one point, since the first is dereferenced to start the drag.
Hint dragOf(std::initializer_list<Vec2> points, float holdSeconds = 0.0f) {
    Hint hint;
    hint.startDrag(*points.begin());
    for (auto p = points.begin() + 1; p != points.end(); ++p) hint.add(*p);
    hint.holdSeconds = holdSeconds;
    return hint;
}

}  // namespace

TEST(Gesture, ATapComesDownAndUpInOneFrame) {
    Hint hint;
    hint.tap({300, 200});
    const Gesture tap = gestureOf(hint);
    ASSERT_EQ(tap.inputs.size(), 2u);
    EXPECT_EQ(tap.inputs[0].kind, Kind::Down);
    EXPECT_EQ(tap.inputs[1].kind, Kind::Up);
    EXPECT_EQ(tap.inputs[1].framesBefore, 0);
    EXPECT_EQ(tap.inputs[1].point, (Vec2{300, 200}));
    EXPECT_EQ(tap.frames(), 1);
}

TEST(Gesture, ADragGoesTheWholeWayInSmallStepsAndHoldsAtItsEnd) {
    const Gesture drag = gestureOf(dragOf({{0, 0}, {100, 0}, {100, 60}}, 2.0f));
    ASSERT_GE(drag.inputs.size(), 3u);
    EXPECT_EQ(drag.inputs.front().kind, Kind::Down);
    EXPECT_EQ(drag.inputs.back().kind, Kind::Up);
    EXPECT_EQ(drag.inputs.back().point, (Vec2{100, 60}));
    int moves = 0;
    for (std::size_t i = 1; i + 1 < drag.inputs.size(); ++i) {
        EXPECT_EQ(drag.inputs[i].kind, Kind::Move);
        EXPECT_LE(drag.inputs[i].point.distance(drag.inputs[i - 1].point), 4.0f + 1e-3f) << i;
        ++moves;
    }
    // The path is 100 + 60 = 160 units long, and steps of at most 4 make 40 moves.
    EXPECT_EQ(moves, 40);
    // Two moves a frame (20 frames), the frame after the last pair, one to settle, then the hold
    // and half a second more (150 frames) before the lift, and a frame after it.
    EXPECT_EQ(drag.inputs.back().framesBefore, 1 + 1 + 150);
    EXPECT_EQ(drag.frames(), 20 + 152 + 1);
}

TEST(Gesture, ADragStoppedPartWayLiftsWhereItStoppedWithoutHolding) {
    // Three quarters of the 200-unit path is 150: the whole first leg and 50 of the second, so the
    // lift comes at (100, 50).
    const Gesture part = gestureOf(dragOf({{0, 0}, {100, 0}, {100, 100}}, 3.0f), 0.75f);
    ASSERT_GE(part.inputs.size(), 2u);
    EXPECT_EQ(part.inputs.back().kind, Kind::Up);
    EXPECT_NEAR(part.inputs.back().point.x, 100.0f, 1e-3f);
    EXPECT_NEAR(part.inputs.back().point.y, 50.0f, 1e-3f);
    EXPECT_LE(part.inputs.back().framesBefore, 2);
}
