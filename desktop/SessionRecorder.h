#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "desktop/Script.h"
#include "engine/core/Vec2.h"
#include "engine/scene/EventDispatcher.h"

// Writes down what the player does in the window as a script in the driver's own format, a line
// as each thing happens, so that the session can be replayed headless or as a demo. It keeps to
// what one finger can do: a move or lift with no finger down is not written, and going to the
// background lifts the finger.
class SessionRecorder {
public:
    // A recorder writing to `path`, headed by comment lines; nothing when the file cannot be made.
    [[nodiscard]] static std::optional<SessionRecorder> open(const std::string& path,
                                                             const std::string& header);
    // The comment lines a recording made in a WxH window with this seed starts with: where it was
    // made and the headless command that replays it as the same game. An offline session replays
    // offline, since the connectivity check decides which scenes follow.
    [[nodiscard]] static std::string header(int width, int height, std::uint64_t seed, bool offline);

    // `time` in seconds since launch, the frame in which the session took the input; touches in
    // design units (origin bottom-left).
    void touch(double time, stage::TouchPhase phase, stage::Vec2 designPoint);
    void backKey(double time);
    void background(double time);
    void foreground(double time);

private:
    struct CloseFile {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    explicit SessionRecorder(std::FILE* file) : m_file(file) {}
    void write(double time, ScriptEvent::Kind kind, stage::Vec2 point = {});

    std::unique_ptr<std::FILE, CloseFile> m_file;
    bool m_fingerDown = false;
};
