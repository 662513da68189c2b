/*
 * Builds a panel from two mirrored halves, the second a child of the first, so that moving or
 * scaling the returned sprite carries both.
 */
#include "activities/frame/SidePanel.h"

#include "common/SceneHelpers.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kPanelScale = 0.8f;

}  // namespace

stage::Sprite* createSidePanel(stage::Node* parent, stage::Vec2 axis, int z, PanelSide side) {
    const bool left = side == PanelSide::Left;
    stage::Sprite* panel =
        createSprite(parent, "SidePanel.png", axis, static_cast<unsigned>(z), kPanelScale, kPanelScale);
    panel->setAnchorPoint({left ? 0.0f : 1.0f, 0.5f});
    panel->setFlippedX(left);
    const stage::Size size = panel->contentSize();
    // The other half hangs from the edge at the axis, outwards from it.
    stage::Sprite* other =
        createSprite(panel, "SidePanel.png", {left ? 0.0f : size.width, size.height * 0.5f}, 0, 1, 1);
    // Its scale of 1 is relative to the parent half, so it also appears at 0.8.
    other->setAnchorPoint({left ? 1.0f : 0.0f, 0.5f});
    other->setFlippedX(!left);
    return panel;
}
