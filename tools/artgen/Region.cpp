/*
 * Answers how far a point lies from the edge of a flat area put together from simple forms. Each
 * form has a distance function and a bounding box; a region stores the forms as pieces with their
 * boxes worked out once, and std::visit picks the matching function. A query takes the smallest
 * distance over the parts and then lets the cuts push the result back outside. The functions at
 * the end build regions or point lists for outlines, curves, arcs and stars.
 */
#include "tools/artgen/Region.h"

#include <limits>

namespace artgen {

namespace {

constexpr float kPi = 3.14159265f;
// Beyond this gap outside a part's box its exact distance is not needed: nothing is painted
// there, since outlines lie inside the edge.
constexpr float kReach = 3.0f;
// A cut's distance is needed further out: the region's outline and soft edge along the cut lie
// outside the cut, as deep into the region as they reach.
constexpr float kCutReach = 32.0f;

// Turns the point back by the form's own angle, so the caller can treat the form as upright and
// centred on the origin.
Vec toLocal(Vec p, Vec centre, float degrees) {
    return (p - centre).rotated(-degrees);
}

float distanceTo(const Circle& c, Vec p) {
    return (p - c.centre).length() - c.radius;
}

// A close estimate that keeps the outline even round long, thin ellipses.
float distanceTo(const Ellipse& e, Vec p) {
    const Vec q = toLocal(p, e.centre, e.degrees);
    // Keeps the divisions below finite when a radius is zero.
    const float rx = std::max(e.rx, 0.01f);
    const float ry = std::max(e.ry, 0.01f);
    // k0 is 1 on the edge, less inside and more outside; k1 measures how fast k0 changes there,
    // which turns the result back into picture units. For radii 4 and 2 and the point (6, 0), k0
    // is 1.5 and k1 is 6 / 16 = 0.375, giving 1.5 × 0.5 / 0.375 = 2.
    const float k0 = Vec{q.x / rx, q.y / ry}.length();
    const float k1 = Vec{q.x / (rx * rx), q.y / (ry * ry)}.length();
    // Only at the very centre is k1 zero; the nearest edge is then the smaller radius away.
    if (k1 <= 0.0f) return -std::min(rx, ry);
    return k0 * (k0 - 1.0f) / k1;
}

float distanceTo(const Capsule& c, Vec p) {
    const Vec ab = c.b - c.a;
    const float h = dot(ab, ab);
    // Both ends at one place leave no direction to work with, so the larger circle stands for the
    // shape.
    if (h <= 1e-6f) return (p - c.a).length() - std::max(c.ra, c.rb);
    const float r = c.ra - c.rb;
    if (r * r >= h) {
        // One end swallows the other: the larger circle is the shape.
        return c.ra > c.rb ? (p - c.a).length() - c.ra : (p - c.b).length() - c.rb;
    }
    const Vec rel = p - c.a;
    // Coordinates in units of the segment's length: y runs from 0 at a to 1 at b, and x is the
    // distance from the axis, folded to one side because the shape is symmetrical.
    Vec q{std::fabs(dot(rel, Vec{ab.y, -ab.x})) / h, dot(rel, ab) / h};
    // The normal of the slanted side, scaled by the segment's length. The root is real only
    // because the case above has returned. With a = (0, 0), b = (10, 0), radii 3 and 1 and the
    // point (5, 6), q is (0.6, 0.5), side is about (9.80, 2), m is about 6.88 and the distance
    // about 3.88.
    const Vec side{std::sqrt(h - r * r), r};
    const float k = cross(side, q);
    const float m = dot(side, q);
    const float n = dot(q, q);
    // Below zero the round end at a is nearest, above side.x the one at b, and in between the
    // straight side.
    if (k < 0.0f) return std::sqrt(h * n) - c.ra;
    if (k > side.x) return std::sqrt(h * (n + 1.0f - 2.0f * q.y)) - c.rb;
    return m - c.ra;
}

float distanceTo(const RoundBox& b, Vec p) {
    const Vec q = toLocal(p, b.centre, b.degrees);
    // A radius larger than a half side would turn the inner box inside out, so it is limited to
    // the smaller half side.
    const float radius = std::min({b.radius, b.half.x, b.half.y});
    const float dx = std::fabs(q.x) - (b.half.x - radius);
    const float dy = std::fabs(q.y) - (b.half.y - radius);
    // Measures to the inner box and then takes off the radius. With halves 10 and 5, radius 2 and
    // the local point (11, 7), dx is 3 and dy is 4, so the result is 5 − 2 = 3. Inside, the second
    // term supplies the negative part.
    const float outside = Vec{std::max(dx, 0.0f), std::max(dy, 0.0f)}.length();
    return outside + std::min(std::max(dx, dy), 0.0f) - radius;
}

float distanceTo(const Polygon& polygon, Vec p) {
    const std::vector<Vec>& v = polygon.points;
    // Fewer than three points enclose nothing; an endless distance means the form neither paints
    // nor cuts.
    if (v.size() < 3) return std::numeric_limits<float>::max();
    float nearest = std::numeric_limits<float>::max();
    bool inside = false;
    // j trails i by one, starting at the last point, so the closing edge is covered too.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vec e = v[i] - v[j];
        const Vec w = p - v[j];
        const float t = std::clamp(dot(w, e) / std::max(dot(e, e), 1e-6f), 0.0f, 1.0f);
        nearest = std::min(nearest, (w - e * t).length());
        // Each edge crossed to the right of the point flips the answer. Comparing with > on both
        // ends counts a shared corner once and leaves out level edges, so e.y is never zero in the
        // division.
        if ((v[j].y > p.y) != (v[i].y > p.y) && p.x < v[j].x + (p.y - v[j].y) * e.x / e.y) inside = !inside;
    }
    return inside ? -nearest : nearest;
}

float distanceTo(const Nested& n, Vec p) {
    return n.region->distance(p);
}

Box boundsOf(const Circle& c) {
    return {c.centre.x - c.radius, c.centre.y - c.radius, 2 * c.radius, 2 * c.radius};
}

Box boundsOf(const Ellipse& e) {
    const float r = e.degrees * kPi / 180.0f;
    // The half extents of the turned ellipse: radii 4 and 2 at 90° give a half width of 2 and a
    // half height of 4.
    const float hw = std::hypot(e.rx * std::cos(r), e.ry * std::sin(r));
    const float hh = std::hypot(e.rx * std::sin(r), e.ry * std::cos(r));
    return {e.centre.x - hw, e.centre.y - hh, 2 * hw, 2 * hh};
}

Box boundsOf(const Capsule& c) {
    const float left = std::min(c.a.x - c.ra, c.b.x - c.rb);
    const float right = std::max(c.a.x + c.ra, c.b.x + c.rb);
    const float bottom = std::min(c.a.y - c.ra, c.b.y - c.rb);
    const float top = std::max(c.a.y + c.ra, c.b.y + c.rb);
    return {left, bottom, right - left, top - bottom};
}

Box boundsOf(const RoundBox& b) {
    const float r = b.degrees * kPi / 180.0f;
    // Takes the sharp corners of the turned box, so the result may be a little larger than the
    // rounded shape but never smaller.
    const float hw = std::fabs(b.half.x * std::cos(r)) + std::fabs(b.half.y * std::sin(r));
    const float hh = std::fabs(b.half.x * std::sin(r)) + std::fabs(b.half.y * std::cos(r));
    return {b.centre.x - hw, b.centre.y - hh, 2 * hw, 2 * hh};
}

Box boundsOf(const Polygon& polygon) {
    if (polygon.points.empty()) return {};
    float left = polygon.points[0].x;
    float right = left;
    float bottom = polygon.points[0].y;
    float top = bottom;
    for (Vec v : polygon.points) {
        left = std::min(left, v.x);
        right = std::max(right, v.x);
        bottom = std::min(bottom, v.y);
        top = std::max(top, v.y);
    }
    return {left, bottom, right - left, top - bottom};
}

Box boundsOf(const Nested& n) {
    return n.region->bounds();
}

// Zero inside the box, otherwise the larger of the two axis gaps. It never exceeds the true
// distance: 3 to the side and 4 above gives 4, not 5.
float gapOutside(const Box& box, Vec p) {
    const float dx = std::max({box.x - p.x, p.x - (box.x + box.w), 0.0f});
    const float dy = std::max({box.y - p.y, p.y - (box.y + box.h), 0.0f});
    return std::max(dx, dy);
}

}  // namespace

