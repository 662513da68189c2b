#include "desktop/Monkey.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "activities/styling/LookState.h"
#include "common/GameGlobals.h"
#include "common/LevelChange.h"
#include "desktop/GameSession.h"
#include "desktop/TemporaryFolder.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using Clock = std::chrono::steady_clock;
using stage::TouchPhase;

// The window shapes a session is played in: a tablet both ways and a phone.
constexpr std::array<std::array<int, 2>, 3> kWindows{{{1024, 768}, {768, 1024}, {1920, 1080}}};
constexpr std::uint64_t kStepsPerDrawing = 300;

long residentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

std::string runningScene(GameSession& session) {
    const stage::Scene* scene = session.director().runningScene();
    if (scene == nullptr || scene->children().empty()) return "(none)";
    return std::string(scene->children().front()->typeName());
}

}  // namespace

Monkey::Monkey(Options options, Progress progress)
    : m_options(std::move(options)), m_progress(std::move(progress)), m_random(m_options.seed) {}

Monkey::Report Monkey::run() {
    m_report = {};
    while (m_report.events < m_options.events) playSession();
    m_report.memoryAtEndKb = residentKb();
    return m_report;
}

void Monkey::playSession() {
    const auto& window = kWindows[static_cast<std::size_t>(m_random.uniformInt(0, kWindows.size() - 1))];
    m_width = window[0];
    m_height = window[1];
    std::optional<TemporaryFolder> writable = TemporaryFolder::create("velvetlantern-soak");
    resetGameGlobals();
    resetLook();
    GameSession::Settings settings;
    settings.width = m_width;
    settings.height = m_height;
    settings.assetDir = m_options.assetDir;
    settings.writableDir = writable ? writable->path() : std::string();
    settings.seed = m_random.next();
    // Online half of the time, so that the ads come too.
    settings.offline = m_random.uniform() < 0.5f;
    bool left = false;
    settings.leave = [&left] { left = true; };
    GameSession session(std::move(settings));
    session.launch();
    ++m_report.sessions;
    if (m_report.memoryAtStartKb == 0) m_report.memoryAtStartKb = residentKb();
    while (!left && !session.hasEnded() && m_report.events < m_options.events) {
        act(session);
        ++m_report.events;
        if (m_options.progressEvery != 0 && m_report.events % m_options.progressEvery == 0 && m_progress) {
            m_report.memoryAtEndKb = residentKb();
            m_progress(m_report);
        }
    }
}

void Monkey::act(GameSession& session) {
    const float roll = m_random.uniform();
    if (roll < 0.40f) {
        tap(session);
    } else if (roll < 0.60f) {
        drag(session);
    } else if (roll < 0.65f) {
        // A second finger comes down while the first is still down.
        session.touch(TouchPhase::Began,
                      {coordinate(static_cast<float>(m_width)), coordinate(static_cast<float>(m_height))});
        steps(session, m_random.uniformInt(0, 3));
        session.touch(TouchPhase::Began,
                      {coordinate(static_cast<float>(m_width)), coordinate(static_cast<float>(m_height))});
    } else if (roll < 0.70f) {
        // A lift or a move with no finger down, or a cancelled touch.
        const TouchPhase lone[] = {TouchPhase::Ended, TouchPhase::Moved, TouchPhase::Cancelled};
        session.touch(lone[m_random.uniformInt(0, 2)],
                      {coordinate(static_cast<float>(m_width)), coordinate(static_cast<float>(m_height))});
    } else if (roll < 0.75f) {
        session.backKey(true);
        session.backKey(false);
    } else if (roll < 0.78f) {
        session.enterBackground();
        steps(session, m_random.uniformInt(0, 30));
        session.enterForeground();
    } else if (roll < 0.80f) {
        // Straight to a level, through the loading screen as every change of level goes; numbers
        // that open nothing included.
        whichLevel = m_random.uniformInt(-1, kLevelScreenLevel + 1);
        changeLevel(whichLevel, m_random.uniform() < 0.5f);
    }
    // Mostly a few frames between two things the finger does; now and then a long wait.
    steps(session, m_random.uniform() < 0.98f ? m_random.uniformInt(1, 8) : m_random.uniformInt(60, 240));
}

void Monkey::tap(GameSession& session) {
    const stage::Vec2 at{coordinate(static_cast<float>(m_width)), coordinate(static_cast<float>(m_height))};
    session.touch(TouchPhase::Began, at);
    steps(session, m_random.uniformInt(0, 6));
    session.touch(TouchPhase::Ended, at);
}

void Monkey::drag(GameSession& session) {
    stage::Vec2 at{coordinate(static_cast<float>(m_width)), coordinate(static_cast<float>(m_height))};
    session.touch(TouchPhase::Began, at);
    const int moves = m_random.uniformInt(1, 60);
    for (int move = 0; move < moves; ++move) {
        steps(session, 1);
        if (m_random.uniform() < 0.8f) {
            // Mostly a short way on from where the finger is, never past the window's edges.
            at = {std::clamp(at.x + m_random.symmetric() * 40.0f, 0.0f, static_cast<float>(m_width)),
                  std::clamp(at.y + m_random.symmetric() * 40.0f, 0.0f, static_cast<float>(m_height))};
        } else {
            at = {coordinate(static_cast<float>(m_width)), coordinate(static_cast<float>(m_height))};
        }
        session.touch(TouchPhase::Moved, at);
    }
    session.touch(m_random.uniform() < 0.9f ? TouchPhase::Ended : TouchPhase::Cancelled, at);
}

void Monkey::steps(GameSession& session, int count) {
    for (int i = 0; i < count && !session.hasEnded(); ++i) {
        const Clock::time_point before = Clock::now();
        session.step();
        // Drawing now and then, so that the drawing of everything the monkey reaches is tried too.
        if (m_report.steps % kStepsPerDrawing == 0) session.render(m_frame);
        const double seconds = std::chrono::duration<double>(Clock::now() - before).count();
        ++m_report.steps;
        if (seconds > m_report.longestStep) {
            m_report.longestStep = seconds;
            m_report.longestStepScene = runningScene(session);
        }
        if (seconds > m_options.hangSeconds) {
            ++m_report.hangs;
            std::fprintf(stderr, "soak: step %llu in %s took %.3f s\n",
                         static_cast<unsigned long long>(m_report.steps), runningScene(session).c_str(),
                         seconds);
        }
    }
}

// Anywhere in the window, with its very edges and corners more often than chance would give.
float Monkey::coordinate(float extent) {
    const float roll = m_random.uniform();
    if (roll < 0.05f) return 0.0f;
    if (roll < 0.10f) return extent;
    return m_random.uniform() * extent;
}
