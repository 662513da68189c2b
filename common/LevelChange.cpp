/*
 * Keeps one installed chain for the whole program and answers from it which level follows and
 * which scene leads there. Without a factory, a change of level leaves the running scene in place.
 */
#include "common/LevelChange.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace {

LevelChain g_chain;

}  // namespace

void installLevelChain(const LevelChain& chain) {
    g_chain = chain;
}

int levelAfter(int level) {
    // Before a chain is installed lastLevel is 0, and from level 0 both branches give 1.
    return level == g_chain.lastLevel ? kFirstActivityLevel : level + 1;
}

std::shared_ptr<stage::Scene> createLoadingScene(int level, bool adRequest) {
    if (g_chain.loadingScene == nullptr) {
        stage::logLine("game", "no loading screen is installed: the level cannot change");
        return nullptr;
    }
    return g_chain.loadingScene(level, adRequest);
}

void changeLevel(int level, bool adRequest) {
    if (auto scene = createLoadingScene(level, adRequest)) {
        stage::engine().director().replaceScene(std::move(scene), kSceneFadeSeconds);
    }
}
