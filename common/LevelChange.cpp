/*
 * Keeps one factory pointer for the loading screen and sends level changes through it.
 */
#include "common/LevelChange.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace {

LoadingSceneFactory g_loadingScene = nullptr;

}  // namespace

void installLoadingScene(LoadingSceneFactory factory) {
    g_loadingScene = factory;
}

std::shared_ptr<stage::Scene> createLoadingScene(int level, bool adRequest) {
    if (g_loadingScene == nullptr) {
        stage::logLine("game", "no loading screen is installed: the level cannot change");
        return nullptr;
    }
    return g_loadingScene(level, adRequest);
}

void changeLevel(int level, bool adRequest) {
    // With no factory installed the scene is null and the running one stays; createLoadingScene()
    // has already logged the reason.
    if (auto scene = createLoadingScene(level, adRequest)) {
        stage::engine().director().replaceScene(std::move(scene), kSceneFadeSeconds);
    }
}
