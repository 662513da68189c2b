#pragma once

#include <memory>

namespace stage {
class Scene;
}

// The scene a level number opens: 0 the title screen, 20 the level screen, 1 to 18 the
// activities. Nothing for a number that names no scene.
[[nodiscard]] std::shared_ptr<stage::Scene> createSceneForLevel(int level);
