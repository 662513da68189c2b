#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/AudioCall.h"
#include "engine/platform/KeyValueStore.h"

// Everything the game did to the outside, one JSON object per line, each with "t" (seconds since
// launch) and "kind": "scene" {"name"}, "sound" {"op", "file", "loop", "id", "value"}, "bridge"
// {"method", "arg"}, "store" {"key", "value"}, "log" {"text"}. Lines go out through C stdio, so
// they reach the file even when the game ends the process from its back-key entry. Without a
// file it records nothing.
class EventLog {
public:
    EventLog() = default;
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Returns false when the file cannot be created.
    bool open(const std::string& path);
    [[nodiscard]] bool isOpen() const { return m_file != nullptr; }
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
    std::string m_path;
};
