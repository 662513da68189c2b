/*
 * Checks actions that last a while, at 60 steps to the second. One table runs each action for half
 * a second from a state full of unusual values and compares the complete end state without
 * tolerance. The progress tests stop in between to pin down interpolation, rounding, hops and
 * blinking, and a further table covers which way a rotation turns. The last test runs clones of
 * one action on two nodes.
 */
#include "engine/scene/IntervalActions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/scene/CardinalSplineTo.h"
#include "tests/engine/scene/ActionStage.h"

namespace stage {
namespace {

// The state every end-state case starts from: nothing at its default, so that an action that
// resets a property it should not touch is caught.
NodeState startState() {
    NodeState s;
    s.position = {10.0f, 20.0f};
    s.scaleX = 2.0f;
    s.scaleY = 2.0f;
    s.rotation = 30.0f;
    s.opacity = 100;
    s.color = {10, 20, 30};
    return s;
}

// expectedChange is applied to a fresh startState(), so a case names only what its action should
// alter and all else must stay as it was.
struct EndStateCase {
    const char* name;
    std::function<std::unique_ptr<ActionInterval>()> make;
    std::function<void(NodeState&)> expectedChange;
};

class IntervalEndState : public ActionStage {};

TEST_F(IntervalEndState, EveryActionLandsExactlyOnItsEndStateOnTheFrameItsTimeIsReached) {
    const EndStateCase cases[] = {
        {"MoveTo",
         [] {
             return MoveTo::create(0.5, {100.0f, -50.0f});
         },
         [](NodeState& s) {
             s.position = {100.0f, -50.0f};
         }},
        {"MoveBy",
         [] {
             return MoveBy::create(0.5, {5.0f, 7.0f});
         },
         [](NodeState& s) {
             // Relative to the start at (10, 20): 10 + 5 and 20 + 7.
             s.position = {15.0f, 27.0f};
         }},
        {"ScaleTo uniform", [] { return ScaleTo::create(0.5, 0.5f); },
         [](NodeState& s) { s.scaleX = s.scaleY = 0.5f; }},
        {"ScaleTo per axis", [] { return ScaleTo::create(0.5, 3.0f, 4.0f); },
         [](NodeState& s) {
             s.scaleX = 3.0f;
             s.scaleY = 4.0f;
         }},
        {"ScaleBy uniform", [] { return ScaleBy::create(0.5, 1.5f); },
         [](NodeState& s) { s.scaleX = s.scaleY = 3.0f; }},
        {"ScaleBy per axis", [] { return ScaleBy::create(0.5, 0.5f, 2.0f); },
         [](NodeState& s) {
             // ScaleBy multiplies the starting scale of 2 instead of adding to it: 2 * 0.5 = 1
             // here and 2 * 2 = 4 below.
             s.scaleX = 1.0f;
             s.scaleY = 4.0f;
         }},
        {"RotateTo", [] { return RotateTo::create(0.5, 90.0f); }, [](NodeState& s) { s.rotation = 90.0f; }},
        {"RotateBy more than a turn", [] { return RotateBy::create(0.5, 400.0f); },
         [](NodeState& s) { s.rotation = 430.0f; }},
        {"FadeIn", [] { return FadeIn::create(0.5); }, [](NodeState& s) { s.opacity = 255; }},
        {"FadeOut", [] { return FadeOut::create(0.5); }, [](NodeState& s) { s.opacity = 0; }},
        {"FadeTo", [] { return FadeTo::create(0.5, 150); }, [](NodeState& s) { s.opacity = 150; }},
        {"JumpTo",
         [] {
             return JumpTo::create(0.5, {200.0f, 300.0f}, 50.0f, 3);
         },
         [](NodeState& s) {
             s.position = {200.0f, 300.0f};
         }},
        {"JumpBy",
         [] {
             return JumpBy::create(0.5, {10.0f, -10.0f}, 50.0f, 2);
         },
         [](NodeState& s) {
             s.position = {20.0f, 10.0f};
         }},
        {"TintTo", [] { return TintTo::create(0.5, 200, 100, 0); },
         [](NodeState& s) {
             s.color = {200, 100, 0};
         }},
        {"DelayTime", [] { return DelayTime::create(0.5); }, [](NodeState&) {}},
        {"Blink", [] { return Blink::create(0.5, 3); }, [](NodeState&) {}},
        {"CardinalSplineTo",
         [] {
             return CardinalSplineTo::create(0.5, {{0, 0}, {40, 80}, {-3.5f, 7.25f}}, 0.5f);
         },
         [](NodeState& s) {
             s.position = {-3.5f, 7.25f};
         }},
    };
    for (const EndStateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case, so the order of the table does not matter.
        startState().applyTo(*sprite);
        sprite->runAction(c.make());
        // 29 frames are just short of 0.5 s and the thirtieth reaches it, so an action that ends a
        // frame early or late fails.
        headless.step(29);
        EXPECT_EQ(sprite->numberOfRunningActions(), 1) << "finished early";
        headless.step();
        EXPECT_EQ(sprite->numberOfRunningActions(), 0) << "not finished after 0.5 s";
        NodeState expected = startState();
        c.expectedChange(expected);
        EXPECT_EQ(NodeState::of(*sprite), expected);
    }
}

// With no duration there is no fraction of time to compute, so the action has to jump straight to
// its end value instead of dividing by zero.
TEST_F(IntervalEndState, ZeroDurationActionsTakeEffectInTheFirstStep) {
    sprite->setOpacity(255);
    sprite->runAction(FadeOut::create(0.0));
    headless.step();
    EXPECT_EQ(sprite->opacity(), 0);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0);
}

class IntervalProgress : public ActionStage {};

TEST_F(IntervalProgress, MovesInterpolateFromWhereTheNodeIsWhenTheyStart) {
    sprite->setPosition(100.0f, 100.0f);
    sprite->runAction(MoveBy::create(1.0, {60.0f, -30.0f}));
    headless.step(15);
    // A quarter of the way: 100 + 60 / 4 = 115, and 100 - 30 / 4 = 92.5 below.
    EXPECT_NEAR(sprite->positionX(), 115.0f, 1e-3f);
    EXPECT_NEAR(sprite->positionY(), 92.5f, 1e-3f);
    headless.step(15);
    EXPECT_NEAR(sprite->positionX(), 130.0f, 1e-3f);
    EXPECT_NEAR(sprite->positionY(), 85.0f, 1e-3f);
}

// Opacity is a whole number, and the change is cut towards zero before being added to the start.
// From 101 to 0, half-way is 101 - 50 = 51, and from 0 to 101 it is 50. Cutting the sum instead
// would turn 255 -> 254 into 254 in the very first frame, long before the end.
TEST_F(IntervalProgress, FadeReachesItsEndValueOnlyWhenItEnds) {
    struct Case {
        std::uint8_t from, to, halfWay;
    };
    for (const Case c : {Case{0, 101, 50}, Case{101, 0, 51}, Case{254, 255, 254}, Case{255, 254, 255}}) {
        sprite->setOpacity(c.from);
        sprite->runAction(FadeTo::create(1.0, c.to));
        headless.step(30);
        EXPECT_EQ(sprite->opacity(), c.halfWay) << int(c.from) << " -> " << int(c.to);
        headless.step(29);
        EXPECT_NE(sprite->opacity(), c.to) << "a frame before the end";
        headless.step(1);
        EXPECT_EQ(sprite->opacity(), c.to);
    }
}

TEST_F(IntervalProgress, JumpToPeaksAtItsHeightHalfWayAndLandsOnItsTarget) {
    sprite->setPosition(0.0f, 10.0f);
    sprite->runAction(JumpTo::create(1.0, {100.0f, 10.0f}, 40.0f, 1));
    float highest = 0.0f;
    int peakFrame = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        headless.step();
        // Strictly greater, so the frame noted is the first to reach the highest point.
        if (sprite->positionY() > highest) {
            highest = sprite->positionY();
            peakFrame = frame;
        }
        if (frame == 30) {
            EXPECT_NEAR(sprite->positionX(), 50.0f, 1e-3f);
        }
    }
    EXPECT_EQ(peakFrame, 30);
    // The height is measured from the straight path, which stays at 10 here: 10 + 40 = 50.
    EXPECT_NEAR(highest, 50.0f, 1e-3f);
    EXPECT_EQ(sprite->position(), Vec2(100.0f, 10.0f));
}

