/*
 * Draws small pictures and flat quads into in-memory images and reads the pixels back to pin down
 * coverage, sampling, blending and clipping. The expected values come from three places: colours
 * worked out by hand, a slow reference computed per pixel, or a second drawing of the same quad by
 * another route that must agree. Nodes are placed in design space with y up, and onTarget() turns
 * that into the rows of the target, which run down. Picture and target colours are premultiplied
 * 8-bit values, and an image nobody has written to reads as transparent black. Tests share only
 * constants and helper functions, and the random sweeps use fixed seeds, so a failure repeats with
 * the same maps.
 */
#include "engine/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Random.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace stage {
namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
// Doubles as the content of a new image: tests that draw on an unpainted target count a pixel as
// drawn when it differs from this value.
constexpr Color4B kClear{0, 0, 0, 0};

// Red, green on the top row; blue, white below.
Image quadrants() {
    Image image(2, 2);
    image.setPixel(0, 0, kRed);
    image.setPixel(1, 0, kGreen);
    image.setPixel(0, 1, kBlue);
    image.setPixel(1, 1, kWhite);
    return image;
}

// Every texel a different opaque colour that encodes its position.
Image numbered(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The casts keep only the low eight bits. Since 128 * 10 = 5 * 256, red repeats after
            // 128 columns and green after 128 rows, so pictures whose texels must be told apart
            // have to stay within that. The 140-pixel-wide images made here serve as a varied
            // backdrop, where a repeat does no harm.
            image.setPixel(x, y,
                           {static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 10), 77, 255});
        }
    }
    return image;
}

// The colour goes to setPixel() as it stands, so the caller multiplies the channels by alpha
// beforehand: half-transparent red is {128, 0, 0, 128}.
Image solid(int width, int height, Color4B premultiplied) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.setPixel(x, y, premultiplied);
    }
    return image;
}

// Design space (y up) to the pixels of a target `height` pixels tall, after a node's own transform.
AffineTransform onTarget(int height, const AffineTransform& node) {
    // after() applies its argument first, so the node places the point and the flip then gives y'
    // = height - y. On a target 8 tall, a quad over design y 2..4 ends up on rows 4 and 5.
    return AffineTransform{1, 0, 0, -1, 0, static_cast<float>(height)}.after(node);
}

// The first two members are where the x axis goes and the next two where the y axis goes, so
// positive angles turn counter-clockwise in design space: at 90 degrees (1, 0) goes to (0, 1),
// apart from float rounding.
AffineTransform rotation(float degrees) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
}

// x1 is exclusive, so (image, 4, 2, 4) gives the pixels at x 2 and 3.
std::vector<Color4B> rowOf(const Image& image, int y, int x0, int x1) {
    std::vector<Color4B> out;
    for (int x = x0; x < x1; ++x) out.push_back(image.pixel(x, y));
    return out;
}

// Counts the pixels that differ from `background`. With the expected colour passed in instead, a
// result of 0 proves that the whole image has it.
int countChanged(const Image& image, Color4B background) {
    int changed = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) changed += image.pixel(x, y) == background ? 0 : 1;
    }
    return changed;
}

struct PlacementCase {
    const char* name;
    AffineTransform node;
    QuadStyle style;
    // The 2x2 picture lands on pixels x 2..3, y 4..5 of an 8x8 target in this order.
    Color4B topLeft, topRight, bottomLeft, bottomRight;
};

QuadStyle flipped(bool x, bool y) {
    QuadStyle style;
    style.flipX = x;
    style.flipY = y;
    return style;
}

TEST(Rasterizer, PlacesPictureThroughTransforms) {
    // Each transform is chosen so the quad lands on the same four pixels and only the order of
    // colours changes. For the quarter turn, local (2, 2) goes to (-2, 2) and then to (2, 4), the
    // upper left of the landing area, so the picture's top right texel, green, comes first.
    const PlacementCase cases[] = {
        {"translated", AffineTransform::translation(2, 2), {}, kRed, kGreen, kBlue, kWhite},
        {"quarter turn",
         AffineTransform::translation(4, 2).after(rotation(90)),
         {},
         kGreen,
         kWhite,
         kRed,
         kBlue},
        {"half turn",
         AffineTransform::translation(4, 4).after(rotation(180)),
         {},
         kWhite,
         kBlue,
         kGreen,
         kRed},
        {"mirrored by the transform", AffineTransform{-1, 0, 0, 1, 4, 2}, {}, kGreen, kRed, kWhite, kBlue},
        {"flipX", AffineTransform::translation(2, 2), flipped(true, false), kGreen, kRed, kWhite, kBlue},
        {"flipY", AffineTransform::translation(2, 2), flipped(false, true), kBlue, kWhite, kRed, kGreen},
        {"flipX and flipY", AffineTransform::translation(2, 2), flipped(true, true), kWhite, kBlue, kGreen,
         kRed},
    };
    const Image picture = quadrants();
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        Image target(8, 8);
        raster::drawImage(target, picture, {2, 2}, onTarget(8, c.node), c.style);
        EXPECT_EQ(rowOf(target, 4, 2, 4), (std::vector<Color4B>{c.topLeft, c.topRight}));
        EXPECT_EQ(rowOf(target, 5, 2, 4), (std::vector<Color4B>{c.bottomLeft, c.bottomRight}));
        // The two row checks see only the landing area. The count catches pixels drawn anywhere
        // else.
        EXPECT_EQ(countChanged(target, kClear), 4);
    }
}

TEST(Rasterizer, ScalingRepeatsEachTexelOverItsShare) {
    Image target(8, 8);
    // A 2x2 quad scaled to 6x4 pixels with its lower-left corner at design (1, 2).
    const AffineTransform node = AffineTransform::translation(1, 2).after(AffineTransform::scaling(3, 2));
    raster::drawImage(target, quadrants(), {2, 2}, onTarget(8, node), {});
    const std::vector<Color4B> top = {kRed, kRed, kRed, kGreen, kGreen, kGreen};
    const std::vector<Color4B> bottom = {kBlue, kBlue, kBlue, kWhite, kWhite, kWhite};
    // Design y runs from 2 to 2 + 2 * 2 = 6, which is rows 2 to 5 of the 8-pixel target. Each
    // texel takes 3 columns and 2 rows, and all four together make the 24 pixels counted below.
    EXPECT_EQ(rowOf(target, 2, 1, 7), top);
    EXPECT_EQ(rowOf(target, 3, 1, 7), top);
    EXPECT_EQ(rowOf(target, 4, 1, 7), bottom);
    EXPECT_EQ(rowOf(target, 5, 1, 7), bottom);
    EXPECT_EQ(countChanged(target, kClear), 24);
}

