#pragma once

#include "common/Layout.h"
#include "engine/core/Vec2.h"

namespace stage {
class Layer;
class Node;
}  // namespace stage

// Where a character's layer hangs: the point of the layer at `anchor` (fractions of its size) is
// placed at `position`, and the layer is scaled about it.
struct CharacterPlacement {
    OrientedPoint position;
    stage::Vec2 anchor;
    OrientedFloat scale;
};

// A full-window layer that holds a character. It keeps the landscape design size in a portrait
// window too: the character's pictures have one position for both orientations, and a layer of
// the portrait size would scale them about another centre, so that a head scaled inside its own
// layer would stand some 80 units beside the body.
stage::Layer* createCharacterLayer(stage::Node& parent, stage::Vec2 corner, float scale);
stage::Layer* createCharacterLayer(stage::Node& parent, const CharacterPlacement& placement);