TEST_F(IntervalProgress, JumpByTouchesTheLineBetweenHops) {
    sprite->setPosition(0.0f, 0.0f);
    sprite->runAction(JumpBy::create(1.0, {0.0f, 60.0f}, 20.0f, 2));
    headless.step(15);  // top of the first hop
    // A quarter of the 60 units climbed plus the full hop height. Each of the two hops takes 30
    // frames, so its top comes 15 frames in.
    EXPECT_NEAR(sprite->positionY(), 15.0f + 20.0f, 1e-3f);
    headless.step(15);  // between the hops
    EXPECT_NEAR(sprite->positionY(), 30.0f, 1e-3f);
    headless.step(15);  // top of the second hop
    EXPECT_NEAR(sprite->positionY(), 45.0f + 20.0f, 1e-3f);
}

TEST_F(IntervalProgress, BlinkHidesAndShowsTheGivenNumberOfTimes) {
    sprite->runAction(Blink::create(1.0, 2));
    int hiddenRuns = 0;
    bool wasVisible = true;
    for (int frame = 0; frame < 60; ++frame) {
        headless.step();
        // Counts changes from visible to hidden, not hidden frames, so the length of each blink
        // does not matter.
        if (wasVisible && !sprite->isVisible()) ++hiddenRuns;
        wasVisible = sprite->isVisible();
    }
    EXPECT_EQ(hiddenRuns, 2);
    EXPECT_TRUE(sprite->isVisible());
}

