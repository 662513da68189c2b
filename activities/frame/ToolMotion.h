#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Vec2.h"

namespace stage {
class ActionInterval;
class Node;
}  // namespace stage

// The moves that tools and panels make in every activity with dragged tools.

// A move to `to` in `seconds` with a back-out easing: the flight of a tool to its panel.
[[nodiscard]] std::unique_ptr<stage::ActionInterval> backOutMove(float seconds, stage::Vec2 to);

// A property set once after a delay. A later call for the same property of the same node
// replaces a pending one, so that the last word wins.
void scaleLater(stage::Node* node, float delay, float scale);
void opacityLater(stage::Node* node, float delay, std::uint8_t opacity);
// Calls off a pending scaleLater of the node.
void cancelScaleLater(stage::Node* node);
