/*
 * Draws the small ornaments that larger shapes are put together from, and supplies the point and
 * number helpers used to lay them out. An ornament is built around a centre or between two ends,
 * with its parts sized in proportion to one radius or width, and goes from the body to the details
 * on top. Thin strokes have a minimum width so that they don't vanish in small pictures. The
 * helpers draw nothing: they return points or regions for the caller to paint.
 */
#include "tools/artgen/DrawKit.h"

#include "tools/artgen/Palette.h"

namespace artgen::kit {

void glint(Sketch& s, Vec centre, float radius, Rgb colour) {
    // The star narrows to 0.22 of the radius between its arms, and the disc below has that same
    // radius to fill out the middle.
    Region star(Polygon{starCorners(centre, radius, radius * 0.22f, 4, 90.0f)});
    s.flat(star, colour, 0.95f);
    s.flat(Circle{centre, radius * 0.22f}, colour);
}

void flower(Sketch& s, Vec centre, float radius, Rgb petal, int petals) {
    Region region;
    for (int i = 0; i < petals; ++i) {
        // The first petal points straight up. Each petal reaches from 0.02 to 1.02 radii, so the
        // petals meet under the yellow centre.
        const float a = 90.0f + 360.0f * static_cast<float>(i) / static_cast<float>(petals);
        const Vec at = centre + Vec{1.0f, 0.0f}.rotated(a) * (radius * 0.52f);
        region.add(Ellipse{at, radius * 0.5f, radius * 0.34f, a});
    }
    s.fill(region, petal);
    s.flat(Circle{centre + Vec{-radius * 0.2f, radius * 0.25f}, radius * 0.22f},
           palette::lighter(petal, 0.5f), 0.6f);
    s.fill(Circle{centre, radius * 0.3f}, palette::kYellow);
}

void marigold(Sketch& s, Vec centre, float radius, Rgb colour) {
    Region ball(Circle{centre, radius * 0.86f});
    // Twelve small circles centred at 0.8 radii give the ball a ruffled rim that reaches 1.04
    // radii.
    for (int i = 0; i < 12; ++i) {
        const Vec at = centre + Vec{1.0f, 0.0f}.rotated(30.0f * static_cast<float>(i)) * (radius * 0.8f);
        ball.add(Circle{at, radius * 0.24f});
    }
    s.fill(ball, colour);
    const Rgb ruffle = palette::darker(colour, 0.18f);
    for (int ring = 1; ring <= 2; ++ring) {
        // Ring 1 has 8 ruffles at 0.62 of the radius and ring 2 has 6 at 0.36. The rings are
        // turned by 15 and 30 degrees.
        const float r = radius * (0.62f - 0.26f * static_cast<float>(ring - 1));
        for (int i = 0; i < 6 + 2 * (2 - ring); ++i) {
            const float a =
                360.0f * static_cast<float>(i) / static_cast<float>(6 + 2 * (2 - ring)) + 15.0f * ring;
            s.flat(Region::stroke(
                       arc(centre + Vec{1.0f, 0.0f}.rotated(a) * r, radius * 0.16f, a - 70.0f, a + 70.0f, 6),
                       std::max(0.6f, radius * 0.045f)),
                   ruffle);
        }
    }
    s.flat(Circle{centre, radius * 0.16f}, palette::darker(colour, 0.3f));
}

void rose(Sketch& s, Vec centre, float radius, Rgb colour) {
    s.fill(Circle{centre, radius}, colour);
    const Rgb fold = palette::darker(colour, 0.25f);
    // Three open arcs at 0.75, 0.53 and 0.31 of the radius, each covering 230 degrees and starting
    // 110 further round, so their openings don't line up and the folds seem to spiral.
    for (int i = 0; i < 3; ++i) {
        const float r = radius * (0.75f - 0.22f * static_cast<float>(i));
        const float from = 40.0f + 110.0f * static_cast<float>(i);
        s.flat(Region::stroke(arc(centre, r, from, from + 230.0f, 12), std::max(0.7f, radius * 0.06f)), fold);
    }
    s.flat(Circle{centre, radius * 0.14f}, fold);
}

Region leafForm(Vec base, Vec tip, float width) {
    const Vec middle = lerp(base, tip, 0.45f);
    const Vec side = (tip - base).normalised().perpendicular() * width;
    std::vector<Vec> outline = curve(base, middle + side, tip, 10);
    const std::vector<Vec> back = curve(tip, middle - side, base, 10);
    // The way back starts at the tip and ends at the base, both already in the outline, so its two
    // end points are dropped.
    outline.insert(outline.end(), back.begin() + 1, back.end() - 1);
    return Region(Polygon{outline});
}

void leaf(Sketch& s, Vec base, Vec tip, float width, Rgb colour) {
    s.fill(leafForm(base, tip, width), colour);
    s.flat(Region::stroke({lerp(base, tip, 0.05f), lerp(base, tip, 0.8f)}, std::max(0.6f, width * 0.08f)),
           palette::darker(colour, 0.25f));
}

void gem(Sketch& s, Vec centre, float radius, Rgb colour) {
    std::vector<Vec> corners;
    // Starting at 22.5 degrees puts flat sides, not corners, at the top, bottom, left and right.
    for (int i = 0; i < 8; ++i)
        corners.push_back(centre + Vec{radius, 0.0f}.rotated(22.5f + 45.0f * static_cast<float>(i)));
    s.fill(Polygon{corners}, colour);
    s.flat(
        Polygon{{centre + Vec{-radius * 0.55f, radius * 0.1f}, centre + Vec{-radius * 0.15f, radius * 0.6f},
                 centre + Vec{radius * 0.1f, radius * 0.15f}}},
        palette::lighter(colour, 0.55f), 0.8f);
    s.flat(Circle{centre + Vec{radius * 0.35f, -radius * 0.3f}, radius * 0.16f}, palette::kWhite, 0.7f);
}

void beads(Sketch& s, const std::vector<Vec>& line, float radius, Rgb colour, float gap) {
    // The gap is a share of the diameter: radius 4 with gap 0.15 puts centres 9.2 apart. A
    // negative gap makes beads overlap, and at -1 or below there are none.
    for (Vec at : evenly(line, radius * 2.0f * (1.0f + gap))) {
        s.fill(Circle{at, radius}, colour);
        if (radius >= 3.0f) shine(s, at, radius * 0.45f, radius * 0.35f, 0.6f);
    }
}

void labelTag(Sketch& s, Box tag, Rgb paper, Rgb ink, Rgb edge) {
    s.fill(RoundBox{tag.centre(), {tag.w * 0.5f, tag.h * 0.5f}, tag.h * 0.22f},
           Style(paper).outline(edge, s.ink() * 0.7f));
    s.writeLabel(tag.inset(tag.h * 0.1f), ink, paper, 40);
}

void shine(Sketch& s, Vec centre, float rx, float ry, float opacity) {
    s.fill(Ellipse{centre + Vec{-rx * 0.45f, ry * 0.5f}, rx, ry, 30.0f},
           Style(palette::kWhite).faded(opacity).softened(std::max(1.0f, std::min(rx, ry) * 0.6f)));
}

Region outside(const Box& box, const Region& region) {
    // A finite rectangle stands in for the plane: for a box 500 wide it reaches 5000 to each side
    // of the centre.
    Region plane(RoundBox{box.centre(), {box.w * 2.0f + 4000.0f, box.h * 2.0f + 4000.0f}, 0.0f});
    plane.cut(region);
    return plane;
}

std::vector<Vec> evenly(const std::vector<Vec>& line, float spacing) {
    constexpr float kMostPoints = 2048.0f;
    std::vector<Vec> points;
    // Written as a negated comparison so that a NaN spacing is refused along with zero and
    // negative ones.
    if (line.empty() || !(spacing > 0.0f)) return points;
    // A line far longer than its beads (a body line with a stray point) still ends in a bounded
    // number of them.
    float total = 0.0f;
    for (std::size_t i = 1; i < line.size(); ++i) total += (line[i] - line[i - 1]).length();
    spacing = std::max(spacing, total / kMostPoints);
    points.push_back(line.front());
    float carried = 0.0f;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const Vec a = line[i - 1];
        const Vec b = line[i];
        const float length = (b - a).length();
        // `carried` is the distance walked since the last point, so spacing runs on across
        // corners. With spacing 3 and segments of 5 and 4, the first leaves 2 over, the second
        // places its first point at 1, and the points lie at 0, 3, 6 and 9. A segment of zero
        // length skips the loop, so nothing is divided by zero.
        float at = spacing - carried;
        while (at <= length) {
            points.push_back(lerp(a, b, at / length));
            at += spacing;
        }
        carried = length - (at - spacing);
    }
    return points;
}

std::vector<Vec> sag(Vec from, Vec to, float depth, int steps) {
    std::vector<Vec> points;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        // The factor 4t(1 - t) is 0 at both ends and 1 in the middle, so `depth` is the greatest
        // drop; at t = 0.25 it is three quarters of that. `steps` must be at least 1, as it is the
        // divisor.
        points.push_back(lerp(from, to, t) - Vec{0.0f, depth * 4.0f * t * (1.0f - t)});
    }
    return points;
}

float Scatter::next() {
    // Unsigned arithmetic wraps modulo 2^64, which gives the same sequence on every platform. The
    // result uses the high bits, since the low bits of such a generator repeat quickly. Each call
    // advances the state, so adding or reordering calls changes the details drawn afterwards.
    m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>((m_state >> 40) % 100000u) / 100000.0f;
}

}  // namespace artgen::kit
