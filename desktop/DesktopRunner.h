#pragma once

#include <vector>

#include "desktop/CommandLine.h"
#include "engine/desktop/SdlWindow.h"
#include "engine/render/Image.h"

class GameSession;

// Plays the game in a window with real sound: the mouse or a touch screen is the finger, Escape
// and Backspace are the back key, minimising or leaving the window sends the game to the
// background. Logic
// advances in fixed 1/60 s steps whatever the display's pace; the loop ends when the game ends
// or the window is closed.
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

    // Returns false when the window was closed.
    bool handleEvents(GameSession& session, stage::SdlWindow& window);
    void printTimings() const;

    DesktopOptions m_options;
    std::vector<stage::WindowEvent> m_events;
    stage::Image m_frame;
    bool m_inBackground = false;
    Timings m_timings;
};
