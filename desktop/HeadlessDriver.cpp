#include "desktop/HeadlessDriver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "common/GameGlobals.h"
#include "desktop/DataPaths.h"
#include "desktop/GameSession.h"
#include "desktop/SceneDump.h"
#include "engine/core/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/PngCodec.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace {

// Times are given in decimal seconds; a moment that is a whole frame up to rounding error
// belongs to that frame, not the next.
constexpr double kFrameTolerance = 1e-6;

void complain(const std::string& text) {
    std::fprintf(stderr, "velvetlantern: %s\n", text.c_str());
}

bool writeText(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) return false;
    const bool written = std::fputs(text.c_str(), file) >= 0 && std::fputc('\n', file) != EOF;
    return std::fclose(file) == 0 && written;
}

stage::TouchPhase phaseOf(ScriptEvent::Kind kind) {
    switch (kind) {
        case ScriptEvent::Kind::Move:
            return stage::TouchPhase::Moved;
        case ScriptEvent::Kind::Up:
            return stage::TouchPhase::Ended;
        case ScriptEvent::Kind::Cancel:
            return stage::TouchPhase::Cancelled;
        default:
            return stage::TouchPhase::Began;
    }
}

}  // namespace

HeadlessDriver::HeadlessDriver(DesktopOptions options) : m_options(std::move(options)) {}

std::uint64_t HeadlessDriver::frameAt(double seconds) {
    if (!(seconds > 0.0)) return 0;
    return static_cast<std::uint64_t>(std::ceil(seconds / GameSession::kStep - kFrameTolerance));
}

bool HeadlessDriver::loadScript() {
    if (m_options.scriptPath.empty()) return true;
    std::ifstream in(m_options.scriptPath, std::ios::binary);
    if (!in) {
        complain("cannot read the script " + m_options.scriptPath);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = Script::parse(text.str());
    if (const auto* error = std::get_if<ScriptError>(&parsed)) {
        complain(m_options.scriptPath + ":" + std::to_string(error->line) + ": " + error->message);
        return false;
    }
    m_script = std::move(std::get<Script>(parsed));
    return true;
}

void HeadlessDriver::planCaptures() {
    for (const TimedFile& dump : m_options.dumps)
        m_captures.push_back({frameAt(dump.time), false, dump.path});
    for (const TimedFile& shot : m_options.screenshots)
        m_captures.push_back({frameAt(shot.time), true, shot.path});
    std::stable_sort(m_captures.begin(), m_captures.end(),
                     [](const Capture& a, const Capture& b) { return a.frame < b.frame; });
}

std::uint64_t HeadlessDriver::lastFrame() const {
    if (m_options.until) return frameAt(*m_options.until);
    std::uint64_t last = frameAt(m_script.endTime());
    if (!m_captures.empty()) last = std::max(last, m_captures.back().frame);
    return last;
}

void HeadlessDriver::watch(GameSession& session) {
    stage::Engine& engine = session.engine();
    engine.director().setSceneObserver([this, &session](stage::Scene& scene) {
        const std::string_view name =
            scene.children().empty() ? scene.typeName() : scene.children().front()->typeName();
        m_events.scene(session.now(), name);
    });
    engine.audio().setObserver(
        [this, &session](const stage::AudioCall& call) { m_events.sound(session.now(), call); });
    engine.store().setObserver(
        [this, &session](const std::string& key, const stage::KeyValueStore::Value& value) {
            m_events.store(session.now(), key, value);
        });
    stage::JniHelper::instance().setObserver([this, &session](const std::string&, const std::string& method,
                                                              const std::optional<std::string>& argument) {
        m_events.bridge(session.now(), method, argument);
    });
}

void HeadlessDriver::applyInput(GameSession& session, const ScriptEvent& event) {
    switch (event.kind) {
        case ScriptEvent::Kind::Down:
        case ScriptEvent::Kind::Move:
        case ScriptEvent::Kind::Up:
        case ScriptEvent::Kind::Cancel:
            session.touchAtDesignPoint(phaseOf(event.kind), event.point);
            break;
        case ScriptEvent::Kind::KeyBack:
            session.backKey(true);
            session.backKey(false);
            break;
        case ScriptEvent::Kind::Background:
            session.enterBackground();
            break;
        case ScriptEvent::Kind::Foreground:
            session.enterForeground();
            break;
    }
}

bool HeadlessDriver::capture(GameSession& session, const Capture& what) {
    bool written = false;
    if (what.screenshot) {
        session.render(m_frame);
        written = stage::writePng(m_frame, what.path);
    } else {
        const DumpHeader header{session.now(), whichLevel, Music};
        written = writeText(what.path, SceneDump::toJson(session.director().runningScene(), header));
    }
    if (!written) complain("cannot write " + what.path);
    return written;
}

int HeadlessDriver::run() {
    if (!loadScript()) return kBadInput;
    if (!m_options.eventsPath.empty() && !m_events.open(m_options.eventsPath)) {
        complain("cannot create the event file " + m_options.eventsPath);
        return kBadInput;
    }
    planCaptures();
    const std::uint64_t last = lastFrame();
    for (const Capture& late : m_captures) {
        if (late.frame > last)
            complain(late.path + " is due after the end of the run (--until); it is not written");
    }

    GameSession::Settings settings;
    settings.width = m_options.width;
    settings.height = m_options.height;
    settings.assetDir = resolveAssetDir(assetDirSourcesOfThisProcess(m_options.assetDir));
    if (settings.assetDir.empty())
        complain("no asset folder found (try --assets DIR); pictures and sounds are missing");
    settings.writableDir =
        m_options.writableDir.empty() ? defaultWritableDirOfThisProcess() : m_options.writableDir;
    settings.seed = m_options.seed.value_or(1);
    settings.offline = m_options.offline;

    const auto started = std::chrono::steady_clock::now();
    GameSession session(std::move(settings));
    const stage::LogSink previousSink = stage::setLogSink([this, &session](std::string_view line) {
        m_events.log(session.now(), line);
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    watch(session);
    session.launch();

    int status = kDone;
    std::size_t nextEvent = 0;
    std::size_t nextCapture = 0;
    const std::vector<ScriptEvent>& events = m_script.events();
    double slowestStep = 0.0;
    for (std::uint64_t frame = 0;; ++frame) {
        while (nextEvent < events.size() && frameAt(events[nextEvent].time) <= frame)
            applyInput(session, events[nextEvent++]);
        while (nextCapture < m_captures.size() && m_captures[nextCapture].frame <= frame) {
            if (!capture(session, m_captures[nextCapture++])) status = kOutputFailed;
        }
        if (frame >= last || session.hasEnded()) break;
        const auto before = std::chrono::steady_clock::now();
        session.step();
        slowestStep = std::max(
            slowestStep, std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
    }
    if (m_options.stats) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const double steps = static_cast<double>(std::max<std::uint64_t>(session.frames(), 1));
        std::fprintf(
            stderr,
            "velvetlantern: %llu steps (%.2f s of game time) in %.3f s: %.3f ms a step, slowest %.3f ms\n",
            static_cast<unsigned long long>(session.frames()), session.now(), seconds,
            seconds * 1000.0 / steps, slowestStep * 1000.0);
    }
    stage::setLogSink(previousSink);
    return status;
}
