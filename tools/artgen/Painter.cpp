/*
 * Paints a region by measuring the signed distance from each nearby pixel centre to its edge,
 * negative inside. That distance drives the anti-aliased edge, the soft fade and the outline, and
 * the clip multiplies in its own coverage before the pixel is blended.
 */
#include "tools/artgen/Painter.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// An edge through the pixel centre covers half of it; half a unit further in gives 1, half a unit
// out gives 0.
float coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

}  // namespace

void Painter::fill(const Region& region, const Style& style) {
    if (region.empty() || !(style.opacity > 0.0f)) return;
    const Box bounds = region.bounds();
    const int rows = m_canvas.height();
    const int left = std::max(0, static_cast<int>(std::floor(bounds.x)) - 1);
    const int right = std::min(m_canvas.width() - 1, static_cast<int>(std::ceil(bounds.x + bounds.w)) + 1);
    // Canvas rows count down while y counts up. On a canvas 100 high, a region from y 20 to 60
    // scans rows 39 to 81, including a margin for the blended edge.
    const int firstRow = std::max(0, rows - static_cast<int>(std::ceil(bounds.y + bounds.h)) - 1);
    const int lastRow = std::min(rows - 1, rows - static_cast<int>(std::floor(bounds.y)) + 1);
    const Rgb top = style.shade > 0.0f ? palette::lighter(style.fill, style.shade * 0.6f) : style.fill;
    const Rgb bottom = style.shade > 0.0f ? palette::darker(style.fill, style.shade * 0.25f) : style.fill;
    for (int row = firstRow; row <= lastRow; ++row) {
        const float y = static_cast<float>(rows - row) - 0.5f;
        const float t = bounds.h > 0.0f ? std::clamp((bounds.y + bounds.h - y) / bounds.h, 0.0f, 1.0f) : 0.0f;
        const Rgb body = palette::mix(top, bottom, t);
        for (int column = left; column <= right; ++column) {
            const Vec p{static_cast<float>(column) + 0.5f, y};
            const float d = region.distance(p);
            if (d >= 0.5f) continue;
            float alpha =
                style.soft > 0.0f ? std::clamp(-d / style.soft, 0.0f, 1.0f) * coverage(d) : coverage(d);
            if (m_clip) alpha *= coverage(m_clip->distance(p));
            if (!(alpha > 0.0f)) continue;
            Rgb colour = body;
            // The outline lies inside the edge: down to lineWidth deep the line colour wins, then
            // it blends into the body within one pixel.
            if (style.line && style.lineWidth > 0.0f)
                colour = palette::mix(*style.line, body, coverage(d + style.lineWidth));
            m_canvas.blend(column, row, colour, alpha * style.opacity);
        }
    }
}

}  // namespace artgen