TEST(Rasterizer, QuadSizeStretchesThePicture) {
    Image target(4, 4);
    // A 2x2 picture over a 4x4 quad at the origin, no node scaling.
    raster::drawImage(target, quadrants(), {4, 4}, onTarget(4, {}), {});
    // Each texel covers a 2x2 block. The first three samples sit right beside the middle of the
    // quad, where being off by one pixel would show a neighbouring colour.
    EXPECT_EQ(target.pixel(1, 1), kRed);
    EXPECT_EQ(target.pixel(2, 1), kGreen);
    EXPECT_EQ(target.pixel(1, 2), kBlue);
    EXPECT_EQ(target.pixel(3, 3), kWhite);
}

// For any map, a pixel is drawn exactly when its centre is inside the quad, and shows the texel
// under its centre. The reference inverts the map per pixel in double precision; centres within
// a hair of an edge may go either way.
struct MapCase {
    const char* name;
    AffineTransform node;
    // Size of the quad in the node's local units. It need not match the picture's size, in which
    // case the picture is stretched over it.
    Size quad;
    bool flipX = false;
    bool flipY = false;
};

// Returns how many pixels were clearly inside; stops at the first wrong pixel.
int expectCoverageMatchesReference(const Image& picture, const MapCase& c, int targetSize) {
    Image target(targetSize, targetSize);
    const AffineTransform map = onTarget(targetSize, c.node);
    QuadStyle style;
    style.flipX = c.flipX;
    style.flipY = c.flipY;
    raster::drawImage(target, picture, c.quad, map, style);

    // Widened to double before any arithmetic, so the reference adds hardly any rounding of its
    // own. The determinant is a divisor below, so the node must not squash the quad flat.
    const double a = map.a, b = map.b, cc = map.c, d = map.d, det = a * d - b * cc;
    int inside = 0;
    for (int y = 0; y < targetSize; ++y) {
        for (int x = 0; x < targetSize; ++x) {
            // The half moves from the pixel's corner to its centre, the point that decides both
            // coverage and the texel shown.
            const double px = x + 0.5 - map.tx, py = y + 0.5 - map.ty;
            // The inverse of x' = a*x + c*y + tx, y' = b*x + d*y + ty, giving the pixel centre in
            // the quad's local units.
            const double lx = (d * px - cc * py) / det, ly = (a * py - b * px) / det;
            const double u = lx / c.quad.width, v = ly / c.quad.height;  // 0..1 across the quad
            constexpr double kHair = 1e-4;
            // The margin is measured in fractions of the quad, not in pixels. A centre that is
            // neither clearly in nor clearly out is not checked and not counted.
            const bool clearlyIn = u > kHair && u < 1 - kHair && v > kHair && v < 1 - kHair;
            const bool clearlyOut = u < -kHair || u > 1 + kHair || v < -kHair || v > 1 + kHair;
            const Color4B got = target.pixel(x, y);
            if (clearlyOut) {
                EXPECT_EQ(got, kClear) << "outside at " << x << "," << y;
                // Returning at the first wrong pixel keeps one bad map from reporting every pixel
                // of the target.
                if (got != kClear) return inside;
            } else if (clearlyIn) {
                ++inside;
                // Flipping x mirrors the coordinate within the picture and leaves coverage alone,
                // which is why it is applied only after the inside test.
                const double tu = (c.flipX ? 1 - u : u) * picture.width();
                // v grows upwards from the quad's lower edge, so the unflipped case is the one
                // that inverts it: in a picture 5 rows tall, v = 0.9 gives (1 - 0.9) * 5 = 0.5,
                // which is row 0. Flipping cancels that inversion.
                const double tv = (c.flipY ? v : 1 - v) * picture.height();  // picture rows run down
                const double fu = tu - std::floor(tu), fv = tv - std::floor(tv);
                // So close to the border between two texels, rounding decides which one is read,
                // so the colour is not compared. The pixel has already been counted as inside, and
                // it could still have failed the coverage check had it been clearly out.
                if (std::min(fu, 1 - fu) < 1e-3 || std::min(fv, 1 - fv) < 1e-3) continue;
                const Color4B expected = picture.pixel(static_cast<int>(tu), static_cast<int>(tv));
                EXPECT_EQ(got, expected) << "inside at " << x << "," << y;
                if (got != expected) return inside;
            }
        }
    }
    return inside;
}

TEST(Rasterizer, DrawsExactlyThePixelsWhoseCentreIsInside) {
    // The cases mix enlarging, shrinking, stretching by quad size, turning, shearing and
    // mirroring, and the last one hangs over the edges of the 40x40 target. Fractional offsets
    // keep many quad edges off the pixel grid.
    const MapCase cases[] = {
        {"upright", AffineTransform::translation(3.3f, 4.6f), {7, 5}},
        {"scaled down",
         AffineTransform::translation(10.2f, 9.9f).after(AffineTransform::scaling(0.37f, 0.61f)),
         {7, 5}},
        {"scaled up",
         AffineTransform::translation(1.5f, 2.25f).after(AffineTransform::scaling(3.3f, 2.7f)),
         {7, 5}},
        {"stretched quad", AffineTransform::translation(2, 3), {23.5f, 11.2f}},
        {"17 degrees",
         AffineTransform::translation(20, 8).after(rotation(17)).after(AffineTransform::scaling(2.5f, 2.5f)),
         {7, 5}},
        {"45 degrees",
         AffineTransform::translation(20, 4).after(rotation(45)).after(AffineTransform::scaling(3, 3)),
         {7, 5}},
        {"-120 degrees",
         AffineTransform::translation(25, 30).after(rotation(-120)).after(AffineTransform::scaling(2, 3)),
         {7, 5}},
        {"sheared", AffineTransform{2, 0.5f, 1.25f, 2, 3, 4}, {7, 5}},
        {"mirrored and turned", AffineTransform{-1.5f, 1.1f, 0.9f, 1.7f, 30, 2}, {7, 5}},
        {"flipped",
         AffineTransform::translation(20, 8).after(rotation(33)).after(AffineTransform::scaling(2, 2)),
         {7, 5},
         true,
         true},
        {"over the edges",
         AffineTransform::translation(-9, -5).after(rotation(10)).after(AffineTransform::scaling(8, 9)),
         {7, 5}},
    };
    const Image picture = numbered(7, 5);
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A quad that missed the target would match the reference trivially, so at least one pixel
        // must be clearly inside.
        EXPECT_GT(expectCoverageMatchesReference(picture, c, 40), 0);
    }
}

