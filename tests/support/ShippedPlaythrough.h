#pragma once

#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/harness/HeadlessEngine.h"

// One touch of a shipped playthrough: the finger goes down, moves or lifts at a moment since
// launch, at a point in design units.
struct PlaythroughTouch {
    enum class Kind { Down, Move, Up };

    double time = 0.0;
    Kind kind = Kind::Down;
    stage::Vec2 point;
};

// The touches of a script of playthroughs/, in order, so that a test can play a level's own
// session into a game booted in the same window shape, changed where the test wants a player to
// slip. An unreadable script, or a line that is not one finger's touch, fails the test and gives
// what was read before it.
[[nodiscard]] std::vector<PlaythroughTouch> readShippedPlaythrough(const std::string& path);

// Steps `headless` to the first frame at or after the touch's moment, as the program does with a
// script, and gives it the touch.
void playTouch(stage::HeadlessEngine& headless, const PlaythroughTouch& touch);
