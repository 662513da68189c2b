#pragma once

#include <memory>
#include <span>
#include <string_view>

namespace stage {
class Scene;
}

// One row of the level table: the scene a level number opens and the scenes that scene hands
// over to by itself (a soak to its pedicure, a paste to its application).
struct LevelEntry {
    using SceneFactory = std::shared_ptr<stage::Scene> (*)();

    int level = 0;
    // The class name of the scene the router builds.
    std::string_view scene = {};
    // What the level is, in a few words.
    std::string_view title = {};
    // Null while the level has no scene yet: its loading screen then stays on show.
    SceneFactory create = nullptr;
    // The scene this one replaces itself with without the loading screen; empty for none.
    std::string_view handsOverTo = {};
};

// The game's one register of levels: every level number that opens a scene, in number order,
// the title screen first, then the activities in the order Next follows them, the level screen
// last. A new level is one row of it (and its scene and pack entries); everything else that
// counts levels reads it.
[[nodiscard]] std::span<const LevelEntry> levelTable();
// The activities alone, numbered from kFirstActivityLevel without a gap: the level screen shows
// one card for each.
[[nodiscard]] std::span<const LevelEntry> activityLevels();
// The last activity, after which Next leads back to the first.
[[nodiscard]] int lastActivityLevel();
// The row of `level`; null for a number that opens nothing (between the last activity and the
// level screen, above the level screen, negative).
[[nodiscard]] const LevelEntry* findLevel(int level);
// The scene `level` opens, built afresh; null for a number (or a level) without one.
[[nodiscard]] std::shared_ptr<stage::Scene> createSceneForLevel(int level);
