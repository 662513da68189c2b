#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "desktop/EventLog.h"
#include "desktop/GameSession.h"
#include "desktop/ScriptPlayer.h"
#include "desktop/SessionEvents.h"
#include "engine/platform/AudioBackend.h"
#include "engine/render/Image.h"
#include "web/FingerChooser.h"

// The game in a browser page, as the page's script drives it: real time from the page's
// animation frames turned into the session's exact steps, every finger from the page's pointer
// events (FingerChooser picks the one the game follows), the page's visibility as the game's
// background and foreground, and the frame to present. A script plays at real speed as a demo,
// or in exact steps as fast as the page can take them, to its "# until" line (or its last event),
// as the headless driver plays it: the same script and seed give the same event lines.
class BrowserRunner {
public:
    struct Options {
        int width = 1024;
        int height = 768;
        std::string assetDir;
        std::string writableDir;
        bool offline = false;
        // Where the event lines go; empty for nowhere.
        EventLog::LineSink events;
        std::string scriptPath;
        bool fast = false;
        std::unique_ptr<stage::AudioBackend> audio;
        // Null gives the engine's own.
        std::unique_ptr<stage::StoreWriter> storeWriter;
        std::function<void(const std::string& path)> offerPicture;
    };

    enum class PointerPhase { Down, Move, Up, Cancel };

    // More real time than this between two animation frames (a stall, a debugger) is dropped
    // rather than caught up.
    static constexpr int kMostStepsPerFrame = 4;

    explicit BrowserRunner(Options options);

    // Loads the script and launches the game; the reason when it cannot start.
    [[nodiscard]] std::optional<std::string> start();

    // Real time since the last call, in seconds: runs the steps it is worth (each with the
    // script's input due by then) and draws the frame if any ran. Returns the steps run.
    int advance(double seconds);
    // A script played fast: up to `steps` exact steps; true once the run has reached its end.
    bool runFast(int steps);
    [[nodiscard]] bool isFast() const { return m_fast; }
    [[nodiscard]] bool isFinished() const { return m_finished; }

    void pointer(PointerPhase phase, int pointer, stage::Vec2 framePoint);
    void backKey(bool pressed);
    void pageHidden(bool hidden);

    void draw();
    [[nodiscard]] const stage::Image& frame() const { return m_frame; }
    [[nodiscard]] GameSession& session() { return *m_session; }
    [[nodiscard]] bool hasEnded() const { return m_session->hasEnded(); }
    // The frame the run ends at: the script's "# until" line, or its last event.
    [[nodiscard]] std::uint64_t lastFrame() const { return m_lastFrame; }

private:
    void step();

    EventLog m_events;
    double m_now = 0.0;
    std::optional<LogToEvents> m_logToEvents;
    std::string m_scriptPath;
    bool m_fast = false;
    std::unique_ptr<GameSession> m_session;
    ScriptPlayer m_player;
    FingerChooser m_fingers;
    stage::Image m_frame;
    double m_owed = 0.0;
    std::uint64_t m_lastFrame = 0;
    bool m_finished = false;
    bool m_hidden = false;
};

// The time a script's "# until T" comment line names, if it has one.
[[nodiscard]] std::optional<double> scriptUntil(const std::string& text);
