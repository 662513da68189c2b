/*
 * Checks signed distances of regions first, then the pixels a painter makes from them. The region
 * tests probe hand-picked points: distance is below zero inside, above zero outside and near zero
 * on the edge, also after cutting, joining and rounding. The painter tests fill a canvas and read
 * single pixels back, so they depend on those distances for colour, soft edges and clipping.
 */
#include "tools/artgen/Region.h"

#include <gtest/gtest.h>

#include "tools/artgen/Painter.h"

namespace artgen {
namespace {

// One region with a sample point for each sign of its distance.
struct FormCase {
    const char* name;
    Region region;
    Vec inside;
    Vec outside;
    Vec edge;
};

TEST(Region, DistanceIsNegativeInsidePositiveOutsideAndNoughtOnTheEdge) {
    // The turned and tapered cases use points that would swap sides if the turn or taper were
    // ignored. Both capsule points lie 6 off the axis, which is within the radius of 8 at one end
    // but beyond the 3 at the other.
    const FormCase cases[] = {
        {"circle", Circle{{50, 50}, 20}, {55, 50}, {75, 50}, {70, 50}},
        {"ellipse", Ellipse{{50, 50}, 30, 10, 0}, {75, 50}, {50, 65}, {80, 50}},
        {"turned ellipse", Ellipse{{50, 50}, 30, 10, 90}, {50, 75}, {75, 50}, {50, 80}},
        {"tapered capsule", Capsule{{10, 10}, {90, 10}, 8, 3}, {12, 16}, {88, 16}, {90, 13}},
        {"turned box", RoundBox{{50, 50}, {20, 5}, 0, 90}, {50, 68}, {68, 50}, {50, 70}},
        {"polygon", Polygon{{{0, 0}, {100, 0}, {0, 100}}}, {20, 20}, {60, 60}, {50, 0}},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(c.region.distance(c.inside), 0.0f);
        EXPECT_GT(c.region.distance(c.outside), 0.0f);
        EXPECT_NEAR(c.region.distance(c.edge), 0.0f, 0.6f);
    }
}

TEST(Region, ACutTakesAwayOnlyFromItsOwnRegion) {
    Region ring(Circle{{50, 50}, 20});
    ring.cut(Circle{{50, 50}, 10});
    EXPECT_GT(ring.distance({50, 50}), 0.0f);
    EXPECT_LT(ring.distance({65, 50}), 0.0f);
    // Joined to another region, the ring keeps its hole to itself.
    Region both(Circle{{50, 50}, 4});
    // The point at 57 is 7 from the centre, past the small circle's 4 but short of the ring's
    // inner 10, so it must still count as hole.
    both.add(ring);
    EXPECT_LT(both.distance({50, 50}), 0.0f);
    EXPECT_GT(both.distance({50, 57}), 0.0f);
    EXPECT_LT(both.distance({50, 65}), 0.0f);
}

// A face's outline runs round its eye holes: a point a few units beyond a hole's box is as far
// from the hole as it really is, so no outline is painted along the box.
TEST(Region, ThePaintAroundACutKnowsHowFarTheCutIs) {
    Region face(Circle{{100, 100}, 90});
    face.cut(Circle{{100, 100}, 10});
    // The hole's box ends at 110 on both axes. The true distance is 19.09 - 10 = 9.09, far more
    // than the outline's width of 4 used below, so the pixel there must show plain fill.
    const Vec beyondTheBox{113.5f, 113.5f};
    EXPECT_NEAR(face.distance(beyondTheBox), -(std::hypot(13.5f, 13.5f) - 10.0f), 0.01f);
    Canvas canvas(200, 200);
    Painter painter(canvas);
    painter.fill(face, Style(Rgb{200, 0, 0}).outline(Rgb{0, 0, 200}, 4.0f));
    EXPECT_EQ(canvas.pixel(114, 200 - 114), (std::array<std::uint8_t, 4>{200, 0, 0, 255}));
}

TEST(Region, ARoundedPolygonStaysInsideItsCorners) {
    const std::vector<Vec> corners{{0, 0}, {100, 0}, {100, 60}, {0, 60}};
    const Region rounded = roundedPolygon(corners, 10);
    EXPECT_LT(rounded.distance({50, 30}), -15.0f);
    EXPECT_GT(rounded.distance({1, 1}), 0.0f) << "the corner is rounded off";
    EXPECT_NEAR(rounded.distance({50, 0}), 0.0f, 0.6f);
    // Rounding may not push the shape out sideways by more than half a unit.
    const Box b = rounded.bounds();
    EXPECT_GE(b.x, -0.5f);
    EXPECT_LE(b.x + b.w, 100.5f);
}

TEST(Painter, PaintsSolidInsideSoftOnTheEdgeAndNothingOutside) {
    Canvas canvas(40, 40);
    Painter painter(canvas);
    // The edge falls at x = 30.25, a quarter of the way into pixel 30, which must therefore be
    // partly covered. The outline takes up 28.25 to 30.25, so pixel 29 is blue.
    painter.fill(Circle{{20, 20}, 10.25f}, Style(Rgb{200, 0, 0}).outline(Rgb{0, 0, 200}, 2.0f));
    EXPECT_EQ(canvas.pixel(20, 20), (std::array<std::uint8_t, 4>{200, 0, 0, 255}));
    const auto rim = canvas.pixel(20 + 9, 20);
    EXPECT_EQ(rim[2], 200) << "the outline lies inside the edge";
    const int edge = canvas.pixel(20 + 10, 20)[3];
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
    EXPECT_EQ(canvas.pixel(20 + 12, 20)[3], 0);
}

TEST(Painter, PaintLandsOnlyInsideTheClip) {
    Canvas canvas(40, 40);
    Painter painter(canvas);
    {
        // The box is given by centre and half size, so it spans x from 0 to 20 and the full
        // height. The circle reaches x = 35, but its part beyond 20 must stay unpainted.
        ClipScope clip(painter, RoundBox{{10, 20}, {10, 30}, 0});
        painter.fill(Circle{{20, 20}, 15}, Rgb{0, 150, 0});
    }
    EXPECT_EQ(canvas.pixel(10, 20)[3], 255);
    EXPECT_EQ(canvas.pixel(30, 20)[3], 0);
    painter.fill(Circle{{30, 20}, 3}, Rgb{0, 150, 0});
    EXPECT_EQ(canvas.pixel(30, 20)[3], 255) << "the clip ended with its scope";
}

}  // namespace
}  // namespace artgen
