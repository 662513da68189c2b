#pragma once

#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

#include "tools/artgen/Geometry.h"

namespace artgen {

struct Circle {
    Vec centre;
    float radius = 0.0f;
};

struct Ellipse {
    Vec centre;
    float rx = 0.0f;
    float ry = 0.0f;
    float degrees = 0.0f;
};

// A segment with round ends, its radius running from `ra` at `a` to `rb` at `b`: fingers, limbs,
// handles and every stroke.
struct Capsule {
    Vec a;
    Vec b;
    float ra = 0.0f;
    float rb = 0.0f;
};

struct RoundBox {
    Vec centre;
    Vec half;
    float radius = 0.0f;
    float degrees = 0.0f;
};

struct Polygon {
    std::vector<Vec> points;
};

class Region;
// A region with cuts of its own inside another region.
struct Nested {
    std::shared_ptr<const Region> region;
};

using Form = std::variant<Circle, Ellipse, Capsule, RoundBox, Polygon, Nested>;

// A flat area: the union of its forms, less the union of its cuts. Its distance is signed:
// negative inside, in picture units, exact near the edge, which is all that painting needs.
class Region {
public:
    Region() = default;
    // A single form is a region.
    template <typename F>
    requires std::is_constructible_v<Form, F> Region(F form) {  // NOLINT(google-explicit-constructor)
        m_parts.push_back(piece(Form(std::move(form))));
    }

    Region& add(const Region& other);
    Region& cut(const Region& other);

    // A line through the points, `radius` either side of it, with round joins and ends.
    static Region stroke(const std::vector<Vec>& points, float radius);

    [[nodiscard]] float distance(Vec p) const;
    [[nodiscard]] bool empty() const { return m_parts.empty(); }
    // The box that holds every part (cuts only remove).
    [[nodiscard]] Box bounds() const;

private:
    struct Piece {
        Form form;
        Box box;
    };
    static Piece piece(Form form);
    static float unionDistance(const std::vector<Piece>& pieces, Vec p, float reach);

    void append(std::vector<Piece>& pieces, const Region& other) const;

    std::vector<Piece> m_parts;
    std::vector<Piece> m_cuts;
};

// A convex polygon with its corners rounded by `radius`, staying inside the given corners.
Region roundedPolygon(const std::vector<Vec>& corners, float radius);

// Points along the quadratic curve from a to b pulled towards `control`, both ends included.
std::vector<Vec> curve(Vec a, Vec control, Vec b, int steps = 16);
// Points along the circle arc from `fromDegrees` to `toDegrees`, both ends included.
std::vector<Vec> arc(Vec centre, float radius, float fromDegrees, float toDegrees, int steps = 24);
// The corners of a star of `points` tips, the first pointing at `degrees`.
std::vector<Vec> starCorners(Vec centre, float outer, float inner, int points, float degrees = 90.0f);

}  // namespace artgen
