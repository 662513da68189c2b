#pragma once

#include <string>
#include <vector>

#include "engine/harness/HeadlessEngine.h"

// Writes down every input a headless engine is given, as lines of the driver's script format, so
// that a session played by the test drivers can be shipped and replayed by the real program.
class ScriptRecorder {
public:
    explicit ScriptRecorder(stage::HeadlessEngine& headless);
    ~ScriptRecorder();
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // A comment line at this point of the script.
    void comment(const std::string& text);
    [[nodiscard]] const std::vector<std::string>& lines() const { return m_lines; }
    // The time of the last input, in seconds since boot.
    [[nodiscard]] double lastTime() const { return m_lastTime; }

private:
    stage::HeadlessEngine& m_headless;
    std::vector<std::string> m_lines;
    double m_lastTime = 0.0;
};
