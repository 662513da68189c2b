/*
 * Formats each input the engine reports into one text line and keeps the lines in order of
 * arrival, with comments slipped in between. The observer set in the constructor does all the
 * recording, so only inputs given during the recorder's life are written.
 */
#include "tests/support/ScriptRecorder.h"

#include <cstdio>

namespace {

const char* verbOf(stage::HeadlessEngine::Input::Kind kind) {
    using Kind = stage::HeadlessEngine::Input::Kind;
    switch (kind) {
        case Kind::Down:
            return "down";
        case Kind::Move:
            return "move";
        case Kind::Up:
            return "up";
        case Kind::Cancel:
            return "cancel";
        case Kind::BackKey:
            break;
    }
    return "key";
}

}  // namespace

ScriptRecorder::ScriptRecorder(stage::HeadlessEngine& headless) : m_headless(headless) {
    m_headless.setInputObserver([this](const stage::HeadlessEngine::Input& input) {
        char line[96];
        if (input.kind == stage::HeadlessEngine::Input::Kind::BackKey) {
            std::snprintf(line, sizeof line, "%.7f key back", input.time);
        } else {
            std::snprintf(line, sizeof line, "%.7f %s %.2f %.2f", input.time, verbOf(input.kind),
                          static_cast<double>(input.point.x), static_cast<double>(input.point.y));
        }
        m_lines.emplace_back(line);
        m_lastTime = input.time;
    });
}

// The observer holds this object's address, so it is taken off before the members go; the engine
// must therefore outlive the recorder.
ScriptRecorder::~ScriptRecorder() {
    m_headless.setInputObserver({});
}

void ScriptRecorder::comment(const std::string& text) {
    m_lines.push_back("# " + text);
}