TEST(Rasterizer, RandomMapsMatchTheReference) {
    // The fixed seed makes map number i the same on every run, so the index in the trace is enough
    // to find a failing map again.
    Random random(2024);
    const Image picture = numbered(9, 4);
    int inside = 0;
    for (int i = 0; i < 300; ++i) {
        const float scale = std::pow(10.0f, random.symmetric() * 1.5f);  // 0.03 .. 30
        // Stretches y differently from x, by a factor between 0.5 and 1.5, so that the two axes
        // cannot be confused unnoticed.
        const float aspect = 0.5f + random.uniform();
        const AffineTransform node =
            AffineTransform::translation(random.uniform() * 40 - 8, random.uniform() * 40 - 8)
                .after(rotation(random.uniform() * 360))
                .after(AffineTransform::scaling(scale, scale * aspect));
        const MapCase c{"random",
                        node,
                        {random.uniform() * 12 + 0.2f, random.uniform() * 12 + 0.2f},
                        random.uniform() < 0.5f,
                        random.uniform() < 0.5f};
        SCOPED_TRACE(i);
        inside += expectCoverageMatchesReference(picture, c, 32);
        // The helper reports with EXPECT, which does not stop the test. This does, leaving only
        // the first failing map in the output.
        if (HasFailure()) return;
    }
    // The maps must mostly land on the target for the sweep to mean anything.
    EXPECT_GT(inside, 300 * 40);
}

// The default style with bilinear sampling switched on. Callers adjust the copy they get.
QuadStyle smooth() {
    QuadStyle style;
    style.sampling = Sampling::Bilinear;
    return style;
}

TEST(Rasterizer, BilinearScalingBlendsNeighboursAndHoldsTheEdgeTexels) {
    // Transparent on the left, opaque white on the right, stretched to 8x1 pixels: half a texel
    // at each end holds the edge texel, the middle ramps in premultiplied steps.
    Image picture(2, 1);
    // Texel 0 is left unset and relies on a new image being transparent.
    picture.setPixel(1, 0, kWhite);
    Image target(8, 1);
    raster::drawImage(target, picture, {2, 1}, onTarget(1, AffineTransform::scaling(4, 1)), smooth());
    for (int x = 0; x < 8; ++x) {
        // The position of the pixel centre measured in texel centres: dividing by 4 undoes the
        // scale and the half shifts to the texel's centre. Pixels 0 and 1 come out below zero and
        // clamp to 0, pixel 2 gives 0.625 - 0.5 = 0.125 and so an alpha near 32, and pixels 6 and
        // 7 clamp to 1.
        const double towardsRight = std::clamp((x + 0.5) / 4.0 - 0.5, 0.0, 1.0);
        const Color4B got = target.pixel(x, 0);
        EXPECT_NEAR(got.a, 255.0 * towardsRight, 1.0) << x;
        // Premultiplied white has all four channels equal at any alpha. Mixing straight colours,
        // or rounding the channels differently, would break this even where alpha is within its
        // tolerance.
        EXPECT_EQ(got, (Color4B{got.a, got.a, got.a, got.a})) << x;
    }
}

TEST(Rasterizer, BilinearKeepsAPictureAtItsOwnSizeExact) {
    const Image picture = numbered(7, 5);
    // On the pixel grid and half a pixel off it: both copy the picture texel for texel.
    for (const float shift : {0.0f, 0.5f}) {
        Image target(9, 7);
        // With the half-pixel shift the quad spans x 1.5 to 8.5, so the centre of pixel 2 falls on
        // the border of texels 0 and 1, where plain interpolation would mix them evenly. The test
        // demands texel 1 unmixed, at the same place as without the shift.
        raster::drawImage(target, picture, {7, 5}, onTarget(7, AffineTransform::translation(1 + shift, 1)),
                          smooth());
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 7; ++x) EXPECT_EQ(target.pixel(x + 1, y + 1), picture.pixel(x, y)) << shift;
        }
    }
}

TEST(Rasterizer, BilinearCoversTheSamePixelsAsNearest) {
    // One colour reads as itself however it is mixed, so any difference is coverage or a read
    // past the picture. Thin pictures have no second row or column to mix with.
    Random random(99);
    for (int i = 0; i < 200; ++i) {
        // Widths run through 1 to 3 and heights through 1 to 4, so all 12 sizes come round every
        // 12 iterations: i = 5 gives 3 by 2.
        const Image picture = solid(1 + i % 3, 1 + (i / 3) % 4, {90, 60, 30, 200});
        const float scale = std::pow(10.0f, random.symmetric());
        const AffineTransform node =
            AffineTransform::translation(random.uniform() * 30, random.uniform() * 30)
                .after(rotation(random.uniform() * 360))
                .after(AffineTransform::scaling(scale, scale * (0.5f + random.uniform())));
        const Size quad{random.uniform() * 10 + 0.5f, random.uniform() * 10 + 0.5f};
        Image nearest(32, 32), bilinear(32, 32);
        raster::drawImage(nearest, picture, quad, onTarget(32, node), {});
        raster::drawImage(bilinear, picture, quad, onTarget(32, node), smooth());
        SCOPED_TRACE(i);
        // Comparing the counts first makes a coverage difference show up as such. The loop below
        // then checks that the same pixels were drawn, since equal counts alone would not prove
        // it.
        ASSERT_EQ(countChanged(nearest, kClear), countChanged(bilinear, kClear));
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(nearest.pixel(x, y), bilinear.pixel(x, y)) << x << "," << y;
        }
    }
}

// How much an upright quad is scaled, and whether it is mirrored.
struct UprightScale {
    float x, y;
    bool flipX;
};

// Enlarged (a group of pixels reads eight texels side by side), shrunk a little (sixteen) and
// shrunk further (texels read one by one), each way also mirrored.
const UprightScale kUprightScales[] = {{3.3f, 2.1f, false}, {1.875f, 1.40625f, true}, {1.13f, 0.9f, false},
                                       {0.9f, 1.2f, true},  {0.6f, 0.7f, false},      {0.45f, 0.5f, true},
                                       {0.3f, 3.0f, false}};

TEST(Rasterizer, UprightAndTurnedBilinearAgree) {
    // The same scaling drawn upright and turned a full circle, which takes the general path:
    // only the rounding of the turn, and of mixing rows before columns, may tell them apart.
    Image picture(48, 10);
    // The ramps stay within a byte (47 * 5 = 235, 9 * 25 = 225). Reading one texel off would
    // change red by 5 or green by 25, more than the tolerance of 2 below, while a tiny error in
    // position changes the colour only a little.
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 48; ++x)
            picture.setPixel(x, y,
                             {static_cast<std::uint8_t>(x * 5), static_cast<std::uint8_t>(y * 25), 77, 255});
    }
    for (const UprightScale& scale : kUprightScales) {
        SCOPED_TRACE(testing::Message() << scale.x << " x " << scale.y << (scale.flipX ? " mirrored" : ""));
        QuadStyle style = smooth();
        style.flipX = scale.flipX;
        const AffineTransform scaled =
            AffineTransform::translation(3, 2).after(AffineTransform::scaling(scale.x, scale.y));
        // Large enough that nothing is clipped: the widest case ends at 3 + 48 * 3.3 = 161.4 and
        // the tallest at 2 + 10 * 3 = 32.
        Image upright(170, 40), turned(170, 40);
        raster::drawImage(upright, picture, {48, 10}, onTarget(40, scaled), style);
        // A float cannot hold a full turn exactly, so the sine comes out tiny but not zero and the
        // map is not quite upright.
        raster::drawImage(turned, picture, {48, 10}, onTarget(40, scaled.after(rotation(360))), style);
        int compared = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 170; ++x) {
                const Color4B a = upright.pixel(x, y), b = turned.pixel(x, y);
                // The picture is opaque, so zero alpha can only mean that the pixel was not drawn.
                if (a.a == 0 || b.a == 0) continue;  // an edge pixel either may leave out
                ++compared;
                ASSERT_LE(std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}), 2)
                    << x << "," << y;
            }
        }
        // Guards against both drawings being empty. The tightest case is 0.45 by 0.5, which covers
        // 22 columns and 5 rows, 110 pixels, so this bound leaves room for only a few skipped
        // ones. A smaller scale in the table would need a lower bound here.
        EXPECT_GT(compared, 100);
    }
}

