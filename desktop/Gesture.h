#pragma once

#include <string>
#include <vector>

#include "desktop/Script.h"
#include "engine/core/Vec2.h"

struct Hint;

// One thing the player does (a tap, a drag, a trip to the background), as the script events it
// gives and the frames that pass before each. It is the same wherever in a run it is played, so
// that a gesture seen once can be played again at another moment, or left out.
struct Gesture {
    struct Input {
        int framesBefore = 0;
        ScriptEvent::Kind kind = ScriptEvent::Kind::Down;
        // Touches: design units, origin bottom-left.
        stage::Vec2 point;
    };

    // What it is, in a few words, for the comments of a script.
    std::string what;
    std::vector<Input> inputs;
    // The frames that pass after the last input.
    int framesAfter = 0;

    void add(int framesBefore, ScriptEvent::Kind kind, stage::Vec2 point = {});
    // How many frames it takes, the wait after it included.
    [[nodiscard]] int frames() const;
};

// The hint's action as one steady finger takes it: a tap, or a drag along its path in moves of a
// few units, two to a frame, held at its end as long as the hint says. With `share` below 1 the
// drag lifts after that share of its path, held nowhere: a finger that stops half-way.
[[nodiscard]] Gesture gestureOf(const Hint& hint, float share = 1.0f);
