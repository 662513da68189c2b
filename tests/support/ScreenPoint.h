#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/harness/HeadlessEngine.h"

namespace stage {
class Node;
}

// Where a point of a scene's layer shows on the screen, in design (touch) coordinates, kept
// inside the window so that a driver's finger never leaves it: the layer may be squeezed on a
// phone or fitted into a portrait window.
[[nodiscard]] stage::Vec2 screenPointOf(stage::HeadlessEngine& headless, const stage::Node& layer,
                                        stage::Vec2 layerPoint);

// The part of a scene's layer that shows in the window, in the layer's coordinates, less a
// margin of `margin` window units all round.
[[nodiscard]] stage::Rect reachableOf(stage::HeadlessEngine& headless, const stage::Node& layer,
                                      float margin = 10.0f);