// A picture with clear margins, a clear row and a clear gap inside some rows, runs of one colour
// in the others (opaque or not, alike in some neighbouring rows and not in others), and a few
// lone texels at its edges: skipping what is clear, and drawing flat colour as a fill, must not
// change a single pixel.
Image blotted() {
    Image image(40, 24);
    for (int y = 5; y < 19; ++y) {
        if (y == 11) continue;
        // Both ends depend on the row, so neighbouring rows begin and end at different columns:
        // row 5 spans x 10 to 30, row 9 spans x 8 to 26.
        for (int x = 8 + y % 3; x < 31 - y % 5; ++x) {
            // Opens the gap at x 18 to 21 in rows 5, 10 and 15, so clear texels lie between drawn
            // ones and not just around them.
            if (y % 5 == 0 && x > 17 && x < 22) continue;
            const bool flat = x >= 10 && x < 28 - y % 3;
            // The colour changes every four rows: rows 5 to 7 and 12 to 15 are translucent, rows 8
            // to 10 and 16 to 18 opaque. Runs therefore match the row above within a band and
            // differ where two bands meet.
            const Color4B colour = y / 4 % 2 == 0 ? Color4B{200, 120, 40, 255} : Color4B{90, 60, 20, 150};
            image.setPixel(
                x, y,
                flat ? colour
                     : Color4B{static_cast<std::uint8_t>(x * 6), 90, static_cast<std::uint8_t>(y * 9), 200});
        }
    }
    image.setPixel(0, 2, kWhite);
    image.setPixel(39, 21, {0, 0, 40, 40});
    return image;
}

// A disc of one colour whose alpha falls off over its outer quarter, as sprites and particles
// often are: flat colour over most of it, which a turned picture fills.
Image softDisc(int side) {
    Image image(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Distance of the texel's centre from the middle of the disc, as a share of the
            // radius: 0 at the middle, 1 at the rim, more in the corners.
            const double r = std::hypot(x + 0.5 - side / 2.0, y + 0.5 - side / 2.0) / (side / 2.0);
            // Full alpha up to r = 0.75, then a straight fall to zero at r = 1: r = 0.875 gives
            // 0.5 * 255, cut to 127.
            const auto a = static_cast<std::uint8_t>(std::clamp((1.0 - r) * 4, 0.0, 1.0) * 255);
            image.setPixel(x, y,
                           {static_cast<std::uint8_t>(a * 7 / 8), static_cast<std::uint8_t>(a / 2), 0, a});
        }
    }
    return image;
}

TEST(Rasterizer, SkippingClearTexelsAndFillingFlatColourChangeNoPixel) {
    const AffineTransform placements[] = {
        AffineTransform::translation(5, 4),  // its own size
        AffineTransform::translation(3.3f, 2.6f).after(AffineTransform::scaling(1.875f, 1.40625f)),
        AffineTransform::translation(2, 3).after(AffineTransform::scaling(0.9f, 0.7f)),
        AffineTransform::translation(1, 1).after(AffineTransform::scaling(0.4f, 2.2f)),
        AffineTransform::translation(30, 6).after(rotation(27)).after(AffineTransform::scaling(1.3f, 1.1f)),
        AffineTransform::translation(60, 4).after(rotation(63)).after(AffineTransform::scaling(1.7f, 1.7f)),
        AffineTransform::translation(70, 80)
            .after(rotation(200.5f))
            .after(AffineTransform::scaling(0.9f, 1.2f)),
    };
    // Under the last two blends a clear source is not a no-op: One/Zero writes transparent black,
    // and DstColor/Zero multiplies the target down to zero. Skipping clear texels there would
    // leave the old pixels behind. The first three do leave the target alone for a clear source.
    const BlendFunc blends[] = {BlendFunc::normal(),
                                BlendFunc::additive(),
                                BlendFunc::eraseByAlpha(),
                                {BlendFactor::One, BlendFactor::Zero},
                                {BlendFactor::DstColor, BlendFactor::Zero}};
    for (const Image& picture : {blotted(), softDisc(56)}) {
        // Built from the picture it is used with, since it describes that picture's texels. The
        // style only points to it, so it has to outlive the drawings made with that style.
        const TexelExtents extents(picture);
        const Size size{static_cast<float>(picture.width()), static_cast<float>(picture.height())};
        for (const AffineTransform& placement : placements) {
            for (const BlendFunc blend : blends) {
                for (const Sampling sampling : {Sampling::Nearest, Sampling::Bilinear}) {
                    for (const bool flipped : {false, true}) {
                        QuadStyle whole;
                        whole.blend = blend;
                        whole.sampling = sampling;
                        whole.flipX = flipped;
                        whole.flipY = flipped;
                        QuadStyle skipping = whole;
                        // The only difference between the two styles, so any pixel that differs
                        // comes from using the extents.
                        skipping.extents = &extents;
                        // A backdrop that varies from pixel to pixel shows a wrongly skipped or
                        // wrongly filled pixel under each blend, where an empty one could hide it.
                        Image expected = numbered(140, 100), got = numbered(140, 100);
                        raster::drawImage(expected, picture, size, onTarget(100, placement), whole);
                        raster::drawImage(got, picture, size, onTarget(100, placement), skipping);
                        for (int y = 0; y < 100; ++y) {
                            for (int x = 0; x < 140; ++x)
                                ASSERT_EQ(got.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
                        }
                    }
                }
            }
        }
    }
}

TEST(Rasterizer, UprightBilinearRowsComeOutAsIfDrawnOneByOne) {
    // A picture drawn taller than itself reads each picture row for several rows of the target,
    // and what one row works out may be kept for the next: drawn a row at a time, nothing is
    // kept, and every pixel must come out the same. Clear texels and flat colour make the
    // columns drawn differ from row to row.
    const Image picture = blotted();
    const TexelExtents extents(picture);
    for (const UprightScale& scale : kUprightScales) {
        for (const bool skipping : {false, true}) {
            for (const bool flipY : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << scale.x << " x " << scale.y << (scale.flipX ? " mirrored" : "")
                             << (skipping ? " skipping" : "") << (flipY ? " upside down" : ""));
                QuadStyle style = smooth();
                style.flipX = scale.flipX;
                style.flipY = flipY;
                // A null pointer draws without extents. Both ways are needed because the extents
                // change which columns of a row get drawn.
                style.extents = skipping ? &extents : nullptr;
                const AffineTransform placement = AffineTransform::translation(2.3f, 1.6f)
                                                      .after(AffineTransform::scaling(scale.x, scale.y));
                const Size size{40, 24};
                // Both start from the same backdrop and are large enough for the biggest
                // placements, which reach x 2.3 + 40 * 3.3 = 134.3 and a height of 1.6 + 24 * 3 =
                // 73.6.
                Image whole = numbered(140, 80), byRows = numbered(140, 80);
                raster::drawImage(whole, picture, size, onTarget(80, placement), style);
                // The last argument limits a call to a band of rows with an exclusive end, here a
                // single row. The 80 bands cover the target without overlap, so each pixel is
                // blended at most once, as in the single call. An overlap would blend translucent
                // texels twice.
                for (int y = 0; y < 80; ++y)
                    raster::drawImage(byRows, picture, size, onTarget(80, placement), style, {y, y + 1});
                for (int y = 0; y < 80; ++y) {
                    for (int x = 0; x < 140; ++x)
                        ASSERT_EQ(byRows.pixel(x, y), whole.pixel(x, y)) << x << "," << y;
                }
            }
        }
    }
}

