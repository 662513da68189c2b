/*
 * Makes a root node that takes the design area's size, or keeps the default size when no engine is
 * current.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"

namespace stage {

std::shared_ptr<Scene> Scene::create() {
    return std::make_shared<Scene>();
}

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    if (Engine* engine = Engine::currentOrNull()) setContentSize(engine->director().designSize());
}

}  // namespace stage
