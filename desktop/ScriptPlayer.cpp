#include "desktop/ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "desktop/GameSession.h"
#include "desktop/Preflight.h"
#include "engine/scene/Director.h"

namespace {

// Times are given in decimal seconds, which cannot hold most frames' moments exactly (1/60 s is
// 0.0166667 to the seven places a recorded script writes): a moment within a hundred-thousandth
// of a frame (0.17 us) of a frame belongs to it.
constexpr double kFrameTolerance = 1e-5;
// A touch on the window's very edge, up to the rounding of the design-to-pixel mapping, is in it.
constexpr float kPixelTolerance = 1e-3f;

bool isInFrame(stage::Vec2 pixel, stage::Size frame) {
    return pixel.x >= -kPixelTolerance && pixel.x <= frame.width + kPixelTolerance &&
           pixel.y >= -kPixelTolerance && pixel.y <= frame.height + kPixelTolerance;
}

std::string formatNumber(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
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

std::variant<ScriptPlayer, std::string> ScriptPlayer::load(const std::string& path) {
    if (std::optional<std::string> problem = scriptFileProblem(path)) return *problem;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) return "cannot read the script " + path;
    auto parsed = Script::parse(text.str());
    ScriptPlayer player(path, {});
    if (const auto* error = std::get_if<ScriptError>(&parsed)) return player.lineProblem(*error);
    player.m_script = std::move(std::get<Script>(parsed));
    return player;
}

std::uint64_t ScriptPlayer::frameAt(double seconds) {
    if (!(seconds > 0.0)) return 0;
    // Times are refused past the longest run before they get here; the bound also keeps the
    // conversion below within the integer's range whatever it is given.
    const double bounded = std::min(seconds, Script::kLongestRunSeconds);
    return static_cast<std::uint64_t>(std::ceil(bounded / GameSession::kStep - kFrameTolerance));
}

std::string ScriptPlayer::lineProblem(const ScriptError& error) const {
    return m_path + ":" + std::to_string(error.line) + ": " + error.message;
}

std::optional<std::string> ScriptPlayer::touchOutsideTheWindow(const stage::Director& director) const {
    const stage::Size frame = director.frameSize();
    for (const ScriptEvent& event : m_script.events()) {
        if (!event.isTouch() || isInFrame(director.convertToUI(event.point), frame)) continue;
        const stage::Vec2 lowerLeft = director.convertToGL({0.0f, frame.height});
        const stage::Vec2 upperRight = director.convertToGL({frame.width, 0.0f});
        return lineProblem(
            {event.line, "(" + formatNumber(event.point.x) + ", " + formatNumber(event.point.y) +
                             ") is outside the window: design units from (" + formatNumber(lowerLeft.x) +
                             ", " + formatNumber(lowerLeft.y) + ") to (" + formatNumber(upperRight.x) + ", " +
                             formatNumber(upperRight.y) + ")"});
    }
    return std::nullopt;
}

void ScriptPlayer::applyDue(GameSession& session) {
    const auto& events = m_script.events();
    while (m_next < events.size() && frameAt(events[m_next].time) <= session.frames()) {
        apply(session, events[m_next++]);
    }
}

void ScriptPlayer::apply(GameSession& session, const ScriptEvent& event) {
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