TEST(Rasterizer, APictureSqueezedToAFewPixelsReadsOnlyItsOwnTexels) {
    // The widest picture drawn, squeezed to three pixels upright and turned: thousands of texels
    // per pixel, where a step clamped too loosely would run the coordinates past 32 bits.
    const Color4B colour{40, 80, 120, 255};
    // Across three pixels this is 16384 / 3, about 5461 texels per pixel. With one colour
    // throughout, any other value in the target means that a texel outside the picture was read or
    // mixed in.
    const Image picture = solid(16384, 2, colour);
    for (const Sampling sampling : {Sampling::Nearest, Sampling::Bilinear}) {
        // No turn, a slight turn and a clear one. The slight turn stays nearly upright, so a step
        // of one pixel still crosses thousands of texels.
        for (const float degrees : {0.0f, 0.7f, 33.0f}) {
            Image target(8, 8);
            QuadStyle style;
            style.sampling = sampling;
            const AffineTransform node = AffineTransform::translation(4, 2).after(rotation(degrees));
            raster::drawImage(target, picture, {3, 3}, onTarget(8, node), style);
            int drawn = 0;
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    if (target.pixel(x, y) == kClear) continue;
                    ++drawn;
                    EXPECT_EQ(target.pixel(x, y), colour) << degrees << " at " << x << "," << y;
                }
            }
            // Upright, the quad covers 3 * 3 = 9 pixels. The lower bound allows for edges lost to
            // turning but fails if the drawing vanishes, which the colour check alone would
            // accept.
            EXPECT_GT(drawn, 4) << degrees;
        }
    }
}

TEST(Rasterizer, OpaqueCopyGivesTheBlendedPixels) {
    const Image picture = numbered(13, 6);
    QuadStyle copied;
    // States that every texel is opaque, which holds for numbered() as it sets alpha to 255.
    // Normal blending then weighs the target by 1 - 1 = 0, so a plain copy has to give the same
    // result.
    copied.opaqueSource = true;
    // The first corner keeps the picture wholly on the 16x8 target, the second cuts it at the left
    // and top, the third at the right and bottom. A copy that started at the wrong texel after
    // clipping would show here.
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{-4, 3}, Vec2{9, -2}}) {
        Image blended(16, 8), copiedTarget(16, 8);
        blended.clear({1, 2, 3, 255});
        copiedTarget.clear({1, 2, 3, 255});
        const AffineTransform map = onTarget(8, AffineTransform::translation(corner.x, corner.y));
        raster::drawImage(blended, picture, {13, 6}, map, {});
        raster::drawImage(copiedTarget, picture, {13, 6}, map, copied);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x)
                EXPECT_EQ(copiedTarget.pixel(x, y), blended.pixel(x, y)) << x << "," << y;
        }
    }
}

TEST(Rasterizer, KnowsWhichPixelsADrawingReplaces) {
    struct ReplaceCase {
        const char* name;
        Size quad;
        AffineTransform node;
        QuadStyle style;
        // Edges in target pixels, with right and bottom exclusive. An empty box means that no
        // pixel may be taken as replaced.
        PixelBox replaced;
    };
    QuadStyle opaque;
    opaque.opaqueSource = true;
    QuadStyle faded = opaque;
    // One step below full opacity already lets some of the target through, so nothing counts as
    // replaced.
    faded.opacity = 254;
    QuadStyle added = opaque;
    added.blend = BlendFunc::additive();
    QuadStyle mirrored = opaque;
    mirrored.flipX = true;
    constexpr PixelBox kWhole{0, 0, 8, 6};
    // A box covers only pixels whose old content cannot show through. Shifted by 0.6, the quad
    // misses the centre of column 0 at 0.5, so the box starts at 1. The strip over design y 4 to 6
    // is rows 0 and 1. A turned quad that leaves a corner open yields an empty box, while one
    // large enough to cover the target yields all of it.
    const ReplaceCase cases[] = {
        {"exactly the target", {8, 6}, {}, opaque, kWhole},
        {"mirrored", {8, 6}, {}, mirrored, kWhole},
        {"larger and turned",
         {40, 40},
         AffineTransform::translation(4, -16).after(rotation(30)),
         opaque,
         kWhole},
        {"turned, short of a corner", {8, 6}, rotation(10), opaque, {}},
        {"picture not opaque", {8, 6}, {}, {}, {}},
        {"one column short", {7, 6}, {}, opaque, {0, 0, 7, 6}},
        {"shifted off an edge", {8, 6}, AffineTransform::translation(0.6f, 0), opaque, {1, 0, 8, 6}},
        {"a strip at the top", {8, 2}, AffineTransform::translation(0, 4), opaque, {0, 0, 8, 2}},
        {"not fully opaque", {8, 6}, {}, faded, {}},
        {"added on top", {8, 6}, {}, added, {}},
    };
    // Can be const and shared by all cases because replacedBox() only answers a question and draws
    // nothing.
    const Image target(8, 6);
    for (const ReplaceCase& c : cases) {
        const PixelBox box = raster::replacedBox(target, c.quad, c.quad, onTarget(6, c.node), c.style);
        // As arrays, the four edges are printed as numbers when the comparison fails.
        EXPECT_EQ((std::array{box.left, box.top, box.right, box.bottom}),
                  (std::array{c.replaced.left, c.replaced.top, c.replaced.right, c.replaced.bottom}))
            << c.name;
    }
    // A design-sized background stretched over a phone's or a 4K window replaces all of it.
    for (const Size window : {Size{1920, 1080}, Size{3840, 2160}}) {
        const Image large(static_cast<int>(window.width), static_cast<int>(window.height));
        // Written out with the y flip included, so it does not go through onTarget(). The factors
        // are 1.875 by 1.40625 and 3.75 by 2.8125, which a float holds exactly, so the far edges
        // should fall right on the window's border and not a column or row short of it.
        const AffineTransform stretched{window.width / 1024, 0, 0, -window.height / 768, 0, window.height};
        EXPECT_EQ(raster::replacedBox(large, {1024, 768}, {1024, 768}, stretched, opaque),
                  (PixelBox{0, 0, large.width(), large.height()}))
            << window.width;
    }
}

