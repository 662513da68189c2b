#include "common/LayoutTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include "engine/core/AffineTransform.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

using stage::Rect;
using stage::Vec2;

namespace {

// Half a unit either way is rounding, not a fault.
constexpr float kSlack = 0.5f;
// Feet this close rest on one line.
constexpr float kGroundTolerance = 4.0f;
// The top bar keeps to the top quarter of the screen.
constexpr float kTopBand = 0.25f;

// A picture counts while it shows: it and everything that carries it are visible, it is not fully
// clear and not squeezed to nothing.
bool isShown(const stage::Node& node) {
    if (node.opacity() == 0) return false;
    for (const stage::Node* n = &node; n != nullptr; n = n->parent()) {
        if (!n->isVisible() || n->scaleX() == 0.0f || n->scaleY() == 0.0f) return false;
    }
    return true;
}

// It and what carries it run nothing that will still move it; endless loops (a fish swimming, a
// button pulsing) are its way of resting.
bool isAtRest(const stage::Node& node) {
    for (const stage::Node* n = &node; n != nullptr; n = n->parent()) {
        if (n->numberOfEndingActions() > 0) return false;
    }
    return true;
}

std::string nameOf(const stage::Node& node) {
    if (const auto* sprite = dynamic_cast<const stage::Sprite*>(&node); sprite != nullptr) {
        if (!sprite->fileName().empty()) return sprite->fileName();
    }
    if (const auto* particles = dynamic_cast<const stage::ParticleSystem*>(&node); particles != nullptr) {
        if (!particles->fileName().empty()) return particles->fileName();
    }
    return std::string(node.typeName());
}

// The picture's place in the world with its own turn squared to the nearest quarter: a button
// that rocks or a sign that wobbles is measured as it stands at rest, an arrow turned to point
// up as it is turned.
stage::AffineTransform squaredToWorld(const stage::Node& node) {
    const float quarters = std::round(node.rotation() / 90.0f);
    const float radians = -quarters * std::numbers::pi_v<float> * 0.5f;
    const float cosR = std::round(std::cos(radians));
    const float sinR = std::round(std::sin(radians));
    const stage::Size size = node.contentSize();
    const Vec2 anchor{node.anchorPoint().x * size.width, node.anchorPoint().y * size.height};
    stage::AffineTransform own{
        cosR * node.scaleX(), sinR * node.scaleX(), -sinR * node.scaleY(), cosR * node.scaleY(), 0.0f, 0.0f};
    const Vec2 pivot = node.isIgnoreAnchorPointForPosition() ? node.position() + anchor : node.position();
    const Vec2 turnedAnchor = own.apply(anchor);
    own.tx = pivot.x - turnedAnchor.x;
    own.ty = pivot.y - turnedAnchor.y;
    return node.parent() != nullptr ? node.parent()->nodeToWorldTransform().after(own) : own;
}

Rect worldBox(const stage::Node& node) {
    const stage::Size size = node.contentSize();
    return squaredToWorld(node).applyToRect(Rect{0, 0, size.width, size.height});
}

Rect worldArea(const PictureArea& area) {
    const Rect part = area.part.isEmpty() ? Rect{{0, 0}, area.picture->contentSize()} : area.part;
    return squaredToWorld(*area.picture).applyToRect(part);
}

std::string describe(const Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)-(%.0f, %.0f)", static_cast<double>(r.minX()),
                  static_cast<double>(r.minY()), static_cast<double>(r.maxX()),
                  static_cast<double>(r.maxY()));
    return text;
}

