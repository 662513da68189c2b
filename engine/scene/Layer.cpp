/*
 * Gives a new layer the director's design size when an engine is current; without one the content
 * size keeps its default.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"

namespace stage {

std::shared_ptr<Layer> Layer::create() {
    return std::make_shared<Layer>();
}

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    if (Engine* engine = Engine::currentOrNull()) setContentSize(engine->director().designSize());
}

}  // namespace stage