TEST(Rasterizer, TintAndOpacityScaleTheSource) {
    struct TintCase {
        const char* name;
        Color4B texel;
        Color3B tint;
        std::uint8_t opacity;
        Color4B expected;  // drawn over transparent black
    };
    // The tint scales colour only, while opacity scales alpha too, since the texels are
    // premultiplied. With both, green goes 100 * 128/255 * 128/255 = 25.2, so 25. In the last case
    // opacity 51 is a fifth: alpha 128 becomes 25.6 and rounds to 26.
    const TintCase cases[] = {
        {"untouched", {200, 100, 50, 255}, {255, 255, 255}, 255, {200, 100, 50, 255}},
        {"tint only", {200, 100, 50, 255}, {255, 128, 0}, 255, {200, 50, 0, 255}},
        {"opacity only", {200, 100, 50, 255}, {255, 255, 255}, 128, {100, 50, 25, 128}},
        {"both", {200, 100, 50, 255}, {255, 128, 0}, 128, {100, 25, 0, 128}},
        {"translucent texel", {100, 50, 25, 128}, {255, 255, 255}, 51, {20, 10, 5, 26}},
    };
    for (const TintCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Wide enough for the four-pixel groups and a ragged end.
        Image target(11, 1);
        QuadStyle style;
        style.tint = c.tint;
        style.opacity = c.opacity;
        raster::drawImage(target, solid(11, 1, c.texel), {11, 1}, onTarget(1, {}), style);
        for (int x = 0; x < 11; ++x) EXPECT_EQ(target.pixel(x, 0), c.expected) << x;
    }
}

TEST(Rasterizer, NothingToDrawLeavesTargetUntouched) {
    const Color4B background{10, 20, 30, 40};
    struct EmptyCase {
        const char* name;
        Image source;
        Size quad;
        AffineTransform map;
        std::uint8_t opacity;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Several cases sit right on a limit: moved by -2, the quad ends exactly at x = 0, and moved
    // by 4 it begins exactly at the right edge. Touching the target is not enough, because no
    // pixel centre lies inside.
    const EmptyCase cases[] = {
        {"zero opacity", quadrants(), {2, 2}, onTarget(4, {}), 0},
        {"empty picture", Image(), {2, 2}, onTarget(4, {}), 255},
        {"zero width", quadrants(), {0, 2}, onTarget(4, {}), 255},
        {"negative height", quadrants(), {2, -2}, onTarget(4, {}), 255},
        {"squeezed flat", quadrants(), {2, 2}, onTarget(4, AffineTransform::scaling(1, 0)), 255},
        {"not a number", quadrants(), {2, 2}, onTarget(4, AffineTransform::translation(nan, 1)), 255},
        {"left of the target", quadrants(), {2, 2}, onTarget(4, AffineTransform::translation(-2, 0)), 255},
        {"right of the target", quadrants(), {2, 2}, onTarget(4, AffineTransform::translation(4, 0)), 255},
        {"above the target", quadrants(), {2, 2}, onTarget(4, AffineTransform::translation(1, 4)), 255},
        {"below the target", quadrants(), {2, 2}, onTarget(4, AffineTransform::translation(1, -2.6f)), 255},
        {"far away", quadrants(), {2, 2}, onTarget(4, AffineTransform::translation(1e9f, -1e9f)), 255},
    };
    for (const EmptyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Image target(4, 4);
        target.clear(background);
        // Read back from the target, so the check holds whatever form clear() stores the colour
        // in.
        const Color4B cleared = target.pixel(0, 0);
        QuadStyle style;
        style.opacity = c.opacity;
        raster::drawImage(target, c.source, c.quad, c.map, style);
        // Where only the picture or the opacity is missing a fill would still draw.
        if (!c.source.empty() && c.opacity != 0)
            raster::fillQuad(target, c.quad, c.map, kRed, BlendFunc::normal());
        EXPECT_EQ(countChanged(target, cleared), 0);
    }
}

TEST(Rasterizer, ClipsQuadsHangingOverTheEdges) {
    const Image picture = numbered(6, 6);
    struct ClipCase {
        const char* name;
        Vec2 corner;  // design position of the picture's lower-left corner on a 4x4 target
    };
    // The corners are whole numbers, so texels and pixels line up one to one and the casts below
    // lose nothing.
    const ClipCase cases[] = {{"left", {-3, 0}},
                              {"right", {2, -1}},
                              {"top", {-1, 1}},
                              {"bottom", {0, -4}},
                              {"all sides", {-1, -1}}};
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        Image target(4, 4);
        raster::drawImage(target, picture, {6, 6},
                          onTarget(4, AffineTransform::translation(c.corner.x, c.corner.y)), {});
        // Pixel (x, y) shows texel (x - cornerX, y - (4 - 6 - cornerY)) when that exists.
        const int offsetX = static_cast<int>(c.corner.x);
        // The picture's top edge is at design y corner + 6, which is row 4 - (corner + 6). For
        // "top" with corner (-1, 1) the offsets are -1 and -3, so pixel (0, 0) shows texel (1, 3).
        // For "bottom" the offset is 2, and rows 0 and 1 stay clear.
        const int offsetY = 4 - 6 - static_cast<int>(c.corner.y);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                const int tx = x - offsetX, ty = y - offsetY;
                const bool onPicture = tx >= 0 && tx < 6 && ty >= 0 && ty < 6;
                EXPECT_EQ(target.pixel(x, y), onPicture ? picture.pixel(tx, ty) : kClear) << x << "," << y;
            }
        }
    }
}

TEST(Rasterizer, HugeQuadCoversTheWholeTarget) {
    Image target(5, 3);
    const AffineTransform node =
        AffineTransform::translation(-1e5f, -1e5f).after(AffineTransform::scaling(1e5f, 1e5f));
    raster::drawImage(target, solid(2, 2, kBlue), {2, 2}, onTarget(3, node), {});
    // The quad reaches 100000 units to each side of the origin, so the tiny target lies near its
    // middle. Passing blue as the background makes this count the pixels that were missed.
    EXPECT_EQ(countChanged(target, kBlue), 0);
}

