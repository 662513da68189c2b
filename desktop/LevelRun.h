#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/GameSession.h"
#include "desktop/Script.h"
#include "desktop/TemporaryFolder.h"
#include "engine/core/Vec2.h"

class ActivityFrame;
class ScriptPlayer;
struct Gesture;
namespace stage {
class Node;
}

// One run of the game, headless and offline, played as the driver plays a script: every input
// takes effect between two steps of exactly 1/60 s, and every input that reaches the game is
// written down as a script event stamped with its frame, with its point as the script's two
// decimals hold it. The script so far therefore replays as the same run in
// `velvetlantern --headless --offline` with the same window and seed.
class LevelRun {
public:
    LevelRun(const std::string& assetDir, int width, int height, std::uint64_t seed);

    // From launch through the title's Play and the level screen's arrows to the card of `level`,
    // as a player's finger goes; true once the scene the level opens runs.
    bool openLevel(int level);
    // Plays a script's events as the driver does, each in its frame, and steps on to `frame`.
    void replay(ScriptPlayer& player, std::uint64_t frame);

    void play(const Gesture& gesture);
    // One input now. A move, lift or cancel with no finger down goes nowhere, as on a phone, and
    // is not written down; going to the background lifts the finger.
    void send(ScriptEvent::Kind kind, stage::Vec2 point = {});
    void steps(int count);
    // A finger still down comes up where it is, as a child's does before she waits for the hand.
    void liftFinger();

    [[nodiscard]] GameSession& session() { return m_session; }
    [[nodiscard]] std::uint64_t frame() const { return m_session.frames(); }
    [[nodiscard]] double seconds() const { return m_session.now(); }
    [[nodiscard]] const std::vector<ScriptEvent>& script() const { return m_script; }
    [[nodiscard]] std::uint64_t seed() const { return m_seed; }
    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }

    // The type of the running scene's layer; empty for none.
    [[nodiscard]] std::string_view runningType();
    // The running activity; null between scenes and on the menus.
    [[nodiscard]] ActivityFrame* activity();
    // A point of the window in pixels (origin top-left) in design units.
    [[nodiscard]] stage::Vec2 designPoint(stage::Vec2 framePoint);

private:
    [[nodiscard]] stage::Node* runningLayer();
    // Steps until a layer of this type runs, for at most a few seconds; true if it came.
    bool waitFor(std::string_view type);
    void tap(stage::Vec2 designPoint);
    // The point as a script line holds it, inside the window.
    [[nodiscard]] stage::Vec2 asWritten(stage::Vec2 point);

    std::optional<TemporaryFolder> m_writable;
    GameSession m_session;
    std::uint64_t m_seed;
    int m_width;
    int m_height;
    std::vector<ScriptEvent> m_script;
    bool m_fingerDown = false;
    stage::Vec2 m_fingerAt;
};
