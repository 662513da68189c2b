/*
 * Steps a headless engine and checks in which frame one-shot timers fire, and how replacing,
 * cancelling, removing a node and pausing affect them. A step is a sixtieth of a second, so delays
 * turn into exact frame counts. Timers are set on nodes under a string key, and their callbacks
 * write to locals of the test, which have to outlive the steps.
 */
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/harness/HeadlessEngine.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/Scene.h"

using namespace stage;

namespace {

struct Staged {
    HeadlessEngine headless;
    std::shared_ptr<Scene> scene = Scene::create();
    Staged() { headless.director().runWithScene(scene); }
};

}  // namespace

TEST(Scheduler, OneShotFiresInTheFrameItsDelayIsReached) {
    struct Case {
        float delay;
        int frame;
    };
    // At 60 steps a second, 0.1 s is due in frame 6 and 2 s in frame 120. Rounding in the summed
    // time must not push a timer into the next frame.
    for (const Case c : {Case{0.1f, 6}, Case{1.0f, 60}, Case{2.0f, 120}, Case{0.0f, 1}}) {
        Staged s;
        int firedAt = -1;
        // The frame counter covers finished steps, so the step now running is one more.
        s.scene->scheduleOnce([&] { firedAt = static_cast<int>(s.headless.frames()) + 1; }, c.delay, "k");
        s.headless.step(200);
        EXPECT_EQ(firedAt, c.frame) << "delay " << c.delay;
    }
}

TEST(Scheduler, RescheduleReplacesThePendingCallback) {
    Staged s;
    int first = 0, second = 0;
    s.scene->scheduleOnce([&] { ++first; }, 1.0f, "EnableTouch");
    s.headless.step(30);
    s.scene->scheduleOnce([&] { ++second; }, 1.0f, "EnableTouch");
    // This is frame 75. The first timer would have fired in frame 60, and the second, set after
    // frame 30, is due in frame 90.
    s.headless.step(45);
    EXPECT_EQ(first + second, 0);
    s.headless.step(15);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(Scheduler, CancelledAndOrphanedTimersNeverFire) {
    Staged s;
    int fired = 0;
    s.scene->scheduleOnce([&] { ++fired; }, 0.5f, "a");
    s.scene->unschedule("a");
    auto child = Node::create();
    Node* raw = child.get();
    s.scene->addChild(child);
    raw->scheduleOnce([&] { ++fired; }, 0.5f, "b");
    // Leaves the scene as the owner, so the removal below takes the node away with its timer
    // pending.
    child.reset();
    s.scene->removeChild(raw);
    s.headless.step(60);
    EXPECT_EQ(fired, 0);
}

TEST(Scheduler, PausedDirectorStopsTimersAndActions) {
    Staged s;
    int fired = 0;
    s.scene->scheduleOnce([&] { ++fired; }, 0.5f, "a");
    s.headless.director().pause();
    s.headless.step(60);
    EXPECT_EQ(fired, 0);
    s.headless.director().resume();
    // The 60 paused steps count for nothing: the full half second, 30 steps, is still to run.
    s.headless.step(30);
    EXPECT_EQ(fired, 1);
}

TEST(Scheduler, CallbackMayScheduleAgainAndRemoveItsNode) {
    Staged s;
    auto child = Node::create();
    Node* raw = child.get();
    s.scene->addChild(std::move(child));
    int fired = 0;
    raw->scheduleOnce(
        [&] {
            ++fired;
            // Set on the scene and not on the child, so this timer survives the child's removal on
            // the next line.
            s.scene->scheduleOnce([&] { ++fired; }, 0.1f, "again");
            raw->removeFromParent();
        },
        0.1f, "first");
    // The timers are due in frames 6 and 12, well within these 20 steps.
    s.headless.step(20);
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(s.scene->children().empty());
}

// A scene built by a call-back in the middle of a step schedules its timers there; they must wait
// their whole delay from the step that scheduled them, not take that step's time as well.
TEST(Scheduler, ATimerScheduledInsideAStepWaitsItsWholeDelay) {
    enum class From { ActionCallback, TimerCallback };
    for (const From from : {From::ActionCallback, From::TimerCallback}) {
        Staged s;
        std::uint64_t scheduledIn = 0;
        std::uint64_t firedIn = 0;
        const auto scheduleTimer = [&] {
            scheduledIn = s.headless.frames() + 1;
            s.scene->scheduleOnce([&] { firedIn = s.headless.frames() + 1; }, 1.0f, "timer");
        };
        // Both routes reach the lambda in frame 30, but from different parts of the step.
        if (from == From::ActionCallback) {
            s.scene->runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create(scheduleTimer)));
        } else {
            s.scene->scheduleOnce(scheduleTimer, 0.5f, "first");
        }
        s.headless.step(200);
        EXPECT_EQ(scheduledIn, 30u) << static_cast<int>(from);
        // Counting the scheduling step towards the delay would give 59 here.
        EXPECT_EQ(firedIn - scheduledIn, 60u) << static_cast<int>(from);
    }
}