Region::Piece Region::piece(Form form) {
    // The box has to be worked out before the form is moved away.
    const Box box = std::visit([](const auto& f) { return boundsOf(f); }, form);
    return {std::move(form), box};
}

// A region with cuts keeps them to itself: it joins as one nested piece.
void Region::append(std::vector<Piece>& pieces, const Region& other) const {
    // Parts without cuts can be merged directly. Cuts cannot, since they would then remove the
    // other parts as well.
    if (other.m_cuts.empty()) {
        pieces.insert(pieces.end(), other.m_parts.begin(), other.m_parts.end());
    } else if (!other.empty()) {
        // The nested piece holds its own copy, so later changes to `other` do not reach it.
        pieces.push_back(piece(Nested{std::make_shared<const Region>(other)}));
    }
}

Region& Region::add(const Region& other) {
    append(m_parts, other);
    return *this;
}

// Cuts apply to the whole region whatever the order of calls, so a part added later is cut as
// well. To spare it, add the finished region with its cuts to a fresh one.
Region& Region::cut(const Region& other) {
    append(m_cuts, other);
    return *this;
}

Region Region::stroke(const std::vector<Vec>& points, float radius) {
    Region region;
    // A single point makes a dot, and no points make an empty region.
    if (points.size() == 1) region.m_parts.push_back(piece(Circle{points[0], radius}));
    for (std::size_t i = 1; i < points.size(); ++i)
        region.m_parts.push_back(piece(Capsule{points[i - 1], points[i], radius, radius}));
    return region;
}

