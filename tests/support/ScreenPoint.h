#pragma once

#include "engine/core/Vec2.h"
#include "engine/harness/HeadlessEngine.h"

namespace stage {
class Node;
}

// A point of `layer` as a finger touches it, in design coordinates, kept inside the window.
[[nodiscard]] stage::Vec2 screenPointOf(stage::HeadlessEngine& headless, const stage::Node& layer,
                                        stage::Vec2 layerPoint);
