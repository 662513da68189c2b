/*
 * Plays the game in a window at real speed. After the options are checked and the window is open,
 * a GameSession is launched and the loop repeats four things: pass on window events, run as many
 * fixed steps as the clock has made due, draw one frame, and sleep until the next step. Script
 * input is applied step by step and recorded input is stamped with the session's time, so neither
 * depends on how many frames are shown. The run ends through the loop, or inside the leave
 * callback, which does not come back to it.
 */
#include "desktop/DesktopRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include "desktop/DataPaths.h"
#include "desktop/ExitStatus.h"
#include "desktop/GameSession.h"
#include "desktop/Preflight.h"
#include "engine/core/Log.h"
#include "engine/desktop/SdlAudioBackend.h"
#include "engine/platform/FilePrefetch.h"
#include "engine/scene/Director.h"

namespace {

using Clock = std::chrono::steady_clock;

// After a stall (a debugger, a dragged window) the game skips ahead instead of racing to catch
// up: at most this many steps per shown frame.
constexpr int kMaxStepsPerFrame = 4;
// The pack's 700 files are named to the system within about a second of sixty frames.
constexpr std::size_t kFilesPrefetchedPerFrame = 12;

// A variable that is set but empty counts as not set.
bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

bool hasDisplay() {
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

void showHeadlessCommand() {
    std::fprintf(
        stderr,
        "It runs without one, driven by a script:\n"
        "\n"
        "    velvetlantern --headless --offline --script playthroughs/00-title-to-level-1.txt --until 13 \\\n"
        "        --screenshot-at 13:level-1.png --events events.jsonl\n"
        "\n"
        "(see velvetlantern --help for the script's lines).\n");
}

void explainNoDisplay() {
    std::fprintf(stderr,
                 "velvetlantern: there is no display here (DISPLAY and WAYLAND_DISPLAY are not set), so the "
                 "game\ncannot open its window. ");
    showHeadlessCommand();
}

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

DesktopRunner::DesktopRunner(DesktopOptions options) : m_options(std::move(options)) {}

// Runs before the window opens, so a bad option costs nothing but a message. It also has an
// effect: a script that loads is moved into m_demo, which the loop plays from. Whether its touches
// fit the window is checked later in run(), since that needs the session's director.
std::optional<std::string> DesktopRunner::refusal() {
    if (auto problem = assetFolderProblem(assetDirSourcesOfThisProcess(m_options.assetDir))) return problem;
    if (!m_options.scriptPath.empty() && !m_options.recordPath.empty())
        return "--record and --script together: a demo is already a script";
    if (!m_options.scriptPath.empty()) {
        auto loaded = ScriptPlayer::load(m_options.scriptPath);
        if (auto* problem = std::get_if<std::string>(&loaded)) return std::move(*problem);
        m_demo = std::move(std::get<ScriptPlayer>(loaded));
    }
    if (!m_options.recordPath.empty()) {
        if (auto problem = outputFileProblem(m_options.recordPath, "--record")) return problem;
    }
    return std::nullopt;
}

int DesktopRunner::run() {
    if (std::optional<std::string> problem = refusal()) {
        std::fprintf(stderr, "velvetlantern: %s\n", problem->c_str());
        return ExitStatus::kBadInput;
    }
    // Without a display and without a video driver asked for by name there is nothing to try;
    // trying would only print the video drivers' own complaints.
    const AssetDirSources assets = assetDirSourcesOfThisProcess(m_options.assetDir);
    if (!hasDisplay() && !isSet("SDL_VIDEODRIVER")) {
        explainNoDisplay();
        return ExitStatus::kFailed;
    }
    std::unique_ptr<stage::SdlWindow> window = stage::SdlWindow::open(m_options.width, m_options.height);
    if (!window) {
        // Without a display this point is reached only when SDL_VIDEODRIVER named a driver and
        // that one failed to open.
        if (hasDisplay()) {
            std::fprintf(stderr, "velvetlantern: the window could not open (see above). ");
            showHeadlessCommand();
        } else {
            explainNoDisplay();
        }
        return ExitStatus::kFailed;
    }

    GameSession::Settings settings;
    settings.width = m_options.width;
    settings.height = m_options.height;
    settings.assetDir = resolveAssetDir(assets);
    if (settings.assetDir.empty())
        std::fprintf(
            stderr,
            "velvetlantern: no asset folder found (try --assets DIR); pictures and sounds are missing\n");
    settings.writableDir =
        m_options.writableDir.empty() ? defaultWritableDirOfThisProcess() : m_options.writableDir;
    // A recorded session replays headless with the driver's own seed unless another is given.
    const std::uint64_t defaultSeed = m_options.recordPath.empty() ? std::random_device{}() : 1;
    // A given seed wins; otherwise a recording uses 1 and other runs a random number. The
    // recording's header below also falls back to 1. The two must agree, or the replay would draw
    // different random numbers from the session it was made from.
    settings.seed = m_options.seed.value_or(defaultSeed);
    settings.offline = m_options.offline;
    settings.audio = std::make_unique<stage::SdlAudioBackend>();
    settings.leave = [this] {
        // The game's way out ends the process on the spot: the timings are printed first.
        if (m_options.stats) printTimings();
        DesktopHost::leaveThroughTheGame();
    };
    // Copied because the settings are moved into the session on the next line, and the prefetch
    // further down still needs the folder.
    const std::string assetDir = settings.assetDir;
    GameSession session(std::move(settings));
    session.launch();
    // Has to follow launch(), as the check asks the session's director.
    if (std::optional<std::string> outside = m_demo.touchOutsideTheWindow(session.director())) {
        std::fprintf(stderr, "velvetlantern: %s\n", outside->c_str());
        return ExitStatus::kBadInput;
    }
    if (!m_options.recordPath.empty()) {
        m_recorder = SessionRecorder::open(
            m_options.recordPath, SessionRecorder::header(m_options.width, m_options.height,
                                                          m_options.seed.value_or(1), m_options.offline));
        if (!m_recorder) {
            std::fprintf(stderr, "velvetlantern: cannot write %s (--record)\n", m_options.recordPath.c_str());
            return ExitStatus::kBadInput;
        }
    }
    // The touch points the scenes log reach the terminal only when asked for.
    const stage::LogSink previousDebugSink =
        stage::setDebugLogSink(m_options.logTouches ? stage::LogSink{} : [](std::string_view) {});
    const std::string& title = session.director().viewName();
    window->show(title.empty() ? "velvetlantern" : title);

    // The clock counts in whole ticks, so the step is cut to a whole number of them: on a
    // nanosecond clock, 1/60 s becomes 16,666,666.
    const auto step =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(GameSession::kStep));
    // The pack read into the system's cache in the first seconds, while the loading screen shows,
    // so that no later scene waits on the disk for its pictures.
    stage::FilePrefetch prefetch(assetDir);
    // The first step is due at once. From here on nextStep is the moment the next step should run,
    // and each step run moves it on by one step.
    Clock::time_point nextStep = Clock::now();
    while (!session.hasEnded()) {
        if (!handleEvents(session, *window)) break;
        prefetch.step(kFilesPrefetchedPerFrame);
        // Taken after events and prefetching, so the timings cover only stepping, drawing and
        // showing.
        const Clock::time_point frameStart = Clock::now();
        int steps = 0;
        // Catches up with the clock. If the loop comes 40 ms late, steps due at 0, 16.7 and 33.3
        // ms run, and the next is due at 50 ms.
        while (nextStep <= Clock::now() && steps < kMaxStepsPerFrame && !session.hasEnded()) {
            // Applied before each step rather than once a frame, so that an input meets the same
            // step whether a frame holds one step or four.
            m_demo.applyDue(session);
            session.step();
            nextStep += step;
            ++steps;
        }
        // Still behind after the most steps allowed: the rest is dropped. After a stall of 200 ms,
        // four steps make up about 67 ms and the other 133 ms are never played, so game time falls
        // behind the wall clock.
        if (nextStep <= Clock::now()) nextStep = Clock::now() + step;
        const Clock::time_point stepped = Clock::now();
        session.render(m_frame);
        window->present(m_frame);
        const Clock::time_point drawn = Clock::now();
        m_timings.steps += static_cast<std::uint64_t>(steps);
        m_timings.frames += 1;
        m_timings.stepSeconds += secondsBetween(frameStart, stepped);
        m_timings.drawSeconds += secondsBetween(stepped, drawn);
        m_timings.slowestFrame = std::max(m_timings.slowestFrame, secondsBetween(frameStart, drawn));
        // Sleeping until a fixed moment, not for a fixed length, keeps the time spent drawing from
        // slowing the game.
        std::this_thread::sleep_until(nextStep);
    }
    // Puts back the sink that was in place before the loop.
    stage::setDebugLogSink(previousDebugSink);
    if (m_options.stats) printTimings();
    return ExitStatus::kDone;
}

bool DesktopRunner::handleEvents(GameSession& session, stage::SdlWindow& window) {
    using Kind = stage::WindowEvent::Kind;
    // Emptied rather than rebuilt, so the vector keeps its memory from frame to frame.
    m_events.clear();
    window.pollEvents(m_events);
    for (const stage::WindowEvent& event : m_events) {
        switch (event.kind) {
            case Kind::Quit:
                // Events queued after the closing one are dropped.
                return false;
            case Kind::PointerDown:
                // Written down before the session acts on it, here and for the other inputs:
                // handling it may leave the game and end the process, and the line would be lost.
                recordTouch(session, stage::TouchPhase::Began, event.point);
                session.touch(stage::TouchPhase::Began, event.point);
                break;
            case Kind::PointerMove:
                recordTouch(session, stage::TouchPhase::Moved, event.point);
                session.touch(stage::TouchPhase::Moved, event.point);
                break;
            case Kind::PointerUp:
                recordTouch(session, stage::TouchPhase::Ended, event.point);
                session.touch(stage::TouchPhase::Ended, event.point);
                break;
            case Kind::BackDown:
            case Kind::BackUp:
                // A script's back key is a press and its release: it is written at the release.
                if (m_recorder && event.kind == Kind::BackUp) m_recorder->backKey(session.now());
                session.backKey(event.kind == Kind::BackDown);
                break;
            case Kind::Hidden:
                // Several Hidden events in a row send the game to the background once, and Shown
                // counts only after a Hidden. The recording therefore holds matching pairs.
                if (!m_inBackground) {
                    if (m_recorder) m_recorder->background(session.now());
                    session.enterBackground();
                }
                m_inBackground = true;
                break;
            case Kind::Shown:
                if (m_inBackground) {
                    if (m_recorder) m_recorder->foreground(session.now());
                    session.enterForeground();
                }
                m_inBackground = false;
                break;
        }
    }
    return true;
}

void DesktopRunner::recordTouch(GameSession& session, stage::TouchPhase phase, stage::Vec2 framePoint) {
    if (!m_recorder) return;
    // The script keeps the point as convertToGL() gives it, not in frame pixels.
    m_recorder->touch(session.now(), phase, session.director().convertToGL(framePoint));
}

void DesktopRunner::printTimings() const {
    // At least 1, as the game can be left before the first frame is counted, and the averages
    // divide by these. For example, 600 steps taking 0.9 s in all print as 1.500 ms a step.
    const double steps = static_cast<double>(std::max<std::uint64_t>(m_timings.steps, 1));
    const double frames = static_cast<double>(std::max<std::uint64_t>(m_timings.frames, 1));
    std::fprintf(
        stderr,
        "velvetlantern: %llu frames, %llu steps; %.3f ms a logic step, %.3f ms to draw and show a frame, "
        "slowest frame %.3f ms\n",
        static_cast<unsigned long long>(m_timings.frames), static_cast<unsigned long long>(m_timings.steps),
        m_timings.stepSeconds * 1000.0 / steps, m_timings.drawSeconds * 1000.0 / frames,
        m_timings.slowestFrame * 1000.0);
}
