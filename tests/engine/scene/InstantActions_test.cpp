/*
 * Checks actions that take no time, both through the sprite's runner and by calling
 * startWithTarget and step directly. A table covers those that change node properties, comparing
 * the whole state of the sprite after one frame. The function call and the removal have their own
 * tests, because their effects lie outside that state. The direct tests look at what step returns
 * and at how an action behaves when stepped again or restarted.
 */
#include "engine/scene/InstantActions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/scene/IntervalActions.h"
#include "tests/engine/scene/ActionStage.h"

namespace stage {
namespace {

// before turns the default state into the starting one, and after turns that same state into the
// expected one.
struct InstantCase {
    const char* name;
    std::function<std::unique_ptr<Action>()> make;
    std::function<void(NodeState&)> before;
    std::function<void(NodeState&)> after;
};

// A name apart from InstantActions below, since GoogleTest does not allow TEST and TEST_F in one
// suite.
class InstantStage : public ActionStage {};

TEST_F(InstantStage, EveryInstantActionTakesEffectInTheFirstStepAndIsDone) {
    const auto nothing = [](NodeState&) {};
    const InstantCase cases[] = {
        {"Place",
         [] {
             return Place::create({3.0f, -4.5f});
         },
         nothing,
         [](NodeState& s) {
             s.position = {3.0f, -4.5f};
         }},
        {"Show", [] { return Show::create(); }, [](NodeState& s) { s.visible = false; },
         [](NodeState& s) { s.visible = true; }},
        {"Hide", [] { return Hide::create(); }, nothing, [](NodeState& s) { s.visible = false; }},
        {"ToggleVisibility on", [] { return ToggleVisibility::create(); },
         [](NodeState& s) { s.visible = false; }, [](NodeState& s) { s.visible = true; }},
        {"ToggleVisibility off", [] { return ToggleVisibility::create(); }, nothing,
         [](NodeState& s) { s.visible = false; }},
        {"FlipX", [] { return FlipX::create(true); }, nothing, [](NodeState& s) { s.flippedX = true; }},
        {"FlipX back", [] { return FlipX::create(false); }, [](NodeState& s) { s.flippedX = true; },
         [](NodeState& s) { s.flippedX = false; }},
        {"FlipY", [] { return FlipY::create(true); }, nothing, [](NodeState& s) { s.flippedY = true; }},
    };
    for (const InstantCase& c : cases) {
        SCOPED_TRACE(c.name);
        NodeState state;
        state.position = {10.0f, 20.0f};
        c.before(state);
        // The state serves twice: here it sets up the sprite, and after c.after it is the
        // expectation. Comparing all of it also catches an action that changes something it should
        // leave alone.
        state.applyTo(*sprite);
        sprite->runAction(c.make());
        headless.step();
        EXPECT_EQ(sprite->numberOfRunningActions(), 0);
        c.after(state);
        EXPECT_EQ(NodeState::of(*sprite), state);
    }
}

TEST_F(InstantStage, CallFuncCallsItsFunctionOnceAndToleratesAnEmptyOne) {
    int calls = 0;
    sprite->runAction(CallFunc::create([&calls] { ++calls; }));
    sprite->runAction(CallFunc::create(nullptr));
    // Three steps rather than one, so that a function called again in a later frame would show.
    headless.step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0);
}

// The move was added first and gets one frame, 60 / 60 = 1 unit, before the removal takes effect
// in that same frame. The other four frames must not move the sprite, so it stays at 1. The test's
// own handle keeps the sprite alive after it has left the scene.
TEST_F(InstantStage, RemoveSelfTakesTheNodeOutOfTheSceneAndStopsItsOtherActions) {
    sprite->setPosition(0.0f, 0.0f);
    sprite->runAction(MoveBy::create(1.0, {60.0f, 0.0f}));
    sprite->runAction(RemoveSelf::create());
    headless.step(5);
    EXPECT_EQ(sprite->parent(), nullptr);
    EXPECT_FALSE(sprite->isRunning());
    EXPECT_EQ(sprite->numberOfRunningActions(), 0);
    EXPECT_NEAR(sprite->positionX(), 1.0f, 1e-4f);
}

TEST(InstantActions, FlipsLeaveNodesThatAreNotSpritesAlone) {
    const auto node = Node::create();
    const std::unique_ptr<Action> flips[] = {FlipX::create(true), FlipY::create(true)};
    for (const auto& flip : flips) {
        flip->startWithTarget(node.get());
        // All of the time handed in comes back, because an instant action uses none of it.
        EXPECT_DOUBLE_EQ(flip->step(0.25), 0.25);
        EXPECT_TRUE(flip->isDone());
    }
}

TEST(InstantActions, RunOnlyOnceUntilStartedAgain) {
    const auto node = Node::create();
    const auto toggle = ToggleVisibility::create();
    toggle->startWithTarget(node.get());
    toggle->step(0.1);
    // A second toggle here would make the node visible again, so the check below fails if the
    // action runs twice.
    toggle->step(0.1);
    EXPECT_FALSE(node->isVisible());
    // Starting again arms the action once more, and the node goes from hidden back to visible.
    toggle->startWithTarget(node.get());
    toggle->step(0.1);
    EXPECT_TRUE(node->isVisible());
}

}  // namespace
}  // namespace stage
