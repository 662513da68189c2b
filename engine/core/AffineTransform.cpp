/*
 * Boxes a transformed rectangle by mapping its four corners and taking the extremes. All four are
 * needed: a quarter turn takes (0, 0, 2, 1) to (-1, 0, 1, 2).
 */
#include "engine/core/AffineTransform.h"

#include <algorithm>

namespace stage {

Rect AffineTransform::applyToRect(const Rect& r) const {
    const Vec2 p0 = apply({r.minX(), r.minY()});
    const Vec2 p1 = apply({r.maxX(), r.minY()});
    const Vec2 p2 = apply({r.minX(), r.maxY()});
    const Vec2 p3 = apply({r.maxX(), r.maxY()});
    const float x0 = std::min({p0.x, p1.x, p2.x, p3.x});
    const float x1 = std::max({p0.x, p1.x, p2.x, p3.x});
    const float y0 = std::min({p0.y, p1.y, p2.y, p3.y});
    const float y1 = std::max({p0.y, p1.y, p2.y, p3.y});
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace stage