bool holds(const Rect& outer, const Rect& inner) {
    return inner.minX() >= outer.minX() - kSlack && inner.maxX() <= outer.maxX() + kSlack &&
           inner.minY() >= outer.minY() - kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

// The point in the oval drawn inside `box`, as a multiple of its radii: 1 on its edge.
float ovalReach(const Rect& box, Vec2 p) {
    const float rx = std::max(box.size.width * 0.5f, kSlack);
    const float ry = std::max(box.size.height * 0.5f, kSlack);
    const float dx = (p.x - box.midX()) / rx;
    const float dy = (p.y - box.midY()) / ry;
    return std::sqrt(dx * dx + dy * dy);
}

bool areaHolds(const Rect& area, bool oval, const Rect& inner) {
    if (!oval) return holds(area, inner);
    const Vec2 corners[] = {{inner.minX(), inner.minY()},
                            {inner.maxX(), inner.minY()},
                            {inner.minX(), inner.maxY()},
                            {inner.maxX(), inner.maxY()}};
    return std::all_of(std::begin(corners), std::end(corners), [&](Vec2 p) {
        const float slack = kSlack / std::max(std::min(area.size.width, area.size.height) * 0.5f, 1.0f);
        return ovalReach(area, p) <= 1.0f + slack;
    });
}

bool areaOverlaps(const Rect& area, bool oval, const Rect& other) {
    const float overlapW = std::min(area.maxX(), other.maxX()) - std::max(area.minX(), other.minX());
    const float overlapH = std::min(area.maxY(), other.maxY()) - std::max(area.minY(), other.minY());
    if (overlapW <= kSlack || overlapH <= kSlack) return false;
    if (!oval) return true;
    // The point of `other` nearest the oval's centre, in the oval's own proportions.
    const Vec2 nearest{std::clamp(area.midX(), other.minX(), other.maxX()),
                       std::clamp(area.midY(), other.minY(), other.maxY())};
    return ovalReach(area, nearest) < 1.0f;
}

// What a mover occupies: its box, or the point it stands at when it has no size (a particle
// emitter).
Rect occupied(const stage::Node& node) {
    const Rect box = worldBox(node);
    if (!box.isEmpty()) return box;
    const Vec2 at =
        node.parent() != nullptr ? node.parent()->convertToWorldSpace(node.position()) : node.position();
    return {at.x, at.y, 0, 0};
}

void checkTopBar(const LayoutTable& table, const Rect& screen, std::vector<std::string>& faults) {
    for (const stage::Node* button : table.topBar) {
        if (button == nullptr || !isShown(*button) || !isAtRest(*button)) continue;
        const Rect box = worldBox(*button);
        if (box.midY() < screen.maxY() - screen.size.height * kTopBand) {
            faults.push_back("top bar: " + nameOf(*button) + " at " + describe(box) +
                             " stands below the top quarter of the screen");
        }
        for (const PictureArea& face : table.faces) {
            if (face.picture == nullptr || !isShown(*face.picture)) continue;
            const Rect area = worldArea(face);
            if (areaOverlaps(area, face.oval, box)) {
                faults.push_back("top bar: " + nameOf(*button) + " at " + describe(box) +
                                 " covers the face " + nameOf(*face.picture) + " at " + describe(area));
            }
        }
    }
}

// A picture waiting out of view (a tool not yet offered, or gone once used) is not there to be
// touched; one that the screen's edge cuts is.
void checkTouched(const LayoutTable& table, const Rect& screen, std::vector<std::string>& faults) {
    for (const stage::Node* picture : table.touched) {
        if (picture == nullptr || !isShown(*picture) || !isAtRest(*picture)) continue;
        const Rect box = worldBox(*picture);
        if (box.intersectsRect(screen) && !holds(screen, box)) {
            faults.push_back("on screen: " + nameOf(*picture) + " at " + describe(box) +
                             " is not wholly on the " + describe(screen) + " screen");
        }
    }
}

void checkGround(const LayoutTable& table, std::vector<std::string>& faults) {
    std::optional<float> lowest;
    std::optional<float> highest;
    std::vector<const stage::Node*> counted;
    for (const stage::Node* character : table.standing) {
        if (character == nullptr || !isShown(*character) || !isAtRest(*character)) continue;
        const Rect box = worldBox(*character);
        lowest = std::min(lowest.value_or(box.minY()), box.minY());
        highest = std::max(highest.value_or(box.minY()), box.minY());
        counted.push_back(character);
        if (table.ground.picture != nullptr && isShown(*table.ground.picture)) {
            const Rect ground = worldArea(table.ground);
            const Rect feet{box.midX(), box.minY(), 0, 0};
            if (!areaHolds(ground, table.ground.oval, feet)) {
                faults.push_back("ground: the feet of " + nameOf(*character) + " at " + describe(feet) +
                                 " are not on the ground " + describe(ground));
            }
        }
    }
    if (counted.size() > 1 && *highest - *lowest > kGroundTolerance) {
        char text[64];
        std::snprintf(text, sizeof text, "%.0f units", static_cast<double>(*highest - *lowest));
        std::string who;
        for (const stage::Node* character : counted) who += (who.empty() ? "" : ", ") + nameOf(*character);
        faults.push_back("ground: the feet of " + who + " are " + text + " apart in height");
    }
}

void checkContainers(const LayoutTable& table, std::vector<std::string>& faults) {
    for (const Container& container : table.containers) {
        if (container.area.picture == nullptr || !isShown(*container.area.picture)) continue;
        const Rect area = worldArea(container.area);
        for (const stage::Node* mover : container.movers) {
            if (mover == nullptr || !isShown(*mover)) continue;
            if (container.atRest && !isAtRest(*mover)) continue;
            const Rect box = occupied(*mover);
            if (!areaHolds(area, container.area.oval, box)) {
                faults.push_back("inside: " + nameOf(*mover) + " at " + describe(box) + " leaves " +
                                 nameOf(*container.area.picture) + " at " + describe(area));
            }
        }
    }
}

}  // namespace

std::vector<std::string> layoutFaults(const LayoutTable& table, const Rect& screen) {
    std::vector<std::string> faults;
    checkTopBar(table, screen, faults);
    checkTouched(table, screen, faults);
    checkGround(table, faults);
    checkContainers(table, faults);
    return faults;
}
