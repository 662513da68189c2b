#include "common/LevelProgress.h"

#include <string>

#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Engine.h"

namespace {

std::string keyOf(int level) {
    return "LevelDone" + std::to_string(level);
}

}  // namespace

void markLevelDone(int level) {
    stage::KeyValueStore& store = stage::engine().store();
    // Written once: finishing a level again changes nothing on the disk.
    if (store.getBoolForKey(keyOf(level), false)) return;
    store.setBoolForKey(keyOf(level), true);
    store.flush();
}

bool isLevelDone(int level) {
    return stage::engine().store().getBoolForKey(keyOf(level), false);
}
