#pragma once

#include <memory>

namespace stage {
class Scene;
}

// Level numbers: the key of the game's navigation. 1 to 18 are the activities.
inline constexpr int kMainScreenLevel = 0;
inline constexpr int kLevelScreenLevel = 20;
inline constexpr int kFirstActivityLevel = 1;
inline constexpr int kLastActivityLevel = 18;

// Every change of level goes through the loading screen. The menus own it and install its
// factory at launch, so that the activities can leave for another level without depending on
// the menus.
using LoadingSceneFactory = std::shared_ptr<stage::Scene> (*)(int level, bool adRequest);
void installLoadingScene(LoadingSceneFactory factory);

// The loading screen that leads to `level`; it asks for ads when `adRequest` is set and the
// device is online. Null (and one log line) before a factory is installed.
[[nodiscard]] std::shared_ptr<stage::Scene> createLoadingScene(int level, bool adRequest);

// Replaces the running scene, through the usual 1 s fade, by the loading screen for `level`.
void changeLevel(int level, bool adRequest);

// The fade of every change of scene, in seconds.
inline constexpr float kSceneFadeSeconds = 1.0f;
