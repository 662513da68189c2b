#pragma once

#include <memory>

namespace stage {
class Scene;
}

// Level numbers: the key of the game's navigation. The activities count up from the first; the
// menus' level table knows how many there are.
inline constexpr int kMainScreenLevel = 0;
inline constexpr int kLevelScreenLevel = 20;
inline constexpr int kFirstActivityLevel = 1;

// Every change of level goes through the loading screen, and Next follows the chain of levels.
// The menus own both, the loading screen and the level table, and install them at launch, so
// that the activities can leave for another level without depending on the menus.
using LoadingSceneFactory = std::shared_ptr<stage::Scene> (*)(int level, bool adRequest);
struct LevelChain {
    LoadingSceneFactory loadingScene = nullptr;
    // The activity after which Next leads back to the first; until a chain is installed, Next
    // only counts up.
    int lastLevel = kMainScreenLevel;
};
void installLevelChain(const LevelChain& chain);

// The level Next leads to from `level`: the following one, and the first after the last.
[[nodiscard]] int levelAfter(int level);

// The loading screen that leads to `level`; it asks for ads when `adRequest` is set and the
// device is online. Null (and one log line) before a factory is installed.
[[nodiscard]] std::shared_ptr<stage::Scene> createLoadingScene(int level, bool adRequest);

// Replaces the running scene, through the usual 1 s fade, by the loading screen for `level`.
void changeLevel(int level, bool adRequest);

// The fade of every change of scene, in seconds.
inline constexpr float kSceneFadeSeconds = 1.0f;
