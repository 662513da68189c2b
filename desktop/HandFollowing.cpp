/*
 * Plays a level by doing only what its hint hand shows, and words the result for a report.
 * followTheHand loops over one LevelRun: it looks for a reason to stop, then either plays the
 * shown hint through gestureOf or steps a single frame while it waits. The Following it fills is
 * what describe later turns into a sentence.
 */
#include "desktop/HandFollowing.h"

#include <algorithm>
#include <cstdio>

#include "activities/frame/ActivityFrame.h"
#include "activities/frame/HintHand.h"
#include "desktop/GameSession.h"
#include "desktop/Gesture.h"
#include "desktop/LevelRun.h"
#include "menus/LevelTable.h"

namespace {

std::string pointText(stage::Vec2 point) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", static_cast<double>(point.x),
                  static_cast<double>(point.y));
    return text;
}

}  // namespace

bool hasReached(LevelRun& run, HandGoal goal) {
    if (run.runningType() != goal.scene) return false;
    if (!goal.complete) return true;
    const ActivityFrame* frame = run.activity();
    return frame != nullptr && frame->showsNext();
}

bool isInLevel(LevelRun& run, const LevelEntry& level) {
    const std::string_view type = run.runningType();
    // Without the test for empty, a level that hands over to nothing would match an empty type
    // name.
    return type == level.scene || (!level.handsOverTo.empty() && type == level.handsOverTo);
}

std::string_view lastSceneOf(const LevelEntry& level) {
    return level.handsOverTo.empty() ? level.scene : level.handsOverTo;
}

std::string Following::describe(std::string_view goal) const {
    char figures[96];
    // Starts with a space, as lastAction starts with a semicolon, so both can follow a name
    // directly: "reached X after 3 hints and 12.5 s of play".
    std::snprintf(figures, sizeof figures, " after %d hints and %.1f s of play", hints, seconds);
    std::string lastAction;
    if (last.kind == Hint::Kind::Tap) lastAction = "; the last was a tap at " + pointText(last.points[0]);
    if (last.kind == Hint::Kind::Drag) {
        lastAction = "; the last was a drag from " + pointText(last.points[0]) + " to " +
                     pointText(last.path().back());
    }
    switch (outcome) {
        case Outcome::Reached:
            return "reached " + std::string(goal) + figures;
        case Outcome::NoHand:
            return "the hint hand stopped showing in " + scene + figures + lastAction;
        case Outcome::OutOfTime:
            return "the hint hand's actions did not reach " + std::string(goal) + figures + lastAction;
        case Outcome::LeftTheLevel:
            return "the hint hand led out of the level, to " + scene + figures + lastAction;
    }
    return {};
}

Following followTheHand(LevelRun& run, const LevelEntry& level, HandGoal goal, double seconds) {
    Following following;
    const double start = run.seconds();
    // Compared but never read through, so it may outlive the layer it points to.
    const stage::Node* layer = nullptr;
    double waited = 0.0;
    for (;;) {
        following.seconds = run.seconds() - start;
        following.scene = std::string(run.runningType());
        // The goal is tested first, so reaching it just as time runs out still counts as reached.
        if (hasReached(run, goal)) return following;
        if (!isInLevel(run, level)) {
            following.outcome = Following::Outcome::LeftTheLevel;
            return following;
        }
        // Looked at between gestures only, so a long drag can carry the run past the limit; the
        // figure reported is the time really taken.
        if (following.seconds > seconds) {
            following.outcome = Following::Outcome::OutOfTime;
            return following;
        }
        const ActivityFrame* frame = run.activity();
        if (frame != layer) {
            layer = frame;
            waited = 0.0;
        }
        const HintHand* hand = frame != nullptr ? frame->hintHand() : nullptr;
        if (hand != nullptr && hand->isShowing()) {
            following.longestWait = std::max(following.longestWait, waited);
            // A copy: taking the action changes what the hand shows.
            following.last = hand->hint();
            ++following.hints;
            run.play(gestureOf(following.last));
            waited = 0.0;
            continue;
        }
        // Asked before the step, which may replace the scene and its layer with it.
        const bool playable =
            frame != nullptr && frame->touchListener() != nullptr && frame->nextButton() != nullptr;
        run.steps(1);
        // Frames that take no touches pause the count rather than reset it. At 1/60 s a step,
        // patience ends after about 1200 playable frames.
        if (playable) waited += GameSession::kStep;
        if (waited > kHandPatience) {
            following.outcome = Following::Outcome::NoHand;
            return following;
        }
    }
}
