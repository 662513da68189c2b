/*
 * Converts between a layer's coordinates and the window's, both ways, through the layer's own
 * transform, so that scaling or shifting of the layer is accounted for.
 */
#include "tests/support/ScreenPoint.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

stage::Vec2 screenPointOf(stage::HeadlessEngine& headless, const stage::Node& layer, stage::Vec2 layerPoint) {
    const stage::Vec2 world = layer.convertToWorldSpace(layerPoint);
    const stage::Size design = headless.director().designSize();
    return {std::clamp(world.x, 0.0f, design.width), std::clamp(world.y, 0.0f, design.height)};
}

stage::Rect reachableOf(stage::HeadlessEngine& headless, const stage::Node& layer, float margin) {
    const stage::Size design = headless.director().designSize();
    // With a 1024 by 768 design and a margin of 10, the corners converted are (10, 10) and (1014,
    // 758).
    const stage::Vec2 low = layer.convertToNodeSpace({margin, margin});
    const stage::Vec2 high = layer.convertToNodeSpace({design.width - margin, design.height - margin});
    return {low, {high.x - low.x, high.y - low.y}};
}
