/*
 * Runs one scripted session without a window and writes the dumps, screenshots and events asked
 * for. run refuses bad input first, then builds the settings, launches the session, plans the
 * captures and hands over to play, which repeats input, captures and step for each frame. The
 * script player, the capture list and the clock all count in the same frame numbers, which is what
 * lines them up. m_now and m_steps are copied from the session after each step, for the log and
 * the figures.
 */
#include "desktop/HeadlessDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "common/GameGlobals.h"
#include "desktop/DataPaths.h"
#include "desktop/ExitStatus.h"
#include "desktop/GameSession.h"
#include "desktop/Preflight.h"
#include "desktop/SceneDump.h"
#include "desktop/ScriptPlayer.h"
#include "desktop/SessionEvents.h"
#include "engine/render/PngCodec.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"

namespace {

void complain(const std::string& text) {
    std::fprintf(stderr, "velvetlantern: %s\n", text.c_str());
}

bool writeText(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) return false;
    // Output is buffered, so a full disk may show only when the file is closed. The close comes
    // first in the return below so that it happens even after a failed write.
    const bool written = std::fputs(text.c_str(), file) >= 0 && std::fputc('\n', file) != EOF;
    return std::fclose(file) == 0 && written;
}

}  // namespace

HeadlessDriver::HeadlessDriver(DesktopOptions options) : m_options(std::move(options)) {}

std::uint64_t HeadlessDriver::frameAt(double seconds) {
    return ScriptPlayer::frameAt(seconds);
}

// Returns the problem, or nothing when the script loaded or none was asked for; in the latter case
// m_player stays as it was made.
std::optional<std::string> HeadlessDriver::loadScript() {
    if (m_options.scriptPath.empty()) return std::nullopt;
    auto loaded = ScriptPlayer::load(m_options.scriptPath);
    if (auto* problem = std::get_if<std::string>(&loaded)) return std::move(*problem);
    m_player = std::move(std::get<ScriptPlayer>(loaded));
    return std::nullopt;
}

std::optional<std::string> HeadlessDriver::refusal() {
    if (std::optional<std::string> problem = loadScript()) return problem;
    if (std::optional<std::string> problem =
            assetFolderProblem(assetDirSourcesOfThisProcess(m_options.assetDir)))
        return problem;
    for (const TimedFile& dump : m_options.dumps) {
        if (auto problem = outputFileProblem(dump.path, "--dump-at")) return problem;
    }
    for (const TimedFile& shot : m_options.screenshots) {
        if (auto problem = outputFileProblem(shot.path, "--screenshot-at")) return problem;
    }
    if (m_options.eventsPath.empty()) return std::nullopt;
    if (auto problem = outputFileProblem(m_options.eventsPath, "--events")) return problem;
    // Opened last, so that a run refused for another reason has not opened its event file.
    if (!m_events.open(m_options.eventsPath)) return "cannot write " + m_options.eventsPath + " (--events)";
    return std::nullopt;
}

void HeadlessDriver::planCaptures() {
    for (const TimedFile& dump : m_options.dumps)
        m_captures.push_back({frameAt(dump.time), false, dump.path});
    for (const TimedFile& shot : m_options.screenshots)
        m_captures.push_back({frameAt(shot.time), true, shot.path});
    // Stable, so that captures due in the same frame keep the order they were added in: a dump and
    // a screenshot both at 2 s fall on frame 120, and the dump is written first. play and
    // lastFrame both rely on the list being sorted.
    std::stable_sort(m_captures.begin(), m_captures.end(),
                     [](const Capture& a, const Capture& b) { return a.frame < b.frame; });
}

std::uint64_t HeadlessDriver::lastFrame() const {
    // An explicit end wins even when it cuts off script events or captures.
    if (m_options.until) return frameAt(*m_options.until);
    std::uint64_t last = frameAt(m_player.script().endTime());
    // The back is the latest capture only once planCaptures has sorted the list, so that must have
    // run before.
    if (!m_captures.empty()) last = std::max(last, m_captures.back().frame);
    return last;
}

bool HeadlessDriver::capture(GameSession& session, const Capture& what) {
    bool written = false;
    if (what.screenshot) {
        const auto before = RunStats::Clock::now();
        session.render(m_frame);
        const double drawing = RunStats::secondsSince(before);
        // A second clock reading, so that encoding and writing the PNG are counted apart from
        // drawing it.
        const auto drawn = RunStats::Clock::now();
        written = stage::writePng(m_frame, what.path);
        m_stats.addScreenshot(drawing, RunStats::secondsSince(drawn));
    } else {
        const DumpHeader header{session.now(), whichLevel, Music};
        written = writeText(what.path, SceneDump::toJson(session.director().runningScene(), header));
    }
    if (!written) complain("cannot write " + what.path);
    return written;
}

