#pragma once

#include <span>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

// A way for the finger to take a tool from `from` to `to` (layer points) on which the tool's
// hit brush touches `target` before any of `others`: a tool that works on the first target it
// touches must not touch another one on its way, however densely the screen reports the finger.
// `brush` is the hit brush's bounding box while the finger is at the layer's origin; every stop
// lies in `reachable`. Returns the stops after `from`, the last of them `to`: straight there
// when nothing is in the way, else by one stop found around the target. Empty when there is no
// such way.
[[nodiscard]] std::vector<stage::Vec2> clearWay(stage::Vec2 from, stage::Vec2 to, const stage::Rect& brush,
                                                const stage::Rect& target,
                                                std::span<const stage::Rect> others,
                                                const stage::Rect& reachable);
