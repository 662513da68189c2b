/*
 * Checks that reverse() yields an action leading back to where the first one began, and that
 * clone() yields an independent one that starts from its own beginning. The fixture tests run
 * actions on a sprite and step the headless engine, where 60 steps make a second, as the durations
 * and expected positions show. NodeState carries the sprite's state in and out: it is applied
 * before a run, read back afterwards and compared. Actions that only know a target are driven by
 * hand on a bare node instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/scene/CardinalSplineTo.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/EaseActions.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/IntervalActions.h"
#include "tests/engine/scene/ActionStage.h"

namespace stage {
namespace {

// One row of the round trip below. make builds a new action at each call; before adjusts the start
// state for actions that need a special beginning, as FadeIn does with opacity 0 and Show with a
// hidden sprite.
struct ReverseCase {
    const char* name;
    std::function<std::unique_ptr<Action>()> make;
    std::function<void(NodeState&)> before;
};

// Position, scale and rotation get a tolerance because going there and back in float steps need
// not land on the same bits; opacity and the flags must match exactly.
void expectNear(const NodeState& actual, const NodeState& expected) {
    EXPECT_NEAR(actual.position.x, expected.position.x, 1e-3f);
    EXPECT_NEAR(actual.position.y, expected.position.y, 1e-3f);
    EXPECT_NEAR(actual.scaleX, expected.scaleX, 1e-5f);
    EXPECT_NEAR(actual.scaleY, expected.scaleY, 1e-5f);
    EXPECT_NEAR(actual.rotation, expected.rotation, 1e-3f);
    EXPECT_EQ(actual.opacity, expected.opacity);
    EXPECT_EQ(actual.visible, expected.visible);
    EXPECT_EQ(actual.flippedX, expected.flippedX);
    EXPECT_EQ(actual.flippedY, expected.flippedY);
}

class ReverseStage : public ActionStage {};

TEST_F(ReverseStage, RunningAnActionAndThenItsReverseComesBackToTheStart) {
    const auto plain = [](NodeState&) {};
    const ReverseCase cases[] = {
        {"MoveBy",
         [] {
             return MoveBy::create(0.5, {30.0f, -40.0f});
         },
         plain},
        {"RotateBy", [] { return RotateBy::create(0.5, 200.0f); }, plain},
        {"ScaleBy", [] { return ScaleBy::create(0.5, 1.5f, 0.5f); }, plain},
        {"JumpBy",
         [] {
             return JumpBy::create(0.5, {20.0f, 5.0f}, 30.0f, 2);
         },
         plain},
        {"FadeIn", [] { return FadeIn::create(0.5); }, [](NodeState& s) { s.opacity = 0; }},
        {"FadeOut", [] { return FadeOut::create(0.5); }, plain},
        {"Show", [] { return Show::create(); }, [](NodeState& s) { s.visible = false; }},
        {"Hide", [] { return Hide::create(); }, plain},
        {"ToggleVisibility", [] { return ToggleVisibility::create(); }, plain},
        {"FlipX", [] { return FlipX::create(true); }, plain},
        {"FlipY", [] { return FlipY::create(true); }, plain},
        {"Sequence",
         [] {
             // Hide stands between timed steps, so the way back has to show the sprite again
             // before the turn and the move are undone.
             return Sequence::create(MoveBy::create(0.2, {10.0f, 0.0f}), RotateBy::create(0.2, 45.0f),
                                     Hide::create(), ScaleBy::create(0.1, 2.0f));
         },
         plain},
        {"Spawn",
         [] {
             return Spawn::create(MoveBy::create(0.5, {0.0f, 25.0f}), ScaleBy::create(0.25, 2.0f));
         },
         plain},
        {"Repeat",
         [] {
             // Three rounds of (5, 1) take the sprite from (100, 200) to (115, 203), and the
             // reverse has to take back all three.
             return Repeat::create(MoveBy::create(0.1, {5.0f, 1.0f}), 3);
         },
         plain},
        {"EaseElasticIn",
         [] {
             return EaseElasticIn::create(MoveBy::create(0.5, {-30.0f, 12.0f}));
         },
         plain},
        {"EaseElasticOut", [] { return EaseElasticOut::create(RotateBy::create(0.5, -90.0f), 0.5f); }, plain},
        {"EaseBackOut", [] { return EaseBackOut::create(ScaleBy::create(0.5, 3.0f)); }, plain},
        {"EaseIn",
         [] {
             return EaseIn::create(MoveBy::create(0.5, {8.0f, 8.0f}), 2.0f);
         },
         plain},
        {"CardinalSplineTo",
         [] {
             return CardinalSplineTo::create(0.5, {{0.0f, 0.0f}, {50.0f, 80.0f}, {100.0f, 10.0f}}, 0.5f);
         },
         [](NodeState& s) {
             // The spline's points are absolute, so the way back ends on its first point, (0, 0).
             // From the usual start of (100, 200) the round trip could not close.
             s.position = {0.0f, 0.0f};
         }},
    };
    for (const ReverseCase& c : cases) {
        SCOPED_TRACE(c.name);
        NodeState start;
        start.position = {100.0f, 200.0f};
        start.scaleX = 2.0f;
        start.scaleY = 0.5f;
        start.rotation = 10.0f;
        c.before(start);
        // One sprite serves all the cases, so the start state is applied anew before each run.
        start.applyTo(*sprite);

        // The reverse is taken from an action that has not run yet. The sprite gets clones, so
        // both originals stay here and clone() is exercised along the way.
        const auto action = c.make();
        const auto reversed = action->reverse();
        EXPECT_DOUBLE_EQ(reversed->duration(), action->duration());
        sprite->runAction(action->clone());
        framesUntilIdle();
        // Without this check an action that did nothing would pass, as its reverse would find the
        // sprite already at the start.
        EXPECT_NE(NodeState::of(*sprite), start) << "the action changed nothing";
        sprite->runAction(reversed->clone());
        framesUntilIdle();
        expectNear(NodeState::of(*sprite), start);
    }
}

// The order of the steps is reversed as well as their direction. From (100, 100) the vertical move
// is undone first, and 30 steps are its 0.5 s, which gives (100, 0); undoing the horizontal move
// first would give (0, 100).
TEST_F(ReverseStage, AReversedSequenceUndoesItsLastStepFirst) {
    const auto there =
        Sequence::create(MoveBy::create(0.5, {100.0f, 0.0f}), MoveBy::create(0.5, {0.0f, 100.0f}));
    // Where the sequence ends when it starts at the origin.
    sprite->setPosition(100.0f, 100.0f);
    sprite->runAction(there->reverse());
    headless.step(30);
    EXPECT_NEAR(sprite->positionX(), 100.0f, 1e-3f);
    EXPECT_NEAR(sprite->positionY(), 0.0f, 1e-3f);
}

TEST_F(ReverseStage, AReversedSpawnEndsAllItsActionsTogether) {
    const auto spawn = Spawn::create(MoveBy::create(1.0, {100.0f, 0.0f}), RotateBy::create(0.5, 90.0f));
    sprite->setPosition(100.0f, 0.0f);
    sprite->setRotation(90.0f);
    sprite->runAction(spawn->reverse());
    headless.step(30);
    // The turn took the first half going forwards, so coming back it takes the second half.
    EXPECT_NEAR(sprite->positionX(), 50.0f, 1e-3f);
    // Compared exactly, since the turn must not have begun yet.
    EXPECT_EQ(sprite->rotation(), 90.0f);
    // 15 of the turn's 30 steps take off half of its 90 degrees.
    headless.step(15);
    EXPECT_NEAR(sprite->rotation(), 45.0f, 1e-3f);
    headless.step(15);
    EXPECT_NEAR(sprite->rotation(), 0.0f, 1e-4f);
    EXPECT_NEAR(sprite->positionX(), 0.0f, 1e-3f);
}

// An action that knows its target but not where it began has no start to return to, so its reverse
// heads for the same target.
TEST(Reverse, ActionsWithoutAStartStateReverseIntoCopiesOfThemselves) {
    const auto node = Node::create();
    struct Case {
        std::unique_ptr<Action> action;
        std::function<bool(const Node&)> reached;
    };
    // The rows share one node. The three that set a position use different targets, so what an
    // earlier row left cannot satisfy a later one.
    const Case toCases[] = {
        {MoveTo::create(0.5, {7.0f, 8.0f}), [](const Node& n) { return n.position() == Vec2(7.0f, 8.0f); }},
        {ScaleTo::create(0.5, 3.0f), [](const Node& n) { return n.scale() == 3.0f; }},
        {RotateTo::create(0.5, 33.0f), [](const Node& n) { return n.rotation() == 33.0f; }},
        {FadeTo::create(0.5, 77), [](const Node& n) { return n.opacity() == 77; }},
        {TintTo::create(0.5, 1, 2, 3),
         [](const Node& n) {
             return n.color() == Color3B{1, 2, 3};
         }},
        {JumpTo::create(0.5, {-1.0f, -2.0f}, 9.0f, 1),
         [](const Node& n) { return n.position() == Vec2(-1.0f, -2.0f); }},
        {Place::create({4.0f, 4.0f}), [](const Node& n) { return n.position() == Vec2(4.0f, 4.0f); }},
    };
    for (const Case& c : toCases) {
        const auto reversed = c.action->reverse();
        EXPECT_DOUBLE_EQ(reversed->duration(), c.action->duration());
        // The action must be bound to the node before it is stepped. A single step of 1.0 s goes
        // past the 0.5 s durations, so it also shows that the action stops exactly on its target.
        reversed->startWithTarget(node.get());
        reversed->step(1.0);
        EXPECT_TRUE(c.reached(*node));
    }
}

class CloneStage : public ActionStage {};

TEST_F(CloneStage, ACloneOfARunningActionStartsAfreshAndRunsOnItsOwn) {
    auto other = Sprite::create();
    scene->addChild(other);
    int calls = 0;
    sprite->setPosition(0.0f, 0.0f);
    other->setPosition(500.0f, 0.0f);
    const Action* running = sprite->runAction(
        Sequence::create(MoveBy::create(1.0, {60.0f, 0.0f}), CallFunc::create([&calls] { ++calls; })));
    headless.step(20);
    // Taken 20 steps into the original's 60, yet the clone has a full second ahead of it. After 40
    // more steps the original is done at 60 and the clone is at 540; had it inherited the 20
    // steps, it would have finished as well and calls would be 2.
    other->runAction(running->clone());
    headless.step(40);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sprite->positionX(), 60.0f);
    EXPECT_NEAR(other->positionX(), 540.0f, 1e-3f);
    headless.step(20);
    // The cloned CallFunc holds the same reference, so both count in one variable.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(other->positionX(), 560.0f);
}

// Each maker runs twice from the same default state, once as made and once through a clone, and
// the end states must be equal without a tolerance.
TEST_F(CloneStage, ClonesOfEveryKindBehaveLikeTheirOriginal) {
    const std::function<std::unique_ptr<Action>()> makers[] = {
        [] {
            return Repeat::create(
                Sequence::create(RotateBy::create(0.1, 10.0f), Hide::create(), Show::create()), 4);
        },
        [] {
            return Spawn::create(EaseBackIn::create(MoveBy::create(0.3, {9.0f, 0.0f})),
                                 FadeTo::create(0.2, 9));
        },
        [] {
            return EaseElasticOut::create(JumpBy::create(0.4, {0.0f, 12.0f}, 5.0f, 2), 0.6f);
        },
        [] {
            return CardinalSplineTo::create(0.3, {{1.0f, 1.0f}, {9.0f, 4.0f}, {2.0f, 7.0f}}, 0.0f);
        },
    };
    for (const auto& make : makers) {
        NodeState{}.applyTo(*sprite);
        sprite->runAction(make());
        framesUntilIdle();
        const NodeState byOriginal = NodeState::of(*sprite);
        NodeState{}.applyTo(*sprite);
        sprite->runAction(make()->clone());
        framesUntilIdle();
        EXPECT_EQ(NodeState::of(*sprite), byOriginal);
    }
}

}  // namespace
}  // namespace stage
