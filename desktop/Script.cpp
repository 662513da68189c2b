/*
 * Turns script text into a checked list of events, and an event back into a line of text. parse()
 * cuts the text into lines, drops comments and splits the rest into words. Each line then passes
 * three checks in turn: parseLine for its own form, the time order against the event before it,
 * and followFinger for whether one finger could do it. The first failure ends the parse with its
 * line number, and no partial script is returned. Parsing, error messages and format() share one
 * table of verbs.
 */
#include "desktop/Script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "engine/core/NumberText.h"

namespace {

// The words are views into the caller's text and hold only as long as it does. A '\r' counts as a
// blank, so lines ending in "\r\n" read the same as plain ones.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') ++at;
        // Trailing blanks leave `start` at the end of the line, where there is no word to add.
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

// The whole word must be one finite number: "1.5x" is refused because reading stops before its
// end. A NaN has to be turned away here, since it compares false with everything and would pass
// both range checks on the time in parseLine.
std::optional<double> parseNumber(std::string_view word) {
    double value = 0.0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = stage::readNumber(word.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

struct Verb {
    std::string_view name;
    ScriptEvent::Kind kind;
    std::string_view argument;  // a fixed word that must follow ("back"), or empty
    bool takesPoint;
};

// Searched by name when parsing and by kind when formatting, so each kind needs exactly one row
// here; verbName returns an empty name for a kind without one.
constexpr Verb kVerbs[] = {
    {.name = "down", .kind = ScriptEvent::Kind::Down, .argument = "", .takesPoint = true},
    {.name = "move", .kind = ScriptEvent::Kind::Move, .argument = "", .takesPoint = true},
    {.name = "up", .kind = ScriptEvent::Kind::Up, .argument = "", .takesPoint = true},
    {.name = "cancel", .kind = ScriptEvent::Kind::Cancel, .argument = "", .takesPoint = true},
    {.name = "key", .kind = ScriptEvent::Kind::KeyBack, .argument = "back", .takesPoint = false},
    {.name = "background", .kind = ScriptEvent::Kind::Background, .argument = "", .takesPoint = false},
    {.name = "foreground", .kind = ScriptEvent::Kind::Foreground, .argument = "", .takesPoint = false},
};

const Verb* findVerb(std::string_view name) {
    for (const Verb& verb : kVerbs) {
        if (verb.name == name) return &verb;
    }
    return nullptr;
}

std::string_view verbName(ScriptEvent::Kind kind) {
    for (const Verb& verb : kVerbs) {
        if (verb.kind == kind) return verb.name;
    }
    return {};
}

std::string usageOf(const Verb& verb) {
    std::string usage = "T " + std::string(verb.name);
    if (verb.takesPoint) usage += " X Y";
    if (!verb.argument.empty()) usage += " " + std::string(verb.argument);
    return usage;
}

std::string formatTime(double seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", seconds);
    return buffer;
}

// A coordinate a float can hold: anything larger would become an infinity on the way in.
std::optional<float> parseCoordinate(std::string_view word) {
    const std::optional<double> value = parseNumber(word);
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*value);
}

// Parses one line that holds something; sets `error` and returns nothing when it is malformed.
std::optional<ScriptEvent> parseLine(const std::vector<std::string_view>& words, int line,
                                     std::string& error) {
    const std::optional<double> time = parseNumber(words[0]);
    if (!time || *time < 0.0) {
        error = "'" + std::string(words[0]) + "' is not a time in seconds (a number, 0 or more)";
        return std::nullopt;
    }
    // Exactly 86400 is still accepted; only a later time is refused.
    if (*time > Script::kLongestRunSeconds) {
        error = "time " + formatTime(*time) + " is past the longest run, " +
                formatTime(Script::kLongestRunSeconds) + " s (a day of play)";
        return std::nullopt;
    }
    if (words.size() < 2) {
        error = "a time needs an event after it (down, move, up, cancel, key back, background, foreground)";
        return std::nullopt;
    }
    const Verb* verb = findVerb(words[1]);
    if (verb == nullptr) {
        error = "unknown event '" + std::string(words[1]) +
                "' (expected down, move, up, cancel, key back, background or foreground)";
        return std::nullopt;
    }
    // Counts the time and the verb, then what the verb takes: "1.5 down 10 20" needs 2 + 2 = 4
    // words, "2 key back" 2 + 1 = 3, "3 background" just 2.
    const std::size_t expected = 2 + (verb->takesPoint ? 2 : 0) + (verb->argument.empty() ? 0 : 1);
    // The count is compared first, so words[2] is read only when it exists. Extra words are
    // refused as well as missing ones.
    if (words.size() != expected || (!verb->argument.empty() && words[2] != verb->argument)) {
        error = "expected '" + usageOf(*verb) + "'";
        return std::nullopt;
    }
    ScriptEvent event;
    event.time = *time;
    event.kind = verb->kind;
    event.line = line;
    if (verb->takesPoint) {
        const std::optional<float> x = parseCoordinate(words[2]);
        const std::optional<float> y = parseCoordinate(words[3]);
        if (!x || !y) {
            error = "expected '" + usageOf(*verb) + "' with X and Y as finite numbers";
            return std::nullopt;
        }
        event.point = {*x, *y};
    }
    return event;
}

// Follows the one finger through the lines: whether it is down after `event`, or why the event is
// something no finger can do.
std::optional<std::string> followFinger(const ScriptEvent& event, bool& fingerDown) {
    using Kind = ScriptEvent::Kind;
    // These two settle the finger's state whatever it was before: down after a Down, lifted after
    // a Background.
    if (event.kind == Kind::Down || event.kind == Kind::Background) {
        fingerDown = event.kind == Kind::Down;
        return std::nullopt;
    }
    // The back key and the return to the foreground leave the finger as it was.
    if (!event.isTouch()) return std::nullopt;
    if (!fingerDown) {
        return "'" + std::string(verbName(event.kind)) +
               "' with no finger down (no 'down' since the last up, cancel or background)";
    }
    // A move keeps the finger down; an up or a cancel lifts it, so a second up straight after is
    // refused.
    fingerDown = event.kind == Kind::Move;
    return std::nullopt;
}

}  // namespace

std::variant<Script, ScriptError> Script::parse(std::string_view text) {
    Script script;
    bool fingerDown = false;
    int lineNumber = 0;
    std::size_t at = 0;
    // With `<=`, a text ending in a newline gets one more, empty pass, which is skipped below. For
    // "a\nb" (size 3), `at` goes 0, 2, 4 and the loop ends.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        if (const std::size_t comment = line.find('#'); comment != std::string_view::npos)
            line = line.substr(0, comment);
        const std::vector<std::string_view> words = splitWords(line);
        if (words.empty()) continue;
        std::string error;
        std::optional<ScriptEvent> event = parseLine(words, lineNumber, error);
        if (!event) return ScriptError{lineNumber, error};
        // Times out of order are nearly always a typing mistake; refusing them beats guessing.
        if (!script.m_events.empty() && event->time < script.m_events.back().time) {
            // Equal times are kept, in the order of their lines, so two events may share a moment.
            return ScriptError{lineNumber, "time " + formatTime(event->time) +
                                               " is earlier than the line before (" +
                                               formatTime(script.m_events.back().time) + ")"};
        }
        if (std::optional<std::string> refused = followFinger(*event, fingerDown))
            return ScriptError{lineNumber, std::move(*refused)};
        script.m_events.push_back(*event);
    }
    return script;
}

// Seven decimals keep a time close enough to find its frame again: 1/60 s is written 0.0166667,
// which is 1.000002 frames, and the tolerance in ScriptPlayer::frameAt brings that back to frame 1
// instead of 2.
std::string Script::format(const ScriptEvent& event) {
    char line[96];
    const std::string verb(verbName(event.kind));
    if (event.isTouch()) {
        std::snprintf(line, sizeof line, "%.7f %s %.2f %.2f", event.time, verb.c_str(),
                      static_cast<double>(event.point.x), static_cast<double>(event.point.y));
    } else if (event.kind == ScriptEvent::Kind::KeyBack) {
        // The table's name for this kind is only "key", which parseLine would refuse without its
        // argument, so the full form is spelled out.
        std::snprintf(line, sizeof line, "%.7f key back", event.time);
    } else {
        std::snprintf(line, sizeof line, "%.7f %s", event.time, verb.c_str());
    }
    return line;
}
