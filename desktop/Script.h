#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Vec2.h"

// One line of a headless script: what the player does, and when.
struct ScriptEvent {
    enum class Kind { Down, Move, Up, Cancel, KeyBack, Background, Foreground };

    double time = 0.0;  // seconds since launch
    Kind kind = Kind::Down;
    stage::Vec2 point;  // touches: design units, origin bottom-left
    int line = 0;

    [[nodiscard]] bool isTouch() const {
        return kind == Kind::Down || kind == Kind::Move || kind == Kind::Up || kind == Kind::Cancel;
    }
};

// Why a script was refused: the 1-based line and what is wrong with it.
struct ScriptError {
    int line = 0;
    std::string message;
};

// A headless run's input, one event per line:
//   T down X Y | T move X Y | T up X Y | T cancel X Y | T key back | T background | T foreground
// T in seconds since launch, never earlier than the line before and at most a day; X Y in design
// units, finite. Blank lines and everything after a '#' are ignored. The lines are what one finger
// can do: a move, lift or cancel needs the finger down, and going to the background cancels the
// touch in progress. A down while the finger is down is allowed: the touch in progress is
// cancelled first, as when a second finger takes over.
class Script {
public:
    // The longest run a script, --until or a capture may ask for: a day of play.
    static constexpr double kLongestRunSeconds = 86400.0;

    [[nodiscard]] static std::variant<Script, ScriptError> parse(std::string_view text);
    // One event as a line of a script, which parse() reads back as the same event.
    [[nodiscard]] static std::string format(const ScriptEvent& event);

    [[nodiscard]] const std::vector<ScriptEvent>& events() const { return m_events; }
    // The time of the last event; 0 for an empty script.
    [[nodiscard]] double endTime() const { return m_events.empty() ? 0.0 : m_events.back().time; }

private:
    std::vector<ScriptEvent> m_events;
};
