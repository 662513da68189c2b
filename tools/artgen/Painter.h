#pragma once

#include <optional>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Region.h"

namespace artgen {

// How a region is painted: a fill with an optional outline inside its edge.
struct Style {
    explicit Style(Rgb colour) : fill(colour) {}

    Style& outline(Rgb colour, float width) {
        line = colour;
        lineWidth = width;
        return *this;
    }
    // Lighter at the top of the region, darker at its bottom.
    Style& shaded(float amount) {
        shade = amount;
        return *this;
    }
    Style& faded(float value) {
        opacity = value;
        return *this;
    }
    // The edge fades in over this width instead of being crisp: blush, glows, steam.
    Style& softened(float width) {
        soft = width;
        return *this;
    }

    Rgb fill;
    std::optional<Rgb> line;
    float lineWidth = 0.0f;
    float opacity = 1.0f;
    float shade = 0.0f;
    float soft = 0.0f;
};

// Paints regions onto a canvas, anti-aliased, in picture units with y up.
class Painter {
public:
    explicit Painter(Canvas& canvas) : m_canvas(canvas) {}

    void fill(const Region& region, const Style& style);
    void fill(const Region& region, Rgb colour) { fill(region, Style(colour)); }

    // While a clip is set, paint lands only inside it.
    void setClip(std::optional<Region> clip) { m_clip = std::move(clip); }
    [[nodiscard]] const std::optional<Region>& clip() const { return m_clip; }

    [[nodiscard]] Canvas& canvas() { return m_canvas; }
    [[nodiscard]] float width() const { return static_cast<float>(m_canvas.width()); }
    [[nodiscard]] float height() const { return static_cast<float>(m_canvas.height()); }

private:
    Canvas& m_canvas;
    std::optional<Region> m_clip;
};

// Sets a clip for as long as it lives and puts the previous one back.
class ClipScope {
public:
    ClipScope(Painter& painter, Region clip) : m_painter(painter), m_previous(painter.clip()) {
        m_painter.setClip(std::move(clip));
    }
    ~ClipScope() { m_painter.setClip(std::move(m_previous)); }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    Painter& m_painter;
    std::optional<Region> m_previous;
};

}  // namespace artgen
