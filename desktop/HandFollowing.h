#pragma once

#include <string>
#include <string_view>

#include "activities/frame/Hint.h"

class LevelRun;
struct LevelEntry;

// Where a player who follows the hint hand is to get: a scene of the level running, and, for the
// level's end, showing its Next (the celebration has come).
struct HandGoal {
    std::string_view scene;
    bool complete = true;
};

// How following the hand went.
struct Following {
    enum class Outcome {
        Reached,
        // A scene that takes touches showed no hand for kHandPatience seconds.
        NoHand,
        // The hand kept showing, but its actions did not reach the goal in the time given.
        OutOfTime,
        // The hand led out of the level.
        LeftTheLevel,
    };

    Outcome outcome = Outcome::Reached;
    // Seconds of play it took, or went on for.
    double seconds = 0.0;
    int hints = 0;
    // The longest wait for the hand in a scene that takes touches.
    double longestWait = 0.0;
    // The last action taken, and the scene it stopped in.
    Hint last;
    std::string scene;

    [[nodiscard]] bool reached() const { return outcome == Outcome::Reached; }
    // What happened, in a sentence for a report.
    [[nodiscard]] std::string describe(std::string_view goal) const;
};

// The longest a finger-less wait for the hand may last in a scene that takes touches: the hand
// shows after six idle seconds, so a wait this long means it has nothing left to show.
inline constexpr double kHandPatience = 20.0;

// The goal's scene runs (and, for the level's end, shows its Next).
[[nodiscard]] bool hasReached(LevelRun& run, HandGoal goal);
// One of the level's own scenes runs: nothing has led out of it.
[[nodiscard]] bool isInLevel(LevelRun& run, const LevelEntry& level);
// The level's last scene, where its celebration comes.
[[nodiscard]] std::string_view lastSceneOf(const LevelEntry& level);

// A player who does only what the hint hand of `level` shows: waits for the hand, takes its action
// with one steady finger, and again, until `goal` is reached or `seconds` of play have passed.
[[nodiscard]] Following followTheHand(LevelRun& run, const LevelEntry& level, HandGoal goal, double seconds);
