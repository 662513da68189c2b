#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

// Collects the log lines written while it lives, instead of printing them.
class LogCapture {
public:
    LogCapture() {
        m_previous = stage::setLogSink([this](std::string_view line) { m_lines.emplace_back(line); });
    }
    ~LogCapture() { stage::setLogSink(std::move(m_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<std::string>& lines() const { return m_lines; }
    // Lines tagged with the module, e.g. "store" for "[store] ...".
    [[nodiscard]] int countTagged(std::string_view module) const {
        const std::string prefix = "[" + std::string(module) + "]";
        int count = 0;
        for (const std::string& line : m_lines) count += line.starts_with(prefix) ? 1 : 0;
        return count;
    }
    void clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
    stage::LogSink m_previous;
};
