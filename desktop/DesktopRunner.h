#pragma once

#include <vector>

#include "desktop/CommandLine.h"
#include "desktop/ScriptPlayer.h"
#include "desktop/SessionRecorder.h"
#include "engine/desktop/SdlWindow.h"
#include "engine/render/Image.h"

class GameSession;

// Plays the game in a window with real sound: the mouse or a touch screen is the finger, Escape
// and Backspace are the back key, minimising or leaving the window sends the game to the
// background. Logic advances in fixed 1/60 s steps whatever the display's pace; the loop ends
// when the game ends or the window is closed. With --record it writes down what the player does
// as a script; with --script it plays one at real speed, as a demo, frame for frame as a headless
// run would.
class DesktopRunner {
public:
    explicit DesktopRunner(DesktopOptions options);

    // Returns the exit status (ExitStatus). Without a display it says so, shows the headless
    // command and fails; a missing or empty asset folder is refused.
    int run();

private:
    struct Timings {
        double stepSeconds = 0.0;
        double drawSeconds = 0.0;
        double slowestFrame = 0.0;
        std::uint64_t steps = 0;
        std::uint64_t frames = 0;
    };

    // Why the run cannot start as asked (an asset folder, a script, a recording file).
    [[nodiscard]] std::optional<std::string> refusal();
    // Returns false when the window was closed.
    bool handleEvents(GameSession& session, stage::SdlWindow& window);
    void recordTouch(GameSession& session, stage::TouchPhase phase, stage::Vec2 framePoint);
    void printTimings() const;

    DesktopOptions m_options;
    ScriptPlayer m_demo;
    std::optional<SessionRecorder> m_recorder;
    std::vector<stage::WindowEvent> m_events;
    stage::Image m_frame;
    bool m_inBackground = false;
    Timings m_timings;
};
