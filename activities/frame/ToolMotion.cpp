/*
 * Builds an eased move, and sets a node's scale or opacity after a delay through the node's own
 * scheduler, under one key per property.
 */
#include "activities/frame/ToolMotion.h"

#include "engine/scene/EaseActions.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/Node.h"

std::unique_ptr<stage::ActionInterval> backOutMove(float seconds, stage::Vec2 to) {
    return stage::EaseBackOut::create(stage::MoveTo::create(seconds, to));
}

namespace {
// Shared by scaleLater and cancelScaleLater: with differing keys a cancel would miss the pending
// call.
constexpr const char* kScaleKey = "scale";
}  // namespace

void scaleLater(stage::Node* node, float delay, float scale) {
    node->scheduleOnce([node, scale] { node->setScale(scale); }, delay, kScaleKey);
}

void cancelScaleLater(stage::Node* node) {
    node->unschedule(kScaleKey);
}

void opacityLater(stage::Node* node, float delay, std::uint8_t opacity) {
    node->scheduleOnce([node, opacity] { node->setOpacity(opacity); }, delay, "opacity");
}
