#pragma once

#include <algorithm>

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace stage {

// An axis-aligned rectangle: origin at its lower-left corner, y growing upwards.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    [[nodiscard]] constexpr float minX() const { return origin.x; }
    [[nodiscard]] constexpr float minY() const { return origin.y; }
    [[nodiscard]] constexpr float maxX() const { return origin.x + size.width; }
    [[nodiscard]] constexpr float maxY() const { return origin.y + size.height; }
    [[nodiscard]] constexpr float midX() const { return origin.x + size.width * 0.5f; }
    [[nodiscard]] constexpr float midY() const { return origin.y + size.height * 0.5f; }

    // A rectangle without area (a node scaled to 0, an empty sprite) covers nothing.
    [[nodiscard]] constexpr bool isEmpty() const { return !(size.width > 0.0f && size.height > 0.0f); }

    // Edges count as inside, so a point on the border of a button still hits it.
    [[nodiscard]] constexpr bool containsPoint(Vec2 p) const {
        return !isEmpty() && p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }

    [[nodiscard]] constexpr bool intersectsRect(const Rect& r) const {
        return !isEmpty() && !r.isEmpty() &&
               !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
    }

    [[nodiscard]] constexpr Rect unionWith(const Rect& r) const {
        const float x0 = std::min(minX(), r.minX());
        const float y0 = std::min(minY(), r.minY());
        const float x1 = std::max(maxX(), r.maxX());
        const float y1 = std::max(maxY(), r.maxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace stage
