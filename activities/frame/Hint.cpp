/*
 * Builds the point path of a hint and converts between node space and the screen. A drag begins
 * with startDrag, which wipes the previous hint, and grows through add; a hold time must be set
 * after that. The free functions place nodes on the screen and tell whether a finger could hit
 * them.
 */
#include "activities/frame/Hint.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

using stage::Vec2;

void Hint::clear() {
    kind = Kind::None;
    count = 0;
    holdSeconds = 0.0f;
}

void Hint::tap(Vec2 at) {
    clear();
    kind = Kind::Tap;
    points[0] = at;
    count = 1;
}

void Hint::startDrag(Vec2 from) {
    clear();
    kind = Kind::Drag;
    points[0] = from;
    count = 1;
}

bool Hint::add(Vec2 point) {
    if (count >= kMaxPoints) return false;
    points[static_cast<std::size_t>(count)] = point;
    ++count;
    return true;
}

float Hint::length() const {
    float total = 0.0f;
    // Fewer than two points give a length of 0.
    for (int i = 1; i < count; ++i) {
        total += points[static_cast<std::size_t>(i)].distance(points[static_cast<std::size_t>(i) - 1]);
    }
    return total;
}

Vec2 screenPointOf(const stage::Node& layer, Vec2 layerPoint) {
    const Vec2 world = layer.convertToWorldSpace(layerPoint);
    const stage::Size screen = stage::engine().director().designSize();
    return {std::clamp(world.x, 0.0f, screen.width), std::clamp(world.y, 0.0f, screen.height)};
}

Vec2 screenCentreOf(const stage::Node& node) {
    const stage::Rect box = node.boundingBox();
    const Vec2 centre{box.midX(), box.midY()};
    // The box is in the parent's space, so the parent converts it; a node without one is taken as
    // already in world space.
    const stage::Node* parent = node.parent();
    return parent != nullptr ? parent->convertToWorldSpace(centre) : centre;
}

bool isOnScreen(const stage::Node& node) {
    // A hidden ancestor hides the node too, so the whole chain is checked.
    for (const stage::Node* n = &node; n != nullptr; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    // This also rejects a sprite scaled to 0, which is how a panel is hidden while its copy is in
    // use.
    if (node.boundingBox().isEmpty()) return false;
    const Vec2 at = screenCentreOf(node);
    const stage::Size screen = stage::engine().director().designSize();
    return at.x >= 0.0f && at.y >= 0.0f && at.x <= screen.width && at.y <= screen.height;
}

bool tapOn(Hint& hint, const stage::Node& node) {
    if (!isOnScreen(node)) return false;
    hint.tap(screenCentreOf(node));
    return true;
}