std::optional<GameSession::Settings> HeadlessDriver::sessionSettings() {
    GameSession::Settings settings;
    settings.width = m_options.width;
    settings.height = m_options.height;
    settings.assetDir = resolveAssetDir(assetDirSourcesOfThisProcess(m_options.assetDir));
    if (settings.assetDir.empty())
        complain("no asset folder found (try --assets DIR); pictures and sounds are missing");
    settings.writableDir = m_options.writableDir;
    if (settings.writableDir.empty()) {
        // A folder of the run's own, so that runs repeat whatever the player saved before.
        m_scratch = TemporaryFolder::create("velvetlantern");
        if (!m_scratch) {
            complain("cannot make a temporary writable folder (try --writable DIR)");
            return std::nullopt;
        }
        settings.writableDir = m_scratch->path();
    }
    // Holds this driver by pointer, so the driver has to outlive the session; in run the session
    // is a local and does not last longer.
    settings.leave = [this] {
        // The game's way out ends the process on the spot, past every destructor: the settings,
        // the figures and the folder of the run are seen to first.
        stage::Engine::current().syncStorage();
        printStats();
        if (m_scratch) m_scratch->remove();
        DesktopHost::leaveThroughTheGame();
        // Comes into play only when the call above returns: the session then goes on, and its
        // writable folder was removed two lines earlier.
        if (m_scratch) m_scratch->restore();
    };
    // A fixed seed when none is given, so that plain runs repeat too.
    settings.seed = m_options.seed.value_or(1);
    settings.offline = m_options.offline;
    return settings;
}

int HeadlessDriver::run() {
    m_stats.start();
    if (std::optional<std::string> refused = refusal()) {
        complain(*refused);
        return ExitStatus::kBadInput;
    }
    std::optional<GameSession::Settings> settings = sessionSettings();
    if (!settings) return ExitStatus::kFailed;

    // Declared before the session, so it is destroyed after it and covers the session's
    // construction and destruction as well.
    const LogToEvents logToEvents(m_events, m_now, m_options.logTouches);
    GameSession session(std::move(*settings));
    // With nothing drawn between screenshots, decoding ahead is work for nobody but in the steps
    // just before a screenshot (see play).
    if (!m_options.drawEveryFrame) session.director().decodeAhead().setPixelsPerStep(0);
    // Connected before the launch, so that what happens during the launch can be recorded too.
    recordSessionEvents(session, m_events);
    session.launch();
    // Needs the session's director, so it cannot be part of refusal. It still counts as bad input,
    // and the events gathered so far are dropped because no frame has been played.
    if (std::optional<std::string> outside = m_player.touchOutsideTheWindow(session.director())) {
        complain(*outside);
        m_events.discard();
        return ExitStatus::kBadInput;
    }
    planCaptures();
    // The frame is taken now, as the window takes its own when it opens, so that the first
    // screenshot does not wait for its memory.
    const stage::Size window = session.director().frameSize();
    m_frame = stage::Image(static_cast<int>(window.width), static_cast<int>(window.height));
    const std::uint64_t last = lastFrame();
    // Can find something only with --until, since otherwise lastFrame already takes in the latest
    // capture.
    for (const Capture& late : m_captures) {
        if (late.frame > last)
            complain(late.path + " is due after the end of the run (--until); it is not written");
    }
    return play(session, last);
}

int HeadlessDriver::play(GameSession& session, std::uint64_t last) {
    int status = ExitStatus::kDone;
    std::size_t nextCapture = 0;
    for (std::uint64_t frame = 0;; ++frame) {
        m_player.applyDue(session);
        while (nextCapture < m_captures.size() && m_captures[nextCapture].frame <= frame) {
            // The index moves on even when writing fails: the failure marks the exit status, and
            // the run continues with the next capture.
            if (!capture(session, m_captures[nextCapture++])) status = ExitStatus::kFailed;
        }
        // Tested after the captures and before the step, so those due at the last frame are still
        // taken. With last at 120, frames 0 to 120 get input and captures, and 120 steps run
        // between them.
        if (frame >= last || session.hasEnded()) break;
        if (!m_options.drawEveryFrame) decodeAheadOfScreenshots(session, frame, nextCapture);
        step(session);
    }
    printStats();
    return status;
}

void HeadlessDriver::decodeAheadOfScreenshots(GameSession& session, std::uint64_t frame,
                                              std::size_t nextCapture) const {
    // The window decodes what a scene shows in the steps before it shows; so does a screenshot's
    // run, in the seconds before the screenshot, so that drawing it waits for no picture the game
    // had time to decode.
    constexpr std::uint64_t kFramesAhead = 120;
    bool soon = false;
    // The list is sorted, so the scan can stop at the first capture too far off. At frame 300 it
    // looks up to frame 420; a dump in that range does not turn decoding on, as it draws nothing.
    for (std::size_t i = nextCapture; i < m_captures.size() && m_captures[i].frame <= frame + kFramesAhead;
         ++i)
        soon = soon || m_captures[i].screenshot;
    session.director().decodeAhead().setPixelsPerStep(soon ? stage::DecodeAhead::kDefaultPixelsPerStep : 0);
}

void HeadlessDriver::printStats() const {
    // Goes to stderr, as the complaints do, which leaves stdout free of it.
    if (m_options.stats) std::fputs(m_stats.summary(m_steps, m_now).c_str(), stderr);
}

void HeadlessDriver::step(GameSession& session) {
    const auto before = RunStats::Clock::now();
    session.step();
    if (m_options.drawEveryFrame) session.render(m_frame);
    // Copied out of the session because printStats has no session to ask, and the leave callback
    // calls it too.
    m_now = session.now();
    m_steps = session.frames();
    // The time measured includes drawing when every frame is drawn.
    m_stats.addStep(RunStats::secondsSince(before), m_now);
}
