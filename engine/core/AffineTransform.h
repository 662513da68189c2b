#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace stage {

// 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr AffineTransform identity() { return {}; }
    static constexpr AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

    [[nodiscard]] constexpr Vec2 apply(Vec2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }

    // The map that applies `first`, then this one.
    [[nodiscard]] constexpr AffineTransform after(const AffineTransform& first) const {
        return {a * first.a + c * first.b,        b * first.a + d * first.b,
                a * first.c + c * first.d,        b * first.c + d * first.d,
                a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
    }

    [[nodiscard]] constexpr float determinant() const { return a * d - b * c; }

    // A singular map inverts to the identity, so converting a point into a node squeezed to
    // nothing yields a harmless value instead of infinities.
    [[nodiscard]] constexpr AffineTransform inverted() const {
        const float det = determinant();
        if (det == 0.0f) return identity();
        const float inv = 1.0f / det;
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }

    // The axis-aligned box around the image of a rectangle.
    [[nodiscard]] Rect applyToRect(const Rect& r) const;

    constexpr bool operator==(const AffineTransform&) const = default;
};

}  // namespace stage
