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

    int level;
    // The class name of the scene the router builds.
    std::string_view scene;
    // What the level is, in a few words.
    std::string_view title;
    // Null while the level has no scene yet: its loading screen then stays on show.
    SceneFactory create;
    // The scene this one replaces itself with without the loading screen; empty for none.
    std::string_view handsOverTo;
};

// Every level number that opens a scene, in number order: the title screen, the eighteen
// activities and the level screen.
[[nodiscard]] std::span<const LevelEntry> levelTable();
// The row of `level`; null for a number that opens nothing (19, above 20, negative).
[[nodiscard]] const LevelEntry* findLevel(int level);
// The scene `level` opens, built afresh; null for a number (or a level) without one.
[[nodiscard]] std::shared_ptr<stage::Scene> createSceneForLevel(int level);
