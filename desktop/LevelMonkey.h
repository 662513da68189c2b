#pragma once

#include <cstdint>

#include "desktop/Gesture.h"
#include "engine/core/Random.h"
#include "engine/core/Vec2.h"

class LevelRun;
struct LevelEntry;

// A seeded player for the inside of one level. It does what the soak's monkey does anywhere (taps
// and drags up to the window's very edges, a second finger while one is down, lifts and moves
// with no finger down, cancelled touches, the back key, trips to the background, short and long
// waits), taps the side panel's page arrows far more often than chance would, and now and then
// does what the hint hand would show, whole or stopped part-way with a shaky finger, so that its
// prefixes reach every stage of a level, not only its start. It never touches what leaves the
// level: Menu, Retry, and Next in the level's last scene.
class LevelMonkey {
public:
    explicit LevelMonkey(std::uint64_t seed);

    // A number from one to `longest`: how many gestures a prefix has.
    [[nodiscard]] int prefixLength(int longest) { return m_random.uniformInt(1, longest); }
    // The next `gestures` it gives are the hand's actions, whole and steady.
    void leadWith(int gestures) { m_leading = gestures; }
    [[nodiscard]] int leading() const { return m_leading; }
    // The next thing to do in `run`, which plays `level`, as it stands now.
    [[nodiscard]] Gesture next(LevelRun& run, const LevelEntry& level);

private:
    // Anything but the hand's action.
    [[nodiscard]] Gesture strayGesture(LevelRun& run, const LevelEntry& level);
    [[nodiscard]] Gesture tap(LevelRun& run, const LevelEntry& level);
    [[nodiscard]] Gesture drag(LevelRun& run, const LevelEntry& level);
    [[nodiscard]] Gesture secondTouch(LevelRun& run, const LevelEntry& level);
    [[nodiscard]] Gesture loneTouch(LevelRun& run);
    [[nodiscard]] Gesture pageArrow(LevelRun& run, const LevelEntry& level);
    [[nodiscard]] Gesture handsAction(LevelRun& run, const LevelEntry& level);
    [[nodiscard]] Gesture wait(int frames);

    // Anywhere in the window, in pixels, with its very edges more often than chance would give.
    [[nodiscard]] stage::Vec2 anywhere(const LevelRun& run);
    // A point in design units to put a finger down at, away from what leaves the level.
    [[nodiscard]] stage::Vec2 downPoint(LevelRun& run, const LevelEntry& level);
    [[nodiscard]] float coordinate(float extent);

    stage::Random m_random;
    // How often it does what the hand would show, and how often it does that whole.
    float m_handShare;
    float m_wholeShare;
    int m_leading = 0;
    bool m_strayNext = false;
};

// A finger coming down at `point` would leave the level: on Menu, on Retry once it shows, or on
// Next once it shows in the level's last scene.
[[nodiscard]] bool leavesTheLevel(LevelRun& run, const LevelEntry& level, stage::Vec2 point);
