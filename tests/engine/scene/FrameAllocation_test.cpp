/*
 * Runs looping actions on a small stage and counts heap allocations while frames are stepped. Each
 * test first steps long enough for its pictures to be loaded and its loops to come round, and only
 * then creates the counter, so that set-up costs stay out of the count. What remains is the steady
 * cost of a frame, which must be zero.
 */
#include <gtest/gtest.h>

#include "engine/scene/Animate.h"
#include "engine/scene/CardinalSplineTo.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/EaseActions.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/IntervalActions.h"
#include "tests/engine/scene/ActionStage.h"
#include "tests/support/AllocationCounter.h"

namespace stage {
namespace {

class FrameAllocation : public ActionStage {};

TEST_F(FrameAllocation, RunningActionsAllocatesNothingPerFrame) {
    headless.addMemoryPicture("a.png", 4, 4);
    headless.addMemoryPicture("b.png", 8, 8);
    int calls = 0;
    // One pass lasts 0.6 s, or 36 frames: 0.1 each for the move, the scale, the spawn and the
    // blink, 0.15 for three short jumps and 0.05 for the delay. The 300 counted frames therefore
    // restart every action in it several times.
    sprite->runAction(RepeatForever::create(Sequence::create(
        MoveBy::create(0.1, {3.0f, 0.0f}), EaseElasticOut::create(ScaleTo::create(0.1, 1.2f)),
        CallFunc::create([&calls] { ++calls; }),
        Spawn::create(RotateBy::create(0.1, 30.0f), FadeTo::create(0.05, 40),
                      EaseBackIn::create(TintTo::create(0.1, 1, 2, 3))),
        Repeat::create(
            Sequence::create(JumpBy::create(0.05, {1.0f, 0.0f}, 4.0f, 1), Hide::create(), Show::create()), 3),
        Blink::create(0.1, 2), DelayTime::create(0.05), FlipX::create(true), Place::create({0.0f, 0.0f}))));
    sprite->runAction(RepeatForever::create(Animate::create({"a.png", "b.png"}, 0.05, 2)));
    auto traveller = Sprite::create();
    scene->addChild(traveller);
    traveller->runAction(RepeatForever::create(
        EaseSineInOut::create(CardinalSplineTo::create(0.5, {{0, 0}, {10, 20}, {30, 5}, {40, 40}}, 0.2f))));

    // One full pass of everything first, so that every texture is loaded.
    headless.step(90);
    // Compared again at the end: if the loop had stalled, a count of zero allocations would prove
    // nothing.
    const int before = calls;
    const AllocationCounter allocations;
    headless.step(300);
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_GT(calls, before);
}

// Names longer than a string keeps in place, as most of the game's pictures have.
TEST_F(FrameAllocation, FlippingThroughPicturesWithLongNamesAllocatesNothingPerFrame) {
    // At 32 characters, copying such a name would normally need the heap, so switching pictures
    // must not copy it. Short names like those above would hide such a copy.
    headless.addMemoryPicture("a_picture_with_a_long_name_1.png", 4, 4);
    headless.addMemoryPicture("a_picture_with_a_long_name_2.png", 8, 8);
    sprite->runAction(RepeatForever::create(
        Animate::create({"a_picture_with_a_long_name_1.png", "a_picture_with_a_long_name_2.png"}, 0.05)));
    // Half a second is five passes over both pictures, so each has been shown before counting
    // starts.
    headless.step(30);
    const AllocationCounter allocations;
    headless.step(120);
    EXPECT_EQ(allocations.count(), 0);
}

}  // namespace
}  // namespace stage
