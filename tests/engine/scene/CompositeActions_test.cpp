/*
 * Drives sequences, spawns, repeats and eases through chosen lengths of time and checks what they
 * do in a step: when a call-back fires, how much time is handed on, how passes are capped and what
 * a stop does. Some tests step an action by hand, with startWithTarget first and then step, whose
 * return value is the time the action had no use for. Others run it on a sprite through the
 * headless engine, whose step is a sixtieth of a second, so seconds times 60 give the expected
 * frame. The later tests stop composites from outside and from their own call-backs.
 */
#include "engine/scene/CompositeActions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/scene/EaseActions.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/IntervalActions.h"
#include "tests/engine/scene/ActionStage.h"

namespace stage {
namespace {

class CompositeTiming : public ActionStage {
protected:
    // Runs `action` with a call-back appended and returns the frame in which the call-back ran
    // (0 if it did not run within `limit` frames).
    std::uint64_t frameOfCallBackAfter(std::unique_ptr<Action> action, int limit = 600) {
        // The director has already moved its count on when actions run in a step, so a call-back
        // in the very first step gives 1. That leaves 0 free to mean "not called yet", which the
        // loop below relies on.
        const std::uint64_t start = headless.director().frameCount();
        std::uint64_t calledAt = 0;
        sprite->runAction(Sequence::create(std::move(action), CallFunc::create([&] {
                                               calledAt = headless.director().frameCount() - start;
                                           })));
        for (int i = 0; i < limit && calledAt == 0; ++i) headless.step();
        // The call-back writes to the local calledAt by reference, so an action still waiting at
        // the limit has to be dropped before this function returns.
        sprite->stopAllActions();
        return calledAt;
    }
};

TEST_F(CompositeTiming, CallBacksFireOnTheFrameInWhichTheirTimeIsReached) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Action>()> make;
        std::uint64_t frame;
    };
    // The expected frame is the total time multiplied by 60: two scales of 0.2 s make 0.4 s and so
    // frame 24, and thirty delays of 1/180 s make 1/6 s and so frame 10. A spawn counts its
    // longest action, and an ease keeps the duration of the move inside it. The last row takes no
    // time but still needs one step to run in. Sums of sixtieths are inexact in floating point,
    // and a composite that waited one more frame because of that would fail here.
    const Case cases[] = {
        {"two 0.2 s scales",
         [] { return Sequence::create(ScaleTo::create(0.2, 0.9f), ScaleTo::create(0.2, 1.0f)); }, 24},
        {"a 1 s delay", [] { return DelayTime::create(1.0); }, 60},
        {"three 0.1 s delays",
         [] {
             return Sequence::create(DelayTime::create(0.1), DelayTime::create(0.1), DelayTime::create(0.1));
         },
         18},
        {"nested sequences",
         [] {
             return Sequence::create(Sequence::create(DelayTime::create(0.25), DelayTime::create(0.25)),
                                     DelayTime::create(0.5));
         },
         60},
        {"repeat of 0.2 s three times", [] { return Repeat::create(DelayTime::create(0.2), 3); }, 36},
        {"spawn of 0.5 s and 0.25 s",
         [] { return Spawn::create(DelayTime::create(0.5), DelayTime::create(0.25)); }, 30},
        {"ten steps of a third of a frame", [] { return Repeat::create(DelayTime::create(1.0 / 180.0), 30); },
         10},
        {"eased move",
         [] {
             return EaseBackOut::create(MoveBy::create(0.75, {10.0f, 0.0f}));
         },
         45},
        {"nothing to wait for",
         [] {
             return Sequence::create(Place::create({1.0f, 1.0f}), Show::create());
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frameOfCallBackAfter(c.make()), c.frame);
    }
}

// Actions that take no time, a delay of 0 s among them, hand the whole step on, so the sequence
// reaches its end in one step. It is also taken off the sprite in that same step, hence the count
// of 0.
TEST_F(CompositeTiming, ASequenceOfInstantActionsRunsWhollyInOneStep) {
    std::vector<int> order;
    sprite->runAction(Sequence::create(CallFunc::create([&] { order.push_back(1); }), Hide::create(),
                                       CallFunc::create([&] { order.push_back(2); }), DelayTime::create(0.0),
                                       CallFunc::create([&] { order.push_back(3); })));
    headless.step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(sprite->numberOfRunningActions(), 0);
}

TEST_F(CompositeTiming, TimeLeftOverByOneActionCarriesIntoTheNext) {
    struct Case {
        double step;
        Vec2 position;
    };
    // MoveBy 0.1 s along x, then MoveBy 0.2 s along y, in one step of the given length.
    const Case cases[] = {
        {0.05, {5.0f, 0.0f}}, {0.2, {10.0f, 5.0f}}, {0.25, {10.0f, 7.5f}}, {0.3, {10.0f, 10.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // MoveBy is relative to where the sprite stands, so the position left by the previous row
        // has to be undone first.
        sprite->setPosition(0.0f, 0.0f);
        sprite->runAction(
            Sequence::create(MoveBy::create(0.1, {10.0f, 0.0f}), MoveBy::create(0.2, {0.0f, 10.0f})));
        // The director is ticked directly because these steps are not a sixtieth of a second long.
        headless.director().tick(c.step);
        EXPECT_NEAR(sprite->positionX(), c.position.x, 1e-4f);
        EXPECT_NEAR(sprite->positionY(), c.position.y, 1e-4f);
        // The 0.05 s row ends in the middle of the first move; without this its remainder would
        // run on into the next row.
        sprite->stopAllActions();
    }
}

TEST_F(CompositeTiming, TheGamesBlinkLoopClosesTheEyesFor200msEvery3700ms) {
    // The fades of 0 s set the opacity at once and use up no time, so one pass lasts exactly 3.5 +
    // 0.2 = 3.7 s, or 222 frames. The hide that opens the second pass therefore falls in the frame
    // that ends the first one.
    sprite->runAction(RepeatForever::create(Sequence::create(
        FadeTo::create(0.0, 0), DelayTime::create(3.5), FadeTo::create(0.0, 255), DelayTime::create(0.2))));
    std::vector<std::uint64_t> changes;
    std::uint8_t last = sprite->opacity();
    // Eight seconds are 480 frames, enough for two full passes (444 frames) and too short for the
    // next showing at frame 654.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        headless.step();
        if (sprite->opacity() != last) changes.push_back(headless.frames());
        last = sprite->opacity();
    }
    // Shown at 3.5 s, hidden again at 3.7 s, shown at 7.2 s, hidden at 7.4 s; the first hide is
    // frame 1.
    EXPECT_EQ(changes, (std::vector<std::uint64_t>{1, 210, 222, 432, 444}));
}

// The returned remainder is what lets a composite pass time on to its next action. A sequence of
// 0.1 s and 0.2 s stepped by 0.35 s returns 0.05 s, while a spawn of the same two lasts 0.2 s and
// returns 0.3 s of 0.5 s. Instant actions give everything back, and RepeatForever gives nothing
// back because it never finishes.
TEST(Sequence, ReturnsTheTimeItDidNotNeed) {
    const auto node = Node::create();
    struct Case {
        std::function<std::unique_ptr<Action>()> make;
        double step;
        double leftover;
    };
    const Case cases[] = {
        {[] { return Sequence::create(DelayTime::create(0.1), DelayTime::create(0.2)); }, 0.35, 0.05},
        {[] { return Sequence::create(DelayTime::create(0.1), DelayTime::create(0.2)); }, 0.25, 0.0},
        {[] { return Spawn::create(DelayTime::create(0.1), DelayTime::create(0.2)); }, 0.5, 0.3},
        {[] { return Repeat::create(DelayTime::create(0.1), 3); }, 0.45, 0.15},
        {[] { return Sequence::create(CallFunc::create({}), Hide::create()); }, 0.5, 0.5},
        {[] { return Spawn::create(CallFunc::create({})); }, 0.5, 0.5},
        {[] { return RepeatForever::create(DelayTime::create(0.1)); }, 0.45, 0.0},
    };
    for (const Case& c : cases) {
        const auto action = c.make();
        action->startWithTarget(node.get());
        EXPECT_NEAR(action->step(c.step), c.leftover, 1e-9);
    }
}

TEST(Repeat, RunsItsActionTheGivenNumberOfTimesRestartingItEachTime) {
    const auto node = Node::create();
    int calls = 0;
    const auto repeat = Repeat::create(
        Sequence::create(MoveBy::create(0.1, {10.0f, 0.0f}), CallFunc::create([&] { ++calls; })), 3);
    repeat->startWithTarget(node.get());
    // Two passes of 0.1 s fit, and 0.05 s of the third moves the node half of its 10, which makes
    // 25 with two calls. The next step of 0.1 s needs 0.05 s to finish the third pass and returns
    // the rest.
    repeat->step(0.25);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(node->positionX(), 25.0f, 1e-4f);
    EXPECT_FALSE(repeat->isDone());
    EXPECT_NEAR(repeat->step(0.1), 0.05, 1e-9);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(repeat->isDone());
    // Compared exactly: a finished move has to land on its end value, with no rounding error
    // gathered over the passes.
    EXPECT_EQ(node->positionX(), 30.0f);
}

TEST(Repeat, ZeroTimesDoesNothingAndIsDoneAtOnce) {
    const auto node = Node::create();
    int calls = 0;
    const auto repeat = Repeat::create(CallFunc::create([&] { ++calls; }), 0);
    repeat->startWithTarget(node.get());
    // With no pass to run, the whole step is returned and the inner call-back is not touched.
    EXPECT_DOUBLE_EQ(repeat->step(0.1), 0.1);
    EXPECT_TRUE(repeat->isDone());
    EXPECT_EQ(calls, 0);
}

TEST(Repeat, AHugeCountOfInstantPassesIsSpreadOverStepsInsteadOfFreezingOne) {
    const auto node = Node::create();
    std::uint64_t calls = 0;
    const unsigned most = std::numeric_limits<unsigned>::max();
    // The inner action takes no time, so no amount of passes would use up a step. Without the cap,
    // one step would make more than four thousand million calls.
    const auto repeat = Repeat::create(CallFunc::create([&] { ++calls; }), most);
    EXPECT_EQ(repeat->duration(), 0.0);
    repeat->startWithTarget(node.get());
    repeat->step(1.0 / 60.0);
    EXPECT_EQ(calls, Repeat::kMaxPassesPerStep);
    EXPECT_FALSE(repeat->isDone());
    // The duration has to be multiplied as a double, because the product, about 2.1e9 s, goes
    // beyond what a 32-bit signed integer holds.
    EXPECT_DOUBLE_EQ(Repeat::create(DelayTime::create(0.5), most)->duration(), 0.5 * most);
}

TEST(RepeatForever, AnInstantActionRunsOncePerStep) {
    const auto node = Node::create();
    int calls = 0;
    const auto forever = RepeatForever::create(CallFunc::create([&] { ++calls; }));
    forever->startWithTarget(node.get());
    // A pass that used no time would leave the step as long as before, so repeating until the time
    // is gone would never end. One pass is made instead and the rest of the step counts as spent,
    // hence the 0.0.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(forever->step(1.0 / 60.0), 0.0);
    EXPECT_EQ(calls, 5);
    EXPECT_FALSE(forever->isDone());
    EXPECT_TRUE(std::isinf(forever->duration()));
}

TEST(RepeatForever, EmptyOrNullActionsDoNotHang) {
    const auto node = Node::create();
    // None of these can use up time: an empty sequence, no action at all, and a spawn that lasts 0
    // s. A mistake here shows as a test that does not return rather than as a failed check.
    const std::unique_ptr<Action> cases[] = {
        RepeatForever::create(Sequence::create()),
        RepeatForever::create(nullptr),
        RepeatForever::create(Spawn::create(DelayTime::create(0.0))),
    };
    for (const auto& forever : cases) {
        forever->startWithTarget(node.get());
        EXPECT_EQ(forever->step(1.0), 0.0);
        EXPECT_FALSE(forever->isDone());
    }
}

TEST(RepeatForever, TinyPassesAreCappedPerStep) {
    const auto node = Node::create();
    int calls = 0;
    const auto forever =
        RepeatForever::create(Sequence::create(DelayTime::create(1e-4), CallFunc::create([&] { ++calls; })));
    forever->startWithTarget(node.get());
    // Ten seconds would hold 100000 passes of 1e-4 s, so here it is the cap that ends the step and
    // not the lack of time.
    forever->step(10.0);
    EXPECT_EQ(calls, static_cast<int>(RepeatForever::kMaxPassesPerStep));
}

// The second repeat is finite, but 4294967295 passes of 1 s come to about 136 years, so it is
// counted with the endless ones. The move counts as ending until its 0.5 s are over, after which
// the two others still run.
TEST_F(CompositeTiming, OnlyTheActionsThatWillEndKeepANodeFromItsRest) {
    sprite->runAction(RepeatForever::create(ScaleTo::create(0.2, 0.9f)));
    sprite->runAction(Repeat::create(RotateBy::create(1.0, 10.0f), 4294967295U));
    EXPECT_EQ(sprite->numberOfRunningActions(), 2);
    EXPECT_EQ(sprite->numberOfEndingActions(), 0);
    sprite->runAction(MoveBy::create(0.5, {10.0f, 0.0f}));
    EXPECT_EQ(sprite->numberOfEndingActions(), 1);
    headless.advance(0.5);
    EXPECT_EQ(sprite->numberOfEndingActions(), 0);
    EXPECT_EQ(sprite->numberOfRunningActions(), 2);
}

TEST(Spawn, LastsAsLongAsItsLongestActionAndRunsAllAtOnce) {
    const auto node = Node::create();
    const auto spawn =
        Spawn::create(MoveBy::create(0.5, {10.0f, 0.0f}), RotateBy::create(1.0, 90.0f), CallFunc::create({}));
    EXPECT_DOUBLE_EQ(spawn->duration(), 1.0);
    spawn->startWithTarget(node.get());
    // Half a second ends the move exactly and takes the rotation to 45 of its 90 degrees. The
    // spawn is done once its longest action is.
    spawn->step(0.5);
    EXPECT_EQ(node->positionX(), 10.0f);
    EXPECT_NEAR(node->rotation(), 45.0f, 1e-4f);
    EXPECT_FALSE(spawn->isDone());
    spawn->step(0.5);
    EXPECT_TRUE(spawn->isDone());
    EXPECT_EQ(node->rotation(), 90.0f);
}

TEST(Durations, AddUpAsTheActionsRun) {
    struct Case {
        std::unique_ptr<Action> action;
        double duration;
    };
    // A sequence adds, a spawn takes the longest and a repeat multiplies: the spawn row compares
    // 0.2 with 0.3 + 0.4 and gives 0.7, and the repeat row is four times 0.5. Instant actions add
    // 0.
    const Case cases[] = {
        {Sequence::create(DelayTime::create(0.2), CallFunc::create({}), MoveBy::create(0.3, {})), 0.5},
        {Spawn::create(DelayTime::create(0.2),
                       Sequence::create(DelayTime::create(0.3), DelayTime::create(0.4))),
         0.7},
        {Repeat::create(Sequence::create(DelayTime::create(0.25), DelayTime::create(0.25)), 4), 2.0},
        {Sequence::create(), 0.0},
        {EaseElasticOut::create(ScaleTo::create(0.8, 1.0f)), 0.8},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.action->duration(), c.duration);
}

TEST(Sequence, AcceptsAListBuiltAtRunTime) {
    const auto node = Node::create();
    std::vector<std::unique_ptr<Action>> steps;
    for (int i = 0; i < 4; ++i) steps.push_back(MoveBy::create(0.1, {1.0f, 0.0f}));
    // A null entry is skipped: the duration stays at four times 0.1 s and the node still ends at
    // 4.
    steps.push_back(nullptr);
    const auto sequence = Sequence::create(std::move(steps));
    EXPECT_DOUBLE_EQ(sequence->duration(), 0.4);
    sequence->startWithTarget(node.get());
    sequence->step(1.0);
    EXPECT_TRUE(sequence->isDone());
    EXPECT_FLOAT_EQ(node->positionX(), 4.0f);
}

// --- Stopping -----------------------------------------------------------------------------------

struct Wrapper {
    const char* name;
    std::function<std::unique_ptr<Action>(std::unique_ptr<ActionInterval>)> wrap;
};

// In each row the wrapped action is already running after a few frames and is still in its first
// pass: whatever precedes it takes no time, and the repeats would need a whole second to reach a
// second pass.
const Wrapper kWrappers[] = {
    {"Sequence",
     [](std::unique_ptr<ActionInterval> a) { return Sequence::create(CallFunc::create({}), std::move(a)); }},
    {"Spawn",
     [](std::unique_ptr<ActionInterval> a) { return Spawn::create(DelayTime::create(0.1), std::move(a)); }},
    {"Repeat", [](std::unique_ptr<ActionInterval> a) { return Repeat::create(std::move(a), 2); }},
    {"RepeatForever", [](std::unique_ptr<ActionInterval> a) { return RepeatForever::create(std::move(a)); }},
    {"ease", [](std::unique_ptr<ActionInterval> a) { return EaseSineInOut::create(std::move(a)); }},
    {"nested",
     [](std::unique_ptr<ActionInterval> a) {
         return Repeat::create(Sequence::create(Spawn::create(std::move(a))), 3);
     }},
};

class CompositeStop : public ActionStage {};

TEST_F(CompositeStop, StoppingACompositeStopsTheActionItIsRunning) {
    for (const Wrapper& w : kWrappers) {
        SCOPED_TRACE(w.name);
        ProbeAction::Log log;
        sprite->runAction(w.wrap(std::make_unique<ProbeAction>(1.0, log)));
        // Six frames are 0.1 s, so in the spawn row the delay beside the probe has just ended
        // while the probe, 1 s long, still runs.
        headless.step(6);
        ASSERT_EQ(log.starts, 1);
        EXPECT_EQ(log.stops, 0);
        sprite->stopAllActions();
        EXPECT_EQ(log.stops, 1);
        headless.step(6);
        EXPECT_EQ(log.starts, 1) << "restarted after being stopped";
    }
}

// --- Call-backs that pull the rug --------------------------------------------------------------

// Composites holding a call-back `disrupt` followed by `after`, which would run in the same step
// if the composite went on after being stopped.
struct CallBackHolder {
    const char* name;
    std::function<std::unique_ptr<Action>(std::function<void()> disrupt, std::function<void()> after)> make;
};

// The "Repeat" row leaves `after` out, since a further pass would show as a second call of
// `disrupt`.
const CallBackHolder kHolders[] = {
    {"Sequence",
     [](auto disrupt, auto after) {
         return Sequence::create(CallFunc::create(disrupt), CallFunc::create(after));
     }},
    {"Sequence after a delay",
     [](auto disrupt, auto after) {
         // The move of 0 s would touch the target in the same step if the sequence went on, when
         // that target may already be gone.
         return Sequence::create(DelayTime::create(0.1), CallFunc::create(disrupt),
                                 MoveBy::create(0.0, {5.0f, 0.0f}), CallFunc::create(after));
     }},
    {"Spawn", [](auto disrupt,
                 auto after) { return Spawn::create(CallFunc::create(disrupt), CallFunc::create(after)); }},
    {"Repeat", [](auto disrupt, auto) { return Repeat::create(CallFunc::create(disrupt), 5); }},
    {"Repeat of a sequence",
     [](auto disrupt, auto after) {
         return Repeat::create(Sequence::create(CallFunc::create(disrupt), CallFunc::create(after)), 3);
     }},
    {"RepeatForever",
     [](auto disrupt, auto after) {
         return RepeatForever::create(
             Sequence::create(DelayTime::create(0.05), CallFunc::create(disrupt), CallFunc::create(after)));
     }},
    {"nested",
     [](auto disrupt, auto after) {
         // The disruption sits two levels down. The 0.02 s delay is over by then, so the spawn
         // would count as finished and the outer sequence would go straight on to `after`.
         return Sequence::create(
             Spawn::create(Sequence::create(DelayTime::create(0.05), CallFunc::create(disrupt)),
                           DelayTime::create(0.02)),
             CallFunc::create(after));
     }},
};

struct Disruption {
    const char* name;
    bool targetDies;
};

class CompositeCancellation : public ActionStage {
protected:
    // The fixture's own scene and sprite would keep the victims alive.
    void SetUp() override {
        scene.reset();
        sprite.reset();
    }

    // `which` is an index into the table in the test below, so the cases and the rows have to stay
    // in the same order. The victim may be destroyed in here, so nothing uses it after the call.
    void disrupt(int which, Node& victim) {
        switch (which) {
            case 0:
                victim.removeFromParent();
                break;
            case 1:
                victim.stopAllActions();
                break;
            default:
                headless.director().replaceScene(Scene::create());
                break;
        }
    }
};

TEST_F(CompositeCancellation, ACallBackThatRemovesStopsOrReplacesItsTargetEndsTheCompositeSafely) {
    const Disruption disruptions[] = {
        {"remove the target", true}, {"stop its actions", false}, {"replace the scene", true}};
    for (int which = 0; which < 3; ++which) {
        for (const CallBackHolder& holder : kHolders) {
            SCOPED_TRACE(testing::Message() << disruptions[which].name << " in " << holder.name);
            auto victim = Sprite::create();
            // The running scene is asked for each time, because the third disruption puts a new
            // one in its place.
            headless.runningScene()->addChild(victim);
            const std::weak_ptr<Sprite> watch = victim;
            Node* raw = victim.get();
            int calls = 0;
            int after = 0;
            // The call-back gets a raw pointer: a shared one would be held by the node's own
            // action, and the node would then keep itself alive.
            raw->runAction(holder.make(
                [this, which, raw, &calls] {
                    ++calls;
                    disrupt(which, *raw);
                },
                [&after] { ++after; }));
            // A second action on the same node, stopped (or not) with it.
            raw->runAction(MoveBy::create(1.0, {0.0f, 60.0f}));
            victim.reset();
            // Ten frames go past the latest disruption, at 0.1 s or frame 6, so there is time for
            // a wrong second call to show.
            headless.step(10);
            EXPECT_EQ(calls, 1);
            EXPECT_EQ(after, 0);
            EXPECT_EQ(watch.expired(), disruptions[which].targetDies);
            if (const auto alive = watch.lock()) {
                EXPECT_EQ(alive->numberOfRunningActions(), 0);
                // The second action moves 1 unit a frame. Stopped by frame 6 it stays below 7,
                // whereas ten frames of running would bring it to 10.
                EXPECT_LT(alive->positionY(), 60.0f * 7.0f / 60.0f);
            }
        }
    }
}

TEST_F(CompositeCancellation, RemoveSelfEndsTheSequenceItIsIn) {
    Scene& stage = *headless.runningScene();
    const std::size_t before = stage.children().size();
    auto victim = Sprite::create();
    stage.addChild(victim);
    const std::weak_ptr<Sprite> watch = victim;
    int after = 0;
    victim->runAction(
        Sequence::create(DelayTime::create(0.1), RemoveSelf::create(), CallFunc::create([&] { ++after; })));
    victim.reset();
    // The delay of 0.1 s ends in the sixth frame, so the sprite is still there after five and gone
    // after one more.
    headless.step(5);
    EXPECT_FALSE(watch.expired());
    headless.step();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(after, 0);
    EXPECT_EQ(stage.children().size(), before);
}

}  // namespace
}  // namespace stage