// ---- blending ----

struct BlendCase {
    const char* name;
    BlendFunc blend;
    Color4B source;       // premultiplied
    Color4B destination;  // premultiplied
    Color4B expected;
};

// The modes the scenes draw with, worked out by hand.
const BlendCase kBlendCases[] = {
    {"normal, transparent source", BlendFunc::normal(), {0, 0, 0, 0}, {10, 20, 30, 40}, {10, 20, 30, 40}},
    {"normal, opaque source", BlendFunc::normal(), {255, 0, 0, 255}, {10, 20, 30, 40}, {255, 0, 0, 255}},
    {"normal, half over blue", BlendFunc::normal(), {128, 0, 0, 128}, {0, 0, 255, 255}, {128, 0, 127, 255}},
    {"normal, half over half", BlendFunc::normal(), {0, 100, 0, 128}, {100, 0, 0, 128}, {50, 100, 0, 192}},
    {"normal, colour above alpha saturates",
     BlendFunc::normal(),
     {250, 0, 0, 10},
     {200, 0, 0, 255},
     {255, 0, 0, 255}},
    {"additive", BlendFunc::additive(), {128, 64, 0, 128}, {100, 100, 100, 200}, {228, 164, 100, 255}},
    {"additive saturates",
     BlendFunc::additive(),
     {255, 255, 255, 255},
     {200, 10, 0, 100},
     {255, 255, 255, 255}},
    {"additive, transparent source", BlendFunc::additive(), {0, 0, 0, 0}, {1, 2, 3, 4}, {1, 2, 3, 4}},
    {"straight-alpha additive",
     {BlendFactor::SrcAlpha, BlendFactor::One},
     {128, 64, 0, 128},
     {100, 100, 100, 200},
     {164, 132, 100, 255}},
    {"erase by colour", BlendFunc::eraseByColor(), {255, 0, 128, 255}, {200, 100, 50, 255}, {0, 100, 25, 0}},
    {"erase by colour, black brush",
     BlendFunc::eraseByColor(),
     {0, 0, 0, 255},
     {200, 100, 50, 255},
     {200, 100, 50, 0}},
    {"erase by alpha, soft brush",
     BlendFunc::eraseByAlpha(),
     {128, 128, 128, 128},
     {200, 100, 50, 255},
     {100, 50, 25, 127}},
    {"erase by alpha, hard brush",
     BlendFunc::eraseByAlpha(),
     {255, 255, 255, 255},
     {200, 100, 50, 255},
     {0, 0, 0, 0}},
    {"erase by alpha, no coverage",
     BlendFunc::eraseByAlpha(),
     {0, 0, 0, 0},
     {200, 100, 50, 255},
     {200, 100, 50, 255}},
    {"multiply",
     {BlendFactor::DstColor, BlendFactor::Zero},
     {128, 255, 0, 255},
     {200, 100, 50, 255},
     {100, 100, 0, 255}},
    {"screen",
     {BlendFactor::OneMinusDstColor, BlendFactor::One},
     {128, 128, 128, 128},
     {255, 0, 100, 255},
     {255, 128, 178, 255}},
    {"straight alpha",
     {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha},
     {200, 0, 0, 128},
     {0, 0, 200, 255},
     {100, 0, 100, 191}},
    {"keep destination", {BlendFactor::Zero, BlendFactor::One}, {200, 0, 0, 128}, {1, 2, 3, 4}, {1, 2, 3, 4}},
};

TEST(Rasterizer, BlendsLikeTheGlFormula) {
    for (const BlendCase& c : kBlendCases) {
        SCOPED_TRACE(c.name);
        // Spans of one pixel and of several, so single pixels, groups of four and ragged ends all
        // go through the same arithmetic.
        for (int width : {1, 3, 4, 6, 9}) {
            SCOPED_TRACE(width);
            Image target = solid(width, 1, c.destination);
            QuadStyle style;
            style.blend = c.blend;
            raster::drawImage(target, solid(width, 1, c.source), {static_cast<float>(width), 1},
                              onTarget(1, {}), style);
            for (int x = 0; x < width; ++x) EXPECT_EQ(target.pixel(x, 0), c.expected) << x;
        }
    }
}

TEST(Rasterizer, FillQuadBlendsLikeDrawImage) {
    for (const BlendCase& c : kBlendCases) {
        // Fills take straight colours, which only exist for properly premultiplied ones.
        if (c.source.a == 0 || std::max({c.source.r, c.source.g, c.source.b}) > c.source.a) continue;
        SCOPED_TRACE(c.name);
        // Divides alpha out again, rounded to nearest so that premultiplying restores the source:
        // 64 at alpha 128 becomes 16384 / 128 = 128, and 128 * 128/255 rounds back to 64. The
        // check above keeps alpha from being zero here and the quotient from exceeding a byte.
        const Color4B straight{static_cast<std::uint8_t>((c.source.r * 255 + c.source.a / 2) / c.source.a),
                               static_cast<std::uint8_t>((c.source.g * 255 + c.source.a / 2) / c.source.a),
                               static_cast<std::uint8_t>((c.source.b * 255 + c.source.a / 2) / c.source.a),
                               c.source.a};
        Image filled = solid(5, 1, c.destination);
        Image drawn = solid(5, 1, c.destination);
        raster::fillQuad(filled, {5, 1}, onTarget(1, {}), straight, c.blend);
        QuadStyle style;
        style.blend = c.blend;
        raster::drawImage(drawn, solid(5, 1, c.source), {5, 1}, onTarget(1, {}), style);
        for (int x = 0; x < 5; ++x) EXPECT_EQ(filled.pixel(x, 0), drawn.pixel(x, 0)) << x;
    }
}

// Every pair of factors, the fast paths included, against the formula channel by channel.
std::uint32_t factorFor(BlendFactor f, int channel, Color4B s, Color4B d) {
    // Indexed by channel in the order r, g, b, a. For channel 3 the colour factors therefore pick
    // alpha, as GL defines them.
    const std::uint8_t sc[4] = {s.r, s.g, s.b, s.a};
    const std::uint8_t dc[4] = {d.r, d.g, d.b, d.a};
    switch (f) {
        case BlendFactor::Zero:
            return 0;
        case BlendFactor::One:
            return 255;
        case BlendFactor::SrcColor:
            return sc[channel];
        case BlendFactor::OneMinusSrcColor:
            return 255u - sc[channel];
        case BlendFactor::SrcAlpha:
            return s.a;
        case BlendFactor::OneMinusSrcAlpha:
            return 255u - s.a;
        case BlendFactor::DstAlpha:
            return d.a;
        case BlendFactor::OneMinusDstAlpha:
            return 255u - d.a;
        case BlendFactor::DstColor:
            return dc[channel];
        case BlendFactor::OneMinusDstColor:
            return 255u - dc[channel];
    }
    // Reached only by a value outside the enumerators handled above.
    return 0;
}