// end can differ from target by whole turns, because the node keeps the angle it arrived at
// instead of wrapping it.
struct RotateCase {
    float start;
    float target;
    float halfWay;
    float end;
};

class RotateToPath : public ActionStage {};

// The start is first brought within half a turn of zero, then the shorter difference is added.
// From 10 to 350 the difference of 340 becomes -20, so the turn ends at -10. A start of 350 counts
// as -10 and reaches 10 by way of 0, and 750 counts as 30, so half-way to 60 is 45.
TEST_F(RotateToPath, TurnsTheShortWayRound) {
    const RotateCase cases[] = {
        {0.0f, 90.0f, 45.0f, 90.0f},         {350.0f, 10.0f, 0.0f, 10.0f},  // across zero, forwards
        {10.0f, 350.0f, 0.0f, -10.0f},                                      // across zero, backwards
        {-170.0f, 170.0f, -180.0f, -190.0f},                                // across the half turn
        {750.0f, 60.0f, 45.0f, 60.0f},                                      // start more than two turns round
        {0.0f, -10.0f, -5.0f, -10.0f},       {0.0f, 180.0f, 90.0f, 180.0f},  // a half turn goes clockwise
        {0.0f, -180.0f, 90.0f, 180.0f},      {0.0f, 270.0f, -45.0f, -90.0f},
    };
    for (const RotateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.target);
        sprite->setRotation(c.start);
        sprite->runAction(RotateTo::create(1.0, c.target));
        headless.step(30);
        EXPECT_NEAR(sprite->rotation(), c.halfWay, 1e-3f);
        headless.step(30);
        // Exact, unlike the half-way check: the last frame must set the end angle itself, free of
        // accumulated rounding.
        EXPECT_EQ(sprite->rotation(), c.end);
    }
}

TEST(IntervalActions, ReadTheirStartStateFromEachTargetAnew) {
    HeadlessEngine headless;
    auto scene = Scene::create();
    headless.director().runWithScene(scene);
    auto a = Sprite::create();
    auto b = Sprite::create();
    scene->addChild(a);
    scene->addChild(b);
    a->setPosition(0.0f, 0.0f);
    b->setPosition(100.0f, 100.0f);
    // Serves only as a pattern and is never run. Each clone must take its start from its own node,
    // giving 0 + 10 and 100 + 10; a start shared between them would put one sprite in the wrong
    // place.
    const auto move = MoveBy::create(0.5, {10.0f, 0.0f});
    a->runAction(move->clone());
    b->runAction(move->clone());
    headless.step(30);
    EXPECT_EQ(a->position(), Vec2(10.0f, 0.0f));
    EXPECT_EQ(b->position(), Vec2(110.0f, 100.0f));
}

}  // namespace
}  // namespace stage
