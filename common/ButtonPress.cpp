/*
 * Builds the shrink-and-return pulse of a pressed button and decides whether a tap counts, reading
 * the answer from the node itself: its running actions or its opacity.
 */
#include "common/ButtonPress.h"

#include "engine/scene/CompositeActions.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/Node.h"

std::unique_ptr<stage::Action> pressPulse() {
    return pressPulse(0.9f, 0.2f);
}

std::unique_ptr<stage::Action> pressPulse(float pressedScale, float halfSeconds, float restScale) {
    return stage::Sequence::create(stage::ScaleTo::create(halfSeconds, pressedScale),
                                   stage::ScaleTo::create(halfSeconds, restScale));
}

// While the default pulse runs on a node, that node refuses further taps for 0.4 s.
bool isPressableAt(const stage::Node& node, stage::Vec2 point, float smallestScale) {
    return node.boundingBox().containsPoint(point) && node.numberOfRunningActions() == 0 &&
           node.scaleX() > smallestScale;
}

bool isBusy(const stage::Node& guard) {
    return guard.opacity() != kIdleOpacity;
}

void markBusy(stage::Node& guard) {
    guard.setOpacity(kBusyOpacity);
}