float Region::unionDistance(const std::vector<Piece>& pieces, Vec p, float reach) {
    float best = std::numeric_limits<float>::max();
    for (const Piece& part : pieces) {
        const float gap = gapOutside(part.box, p);
        // A piece beyond the reach contributes just its box gap, which saves the exact work; with
        // no pieces the result stays at the largest float.
        if (gap > reach) {
            best = std::min(best, gap);
            continue;
        }
        best = std::min(best, std::visit([p](const auto& f) { return distanceTo(f, p); }, part.form));
    }
    return best;
}

float Region::distance(Vec p) const {
    const float inside = unionDistance(m_parts, p, kReach);
    if (m_cuts.empty() || inside > kReach) return inside;
    // Inside a cut the sign flips: 10 deep in the parts and 4 deep in a cut gives max(−10, 4) = 4,
    // outside. At 2 beyond the cut it gives −2, so the cut's edge counts as the region's edge.
    return std::max(inside, -unionDistance(m_cuts, p, kCutReach));
}

Box Region::bounds() const {
    if (m_parts.empty()) return {};
    float left = m_parts[0].box.x;
    float bottom = m_parts[0].box.y;
    float right = left + m_parts[0].box.w;
    float top = bottom + m_parts[0].box.h;
    for (const Piece& part : m_parts) {
        left = std::min(left, part.box.x);
        bottom = std::min(bottom, part.box.y);
        right = std::max(right, part.box.x + part.box.w);
        top = std::max(top, part.box.y + part.box.h);
    }
    return {left, bottom, right - left, top - bottom};
}

Region roundedPolygon(const std::vector<Vec>& corners, float radius) {
    if (corners.size() < 3 || radius <= 0.0f) return Region(Polygon{corners});
    // Each corner moves inwards along its bisector until it lies `radius` from both edges;
    // the rounded outline is then that smaller polygon grown by the radius.
    std::vector<Vec> inner;
    const std::size_t n = corners.size();
    float area = 0.0f;
    // The sign of the summed area tells which way round the corners run, and `turn` makes the edge
    // normals point inwards for either order.
    for (std::size_t i = 0; i < n; ++i) area += cross(corners[i], corners[(i + 1) % n]);
    const float turn = area >= 0.0f ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec previous = corners[(i + n - 1) % n];
        const Vec next = corners[(i + 1) % n];
        const Vec inA = (corners[i] - previous).normalised().perpendicular() * turn;
        const Vec inB = (next - corners[i]).normalised().perpendicular() * turn;
        const Vec bisector = (inA + inB).normalised();
        // Moving by radius / along along the bisector moves the corner by the radius from each
        // edge: at a right angle `along` is 0.707, so radius 10 moves it 14.1. The floor of 0.35
        // stops a sharp tip from travelling further than about 2.9 radii.
        const float along = std::max(dot(bisector, inA), 0.35f);
        inner.push_back(corners[i] + bisector * (radius / along));
    }
    Region region(Polygon{inner});
    std::vector<Vec> loop = inner;
    // Repeating the first point closes the stroke; without it one side would stay unrounded.
    loop.push_back(inner.front());
    region.add(Region::stroke(loop, radius));
    return region;
}

// Blends the two legs and then blends the results. It gives steps + 1 points, and `steps` must be
// at least 1 because it is the divisor.
std::vector<Vec> curve(Vec a, Vec control, Vec b, int steps) {
    std::vector<Vec> points;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        points.push_back(lerp(lerp(a, control, t), lerp(control, b, t), t));
    }
    return points;
}

// Runs clockwise when `toDegrees` is the smaller angle. A full turn repeats the first point at its
// end.
std::vector<Vec> arc(Vec centre, float radius, float fromDegrees, float toDegrees, int steps) {
    std::vector<Vec> points;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float a = (fromDegrees + (toDegrees - fromDegrees) * t) * kPi / 180.0f;
        points.push_back(centre + Vec{std::cos(a), std::sin(a)} * radius);
    }
    return points;
}

// Outer and inner corners alternate at equal angles: five tips give ten corners 36° apart, at 90°
// outer, 126° inner, 162° outer and so on.
std::vector<Vec> starCorners(Vec centre, float outer, float inner, int points, float degrees) {
    std::vector<Vec> corners;
    for (int i = 0; i < 2 * points; ++i) {
        const float a =
            (degrees + static_cast<float>(i) * 180.0f / static_cast<float>(points)) * kPi / 180.0f;
        corners.push_back(centre + Vec{std::cos(a), std::sin(a)} * (i % 2 == 0 ? outer : inner));
    }
    return corners;
}

}  // namespace artgen
