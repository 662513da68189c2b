#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "desktop/CommandLine.h"
#include "desktop/EventLog.h"
#include "desktop/GameSession.h"
#include "desktop/RunStats.h"
#include "desktop/ScriptPlayer.h"
#include "desktop/TemporaryFolder.h"
#include "engine/render/Image.h"

namespace stage {
class Director;
}

// Runs the game without a window or sound device, in steps of exactly 1/60 s, so that the same
// options and seed give the same run, byte for byte. A script event, dump or screenshot due at
// T takes effect in the first frame at or after T: frame n is the moment n/60 s after launch,
// where that frame's input is applied first, then its dumps and screenshots are taken, and then
// the next step runs. Things the game does during the step that ends at frame n are stamped n/60.
// A run that cannot go as asked (a bad script line, a missing asset folder, an output that
// cannot be written) is refused before its first frame, in one line. Without --writable the run
// saves into a temporary folder of its own, removed at the end. Nothing is drawn but the
// screenshots (unless --draw-every-frame asks to draw as the window does), and pictures are
// decoded ahead, as the window does, only in the two seconds before a screenshot; what the game
// does, and every dump, event and screenshot, is the same either way.
class HeadlessDriver {
public:
    explicit HeadlessDriver(DesktopOptions options);

    // Runs to --until, or to the last event, dump or screenshot; returns the exit status
    // (ExitStatus).
    int run();

    // The frame at or after a moment.
    [[nodiscard]] static std::uint64_t frameAt(double seconds);

private:
    struct Capture {
        std::uint64_t frame;
        bool screenshot;
        std::string path;
    };

    // Why the run cannot start (a bad script, asset folder or output file), checked before
    // anything runs; opens the event file when all is well.
    [[nodiscard]] std::optional<std::string> refusal();
    [[nodiscard]] std::optional<std::string> loadScript();
    // The session's settings; nothing when no writable folder can be had.
    [[nodiscard]] std::optional<GameSession::Settings> sessionSettings();
    int play(GameSession& session, std::uint64_t last);
    void step(GameSession& session);
    // Decoding ahead on in the steps before a screenshot, off otherwise.
    void decodeAheadOfScreenshots(GameSession& session, std::uint64_t frame, std::size_t nextCapture) const;
    void planCaptures();
    [[nodiscard]] std::uint64_t lastFrame() const;
    bool capture(GameSession& session, const Capture& what);
    // The --stats summary, when asked for, of the steps run so far.
    void printStats() const;

    DesktopOptions m_options;
    ScriptPlayer m_player;
    std::vector<Capture> m_captures;
    EventLog m_events;
    std::optional<TemporaryFolder> m_scratch;
    // Seconds since launch, as the last step left it; the log's time stamp.
    double m_now = 0.0;
    std::uint64_t m_steps = 0;
    stage::Image m_frame;
    RunStats m_stats;
};
