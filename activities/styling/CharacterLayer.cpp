/*
 * Creates the layer a character hangs in and hands its ownership to the parent; the returned
 * pointer is only for access.
 */
#include "activities/styling/CharacterLayer.h"

#include "engine/scene/Layer.h"

namespace {

const stage::Size kLandscapeDesign{1024, 768};

}  // namespace

stage::Layer* createCharacterLayer(stage::Node& parent, stage::Vec2 corner, float scale) {
    auto layer = stage::Layer::create();
    layer->setContentSize(kLandscapeDesign);
    layer->setPosition(corner);
    layer->setScale(scale);
    // Fetched before the move, which leaves the smart pointer empty.
    stage::Layer* raw = layer.get();
    parent.addChild(std::move(layer));
    return raw;
}

stage::Layer* createCharacterLayer(stage::Node& parent, const CharacterPlacement& placement) {
    stage::Layer* layer = createCharacterLayer(parent, placement.position, placement.scale);
    // Without this the layer's corner, not its anchor point, would be put at the position.
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint(placement.anchor);
    return layer;
}
