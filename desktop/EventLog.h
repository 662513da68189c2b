#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/AudioCall.h"
#include "engine/platform/KeyValueStore.h"

// Everything the game did to the outside, one JSON object per line, each with "t" (seconds since
// launch) and "kind": "scene" {"name"}, "sound" {"op", "file", "loop", "id", "value"}, "bridge"
// {"method", "arg"}, "store" {"key", "value"}, "log" {"text"}. Lines go out through C stdio, so
// they reach the file even when the game ends the process from its back-key entry; or, for a
// host without files to show (the browser's console), to a line sink. Without either it records
// nothing.
class EventLog {
public:
    using LineSink = std::function<void(const std::string& line)>;

    EventLog() = default;
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Returns false when the file cannot be created.
    bool open(const std::string& path);
    // Sends every line to `sink` instead of a file.
    void sendTo(LineSink sink) { m_sink = std::move(sink); }
    [[nodiscard]] bool isOpen() const { return m_file != nullptr || m_sink != nullptr; }
    // Closes the file and removes it, for a run refused after it was opened.
    void discard();

    void scene(double t, std::string_view name);
    void sound(double t, const stage::AudioCall& call);
    void bridge(double t, std::string_view method, const std::optional<std::string>& argument);
    void store(double t, std::string_view key, const stage::KeyValueStore::Value& value);
    void log(double t, std::string_view text);

private:
    void write(const std::string& line);

    std::FILE* m_file = nullptr;
    LineSink m_sink;
    std::string m_path;
};
