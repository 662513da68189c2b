#pragma once

#include <array>
#include <span>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace stage {
class Node;
}

// The next useful action of a level, as the hint hand shows it and as anyone can take it: a tap
// at a point, or a drag along a path of points, in design units of the screen (where touches
// land). A drag may end with the finger held still for a while: a tool that works while it is
// held over the face. It holds its points in place, so that finding a hint takes nothing from
// the heap.
struct Hint {
    enum class Kind { None, Tap, Drag };
    static constexpr int kMaxPoints = 160;

    Kind kind = Kind::None;
    std::array<stage::Vec2, kMaxPoints> points{};
    int count = 0;
    // How long the finger stays at the last point of a drag before it lifts.
    float holdSeconds = 0.0f;

    void clear();
    // A tap at `at`.
    void tap(stage::Vec2 at);
    // A drag that starts at `from`; the points added after it make its path.
    void startDrag(stage::Vec2 from);
    // The next point of a drag; false, and nothing added, once the path is full.
    bool add(stage::Vec2 point);

    [[nodiscard]] bool isEmpty() const { return kind == Kind::None; }
    [[nodiscard]] std::span<const stage::Vec2> path() const {
        return {points.data(), static_cast<std::size_t>(count)};
    }
    // The length of the path, start to end.
    [[nodiscard]] float length() const;
};

// A point of `layer` on the screen, in design units, kept inside the screen so that a finger can
// reach it.
[[nodiscard]] stage::Vec2 screenPointOf(const stage::Node& layer, stage::Vec2 layerPoint);
// The middle of a node's bounding box on the screen, in design units.
[[nodiscard]] stage::Vec2 screenCentreOf(const stage::Node& node);
// A node can be tapped: it is shown, at a size that can be hit, in its place on the screen.
[[nodiscard]] bool isOnScreen(const stage::Node& node);
// Sets `hint` to a tap on the middle of `node`; false, leaving it alone, when the node cannot be
// tapped now.
bool tapOn(Hint& hint, const stage::Node& node);