Color4B formula(BlendFunc blend, Color4B s, Color4B d) {
    const std::uint8_t sc[4] = {s.r, s.g, s.b, s.a};
    const std::uint8_t dc[4] = {d.r, d.g, d.b, d.a};
    std::uint8_t out[4];
    for (int ch = 0; ch < 4; ++ch) {
        // Rounds x * f / 255 to the nearest integer by doubling both sides and adding half the
        // divisor: 100 * 128 gives (25600 + 255) / 510 = 50. An exact tie cannot occur because 255
        // is odd, and the largest product is far below the 32-bit limit.
        const auto term = [](std::uint32_t x, std::uint32_t f) { return (x * f * 2 + 255) / 510; };
        // The two products are rounded on their own before they are added, so two products worth
        // 0.4 each give 0 and not 1. The rasterizer is compared bit for bit, so rounding the sum
        // just once would not match.
        const std::uint32_t sum =
            term(sc[ch], factorFor(blend.src, ch, s, d)) + term(dc[ch], factorFor(blend.dst, ch, s, d));
        out[ch] = static_cast<std::uint8_t>(std::min(sum, 255u));
    }
    return {out[0], out[1], out[2], out[3]};
}

TEST(Rasterizer, EveryFactorPairMatchesTheFormula) {
    constexpr BlendFactor kFactors[] = {
        BlendFactor::Zero,     BlendFactor::One,
        BlendFactor::SrcColor, BlendFactor::OneMinusSrcColor,
        BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha,
        BlendFactor::DstAlpha, BlendFactor::OneMinusDstAlpha,
        BlendFactor::DstColor, BlendFactor::OneMinusDstColor,
    };
    // Some of these have colour above their alpha. {40, 0, 0, 0} has no alpha yet still adds red
    // under a source factor of One, so a shortcut that treats zero alpha as nothing to draw would
    // be caught, and {255, 0, 0, 20} pushes sums past 255.
    const Color4B pixels[] = {{0, 0, 0, 0},       {255, 255, 255, 255}, {128, 0, 64, 128},
                              {10, 200, 30, 255}, {90, 45, 0, 90},      {3, 2, 1, 7},
                              {255, 0, 0, 20},    {77, 66, 55, 200},    {40, 0, 0, 0}};
    constexpr int kCount = static_cast<int>(std::size(pixels));
    // Row 0 holds every source, row 1 every destination, paired by column.
    Image source(kCount * kCount, 1);
    Image destination(kCount * kCount, 1);
    // Counts through all 81 pairs, with the source changing every nine columns: i = 29 pairs
    // source 3 with destination 2.
    for (int i = 0; i < kCount * kCount; ++i) {
        source.setPixel(i, 0, pixels[i / kCount]);
        destination.setPixel(i, 0, pixels[i % kCount]);
    }
    for (BlendFactor src : kFactors) {
        for (BlendFactor dst : kFactors) {
            const BlendFunc blend{src, dst};
            SCOPED_TRACE(testing::Message() << static_cast<int>(src) << " / " << static_cast<int>(dst));
            // A fresh copy for each factor pair, because drawing overwrites it while the formula
            // still needs the untouched destination.
            Image target = destination;
            QuadStyle style;
            style.blend = blend;
            raster::drawImage(target, source, {static_cast<float>(source.width()), 1}, onTarget(1, {}),
                              style);
            for (int i = 0; i < source.width(); ++i) {
                ASSERT_EQ(target.pixel(i, 0), formula(blend, source.pixel(i, 0), destination.pixel(i, 0)))
                    << i;
            }
        }
    }
}

TEST(Rasterizer, EveryPixelOfALongSpanIsBlendedOnce) {
    // Additive blending shows a pixel blended twice at once.
    for (int width = 1; width <= 13; ++width) {
        SCOPED_TRACE(width);
        Image target = solid(13, 1, {10, 10, 10, 255});
        QuadStyle style;
        style.blend = BlendFunc::additive();
        raster::drawImage(target, solid(width, 1, {20, 20, 20, 255}), {static_cast<float>(width), 1},
                          onTarget(1, {}), style);
        for (int x = 0; x < 13; ++x) {
            EXPECT_EQ(target.pixel(x, 0), (x < width ? Color4B{30, 30, 30, 255} : Color4B{10, 10, 10, 255}))
                << x;
        }
    }
}

TEST(Rasterizer, FillQuadCoversTheQuadWithPremultipliedColour) {
    Image target(6, 5);
    raster::fillQuad(target, {3, 2}, onTarget(5, AffineTransform::translation(1, 1)), {255, 0, 0, 128},
                     BlendFunc::normal());
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Design y 1 to 3 on a target 5 tall is rows 2 and 3. The fill takes straight colour,
            // so red 255 at alpha 128 is stored as 128.
            const bool inside = x >= 1 && x < 4 && y >= 2 && y < 4;
            EXPECT_EQ(target.pixel(x, y), (inside ? Color4B{128, 0, 0, 128} : kClear)) << x << "," << y;
        }
    }
}

TEST(Rasterizer, RotatedFillCoversItsArea) {
    Image target(64, 64);
    const AffineTransform node = AffineTransform::translation(32, 8).after(rotation(30));
    raster::fillQuad(target, {24, 18}, onTarget(64, node), kWhite, BlendFunc::normal());
    // The turned quad lies wholly on the target, so the number of covered pixel centres must be
    // close to its area of 432. The allowance is for centres near the slanted edges.
    EXPECT_NEAR(countChanged(target, kClear), 24 * 18, 12);
}

TEST(BlendFunc, FactorFromGlKeepsKnownValuesAndFallsBackOtherwise) {
    struct GlCase {
        int value;
        BlendFactor fallback;
        BlendFactor expected;
    };
    // For the recognised values the fallback differs from the expected factor, so returning it by
    // mistake would fail. The unrecognised ones, a negative number among them, must return the
    // fallback they were given.
    const GlCase cases[] = {
        {0, BlendFactor::One, BlendFactor::Zero},
        {1, BlendFactor::Zero, BlendFactor::One},
        {770, BlendFactor::One, BlendFactor::SrcAlpha},
        {771, BlendFactor::One, BlendFactor::OneMinusSrcAlpha},
        {774, BlendFactor::One, BlendFactor::DstColor},
        {775, BlendFactor::One, BlendFactor::OneMinusDstColor},
        {2, BlendFactor::One, BlendFactor::One},
        {769 + 100, BlendFactor::OneMinusSrcAlpha, BlendFactor::OneMinusSrcAlpha},
        {-1, BlendFactor::One, BlendFactor::One},
    };
    for (const GlCase& c : cases)
        EXPECT_EQ(BlendFunc::factorFromGl(c.value, c.fallback), c.expected) << c.value;
}

}  // namespace
}  // namespace stage
