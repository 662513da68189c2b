#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/CommandLine.h"
#include "desktop/EventLog.h"
#include "desktop/Script.h"
#include "engine/render/Image.h"

class GameSession;

// Runs the game without a window or sound device, in steps of exactly 1/60 s, so that the same
// options and seed give the same run, byte for byte. A script event, dump or screenshot due at
// T takes effect in the first frame at or after T: frame n is the moment n/60 s after launch,
// where that frame's input is applied first, then its dumps and screenshots are taken, and then
// the next step runs. Things the game does during the step that ends at frame n are stamped n/60.
class HeadlessDriver {
public:
    // Exit statuses.
    static constexpr int kDone = 0;
    static constexpr int kOutputFailed = 1;
    static constexpr int kBadInput = 2;

    explicit HeadlessDriver(DesktopOptions options);

    // Runs to --until, or to the last event, dump or screenshot; returns the exit status.
    int run();

    // The frame at or after a moment.
    [[nodiscard]] static std::uint64_t frameAt(double seconds);

private:
    struct Capture {
        std::uint64_t frame;
        bool screenshot;
        std::string path;
    };

    bool loadScript();
    void planCaptures();
    [[nodiscard]] std::uint64_t lastFrame() const;
    void watch(GameSession& session);
    void applyInput(GameSession& session, const ScriptEvent& event);
    bool capture(GameSession& session, const Capture& what);

    DesktopOptions m_options;
    Script m_script;
    std::vector<Capture> m_captures;
    EventLog m_events;
    stage::Image m_frame;
};
