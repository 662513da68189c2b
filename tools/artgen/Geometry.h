#pragma once

#include <algorithm>
#include <cmath>

namespace artgen {

// A point or a direction in picture units: one unit is one pixel, x to the right, y up from the
// bottom edge, as the game's design units run.
struct Vec {
    float x = 0.0f;
    float y = 0.0f;

    Vec operator+(Vec o) const { return {x + o.x, y + o.y}; }
    Vec operator-(Vec o) const { return {x - o.x, y - o.y}; }
    Vec operator*(float s) const { return {x * s, y * s}; }
    Vec operator/(float s) const { return {x / s, y / s}; }
    Vec operator-() const { return {-x, -y}; }
    bool operator==(const Vec&) const = default;

    [[nodiscard]] float length() const { return std::hypot(x, y); }
    [[nodiscard]] Vec normalised() const {
        const float l = length();
        return l > 0.0f ? Vec{x / l, y / l} : Vec{0.0f, 1.0f};
    }
    // Turned a quarter to the left.
    [[nodiscard]] Vec perpendicular() const { return {-y, x}; }
    [[nodiscard]] Vec rotated(float degrees) const {
        const float r = degrees * 3.14159265f / 180.0f;
        return {x * std::cos(r) - y * std::sin(r), x * std::sin(r) + y * std::cos(r)};
    }
    // The direction's angle in degrees, counter-clockwise from +x.
    [[nodiscard]] float degrees() const { return std::atan2(y, x) * 180.0f / 3.14159265f; }
};

inline float dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}

inline float cross(Vec a, Vec b) {
    return a.x * b.y - a.y * b.x;
}

inline Vec lerp(Vec a, Vec b, float t) {
    return a + (b - a) * t;
}

// A rectangle in picture units: its lower-left corner and its size.
struct Box {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    [[nodiscard]] Vec centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // The point at fractions (u, v) of the width and height from the lower-left corner.
    [[nodiscard]] Vec at(float u, float v) const { return {x + u * w, y + v * h}; }
    [[nodiscard]] float side() const { return std::min(w, h); }
    // The part between fractions (u0, v0) and (u1, v1).
    [[nodiscard]] Box part(float u0, float v0, float u1, float v1) const {
        return {x + u0 * w, y + v0 * h, (u1 - u0) * w, (v1 - v0) * h};
    }
    [[nodiscard]] Box inset(float margin) const {
        return {x + margin, y + margin, std::max(0.0f, w - 2 * margin), std::max(0.0f, h - 2 * margin)};
    }
    // The largest box of the given width-to-height ratio centred in this one.
    [[nodiscard]] Box fitted(float aspect) const {
        const float fw = std::min(w, h * aspect);
        const float fh = fw / aspect;
        return {x + (w - fw) * 0.5f, y + (h - fh) * 0.5f, fw, fh};
    }
};

}  // namespace artgen
