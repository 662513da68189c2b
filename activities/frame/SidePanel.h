#pragma once

#include "engine/core/Vec2.h"

namespace stage {
class Node;
class Sprite;
}  // namespace stage

// Which screen edge a side panel stands against.
enum class PanelSide { Left, Right };

// The tall panel behind a column of tools or items: two halves of "SidePanel.png", one of them
// mirrored, meeting at `axis` and shown at 80 %. Returns the half placed at the axis; the other
// is its child.
stage::Sprite* createSidePanel(stage::Node* parent, stage::Vec2 axis, int z, PanelSide side);
