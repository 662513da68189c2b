/*
 * Drives one GameSession either from real time or in exact steps. start() loads the script, if
 * there is one, and launches the session, so it comes before any stepping. After that advance()
 * turns elapsed seconds into steps and draws, while runFast() only steps and leaves the picture to
 * a separate draw() call. Both apply the script's due input before a step and copy the session's
 * clock to m_now after it. Pointer events pass through m_fingers, and hiding the page stops
 * advance() and input.
 */
#include "web/BrowserRunner.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/core/NumberText.h"
#include "engine/scene/DecodeAhead.h"
#include "engine/scene/Director.h"

namespace {

// Moves the audio backend, the store writer and the picture callback out of the options, so those
// are spent after this call; the sizes and paths are copied and stay readable.
GameSession::Settings sessionSettings(BrowserRunner::Options& options) {
    GameSession::Settings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.assetDir = options.assetDir;
    settings.writableDir = options.writableDir;
    settings.offline = options.offline;
    settings.audio = std::move(options.audio);
    settings.storeWriter = std::move(options.storeWriter);
    settings.offerPicture = std::move(options.offerPicture);
    return settings;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Returns the first usable time: "# until 12.5" gives 12.5. A line whose number cannot be read, is
// negative or exceeds the longest run is passed over and the search goes on.
std::optional<double> scriptUntil(const std::string& text) {
    constexpr std::string_view kUntil = "# until ";
    std::string_view rest(text);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.starts_with(kUntil)) continue;
        line.remove_prefix(kUntil.size());
        double seconds = 0.0;
        const auto [ptr, ec] = stage::readNumber(line.data(), line.data() + line.size(), seconds);
        if (ec == std::errc{} && seconds >= 0.0 && seconds <= Script::kLongestRunSeconds) return seconds;
    }
    return std::nullopt;
}

// Fast mode needs a script to give it a last frame; without one the option is ignored.
BrowserRunner::BrowserRunner(Options options)
    : m_scriptPath(options.scriptPath),
      m_fast(options.fast && !options.scriptPath.empty()),
      m_fingers({static_cast<float>(options.width), static_cast<float>(options.height)}) {
    if (options.events) m_events.sendTo(std::move(options.events));
    // From before the engine starts, so that what it says while starting up is kept.
    m_logToEvents.emplace(m_events, m_now, false);
    m_session = std::make_unique<GameSession>(sessionSettings(options));
    m_frame = stage::Image(options.width, options.height);
}

std::optional<std::string> BrowserRunner::start() {
    if (!m_scriptPath.empty()) {
        auto loaded = ScriptPlayer::load(m_scriptPath);
        if (auto* problem = std::get_if<std::string>(&loaded)) return std::move(*problem);
        m_player = std::move(std::get<ScriptPlayer>(loaded));
        const std::optional<double> until = scriptUntil(readText(m_scriptPath));
        m_lastFrame = ScriptPlayer::frameAt(until.value_or(m_player.script().endTime()));
    }
    // A fast run draws only its last frame: decoding ahead would be work for nobody.
    if (m_fast) m_session->director().decodeAhead().setPixelsPerStep(0);
    recordSessionEvents(*m_session, m_events);
    m_session->launch();
    // Comes after the launch, so a problem found here is returned with the session already
    // launched.
    if (!m_scriptPath.empty()) {
        if (std::optional<std::string> outside = m_player.touchOutsideTheWindow(m_session->director()))
            return outside;
    }
    return std::nullopt;
}

void BrowserRunner::step() {
    m_player.applyDue(*m_session);
    m_session->step();
    m_now = m_session->now();
}

int BrowserRunner::advance(double seconds) {
    if (m_hidden || hasEnded()) return 0;
    m_owed += seconds;
    // Steps are whole 1/60 s; a frame that comes a little early still takes its step, so that a
    // 60 Hz display steps once a frame however its timestamps jitter.
    constexpr double kEarly = GameSession::kStep * 0.25;
    int steps = 0;
    // With steps of 16.67 ms the margin is 4.17 ms: a 13 ms frame still steps and leaves m_owed at
    // -3.67 ms, which later frames have to make up, so the early step does not speed the game up
    // over time.
    while (m_owed + kEarly >= GameSession::kStep && steps < kMostStepsPerFrame && !hasEnded()) {
        step();
        m_owed -= GameSession::kStep;
        ++steps;
    }
    // After a 100 ms stall four steps run and the remaining 33 ms are discarded.
    if (steps == kMostStepsPerFrame) m_owed = 0.0;
    if (steps > 0) draw();
    return steps;
}

bool BrowserRunner::runFast(int steps) {
    for (int i = 0; i < steps && !m_finished; ++i) {
        // Comes before the end check, so input due at the last frame still reaches the session.
        m_player.applyDue(*m_session);
        if (m_session->frames() >= m_lastFrame || hasEnded()) {
            m_finished = true;
            break;
        }
        m_session->step();
        m_now = m_session->now();
    }
    return m_finished;
}

void BrowserRunner::pointer(PointerPhase phase, int pointer, stage::Vec2 framePoint) {
    if (m_hidden) return;
    std::optional<FingerChooser::Touch> touch;
    switch (phase) {
        case PointerPhase::Down:
            touch = m_fingers.down(pointer, framePoint);
            break;
        case PointerPhase::Move:
            touch = m_fingers.move(pointer, framePoint);
            break;
        case PointerPhase::Up:
            touch = m_fingers.up(pointer, framePoint);
            break;
        case PointerPhase::Cancel:
            touch = m_fingers.cancel(pointer, framePoint);
            break;
    }
    if (touch) m_session->touch(touch->phase, touch->point);
}

void BrowserRunner::backKey(bool pressed) {
    if (!m_hidden) m_session->backKey(pressed);
}

void BrowserRunner::pageHidden(bool hidden) {
    if (hidden == m_hidden) return;
    m_hidden = hidden;
    if (hidden) {
        // A finger still down when the page comes back is unknown by then; its moves and lift give
        // no touch until it presses again.
        m_fingers.forget();
        m_session->enterBackground();
    } else {
        m_owed = 0.0;
        m_session->enterForeground();
    }
}

void BrowserRunner::draw() {
    m_session->render(m_frame);
}
