#include "engine/render/TexelExtents.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace stage {
namespace {

TEST(TexelExtents, FindEachRowsFirstAndLastTexelThatIsNotClearAndTheOctagonAroundThem) {
    Image picture(6, 4);
    picture.setPixel(2, 1, {0, 0, 0, 1});  // barely there is still there
    picture.setPixel(4, 1, {9, 0, 0, 9});
    picture.setPixel(5, 3, {0, 0, 9, 9});
    const TexelExtents extents(picture);
    EXPECT_GE(extents.row(0).begin, extents.row(0).end);
    EXPECT_EQ((std::array{extents.row(1).begin, extents.row(1).end}), (std::array{2, 5}));
    EXPECT_GE(extents.row(2).begin, extents.row(2).end);
    EXPECT_EQ((std::array{extents.row(3).begin, extents.row(3).end}), (std::array{5, 6}));
    EXPECT_EQ((std::array{extents.left(), extents.right(), extents.top(), extents.bottom()}),
              (std::array{2, 6, 1, 4}));
    EXPECT_EQ(
        (std::array{extents.sumLow(), extents.sumHigh(), extents.differenceLow(), extents.differenceHigh()}),
        (std::array{3, 10, 0, 4}));
    EXPECT_FALSE(extents.octagonIsWhole());
    EXPECT_FALSE(extents.rowsAreWhole());
}

TEST(TexelExtents, FindEachRowsLongestRunOfOneColour) {
    Image picture(40, 3);
    for (int x = 0; x < 40; ++x) {
        // Row 0: a run of 20 beside one of 12; row 1: runs too short to count; row 2: clear
        // texels make no run, however many.
        picture.setPixel(x, 0, x < 20 ? Color4B{1, 2, 3, 255} : Color4B{9, 9, 9, 90});
        picture.setPixel(x, 1, {static_cast<std::uint8_t>(x / 10), 0, 0, 255});
    }
    const TexelExtents extents(picture);
    const TexelExtents::Run run = extents.flatRun(0);
    EXPECT_EQ((std::array{run.begin, run.end}), (std::array{0, 20}));
    EXPECT_EQ(run.colour, picture.pixel(0, 0).r | (picture.pixel(0, 0).g << 8) |
                              (picture.pixel(0, 0).b << 16) |
                              (static_cast<std::uint32_t>(picture.pixel(0, 0).a) << 24));
    EXPECT_GE(extents.flatRun(1).begin, extents.flatRun(1).end);
    EXPECT_GE(extents.flatRun(2).begin, extents.flatRun(2).end);
}

// A disc of one colour with a shaded rim, and a clear ring cut into the colour off the middle, as
// an octagon that fits the disc alone would overlap.
Image ringedDisc() {
    Image picture(60, 50);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 60; ++x) {
            const double r = std::hypot(x + 0.5 - 30, y + 0.5 - 25);
            if (r < 22 && !(r > 17 && r < 18.5 && x > 34))
                picture.setPixel(x, y, r < 19 ? Color4B{200, 100, 50, 255} : Color4B{90, 40, 20, 120});
        }
    }
    return picture;
}

TEST(TexelExtents, FindAnOctagonOfOneColourThatHoldsMostOfIt) {
    const Image picture = ringedDisc();
    const TexelExtents::FlatOctagon flat = TexelExtents(picture).flatOctagon();
    ASSERT_FALSE(flat.empty());
    EXPECT_EQ(flat.colour, 50u << 16 | 100u << 8 | 200u | 255u << 24);
    // Every point of it lies in a texel of the colour: checked at the corners and the middle of
    // each texel's quarters, which is as finely as its integer bounds can cut a texel.
    int inside = 0, ofTheColour = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 60; ++x) {
            const bool coloured = picture.pixel(x, y) == Color4B{200, 100, 50, 255};
            ofTheColour += coloured ? 1 : 0;
            bool counted = false;
            for (const double dy : {0.0, 0.25, 0.5, 0.75, 0.999}) {
                for (const double dx : {0.0, 0.25, 0.5, 0.75, 0.999}) {
                    const double px = x + dx, py = y + dy;
                    if (px < flat.left || px >= flat.right || py < flat.top || py >= flat.bottom ||
                        px + py < flat.sumLow || px + py >= flat.sumHigh || px - py < flat.differenceLow ||
                        px - py >= flat.differenceHigh)
                        continue;
                    ASSERT_TRUE(coloured) << x << "," << y;
                    if (!counted) ++inside;
                    counted = true;
                }
            }
        }
    }
    // Most of the colour inside the ring: the part of the disc an octagon can hold.
    EXPECT_GT(inside, 700) << "of " << ofTheColour;
}

TEST(TexelExtents, FindNoFlatOctagonWithoutRunsOfOneColour) {
    Image striped(40, 40);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) striped.setPixel(x, y, {static_cast<std::uint8_t>(x * 6), 0, 0, 255});
    }
    EXPECT_TRUE(TexelExtents(striped).flatOctagon().empty());
    Image full(3, 2);
    full.clear({1, 2, 3, 255});
    EXPECT_TRUE(TexelExtents(full).flatOctagon().empty());  // runs too short to count
    TexelExtents box;
    box.setBox(40, 40, 0, 0, 40, 40);
    EXPECT_TRUE(box.flatOctagon().empty());
}

TEST(TexelExtents, TellWholeAndClearPicturesApart) {
    Image full(3, 2);
    full.clear({1, 2, 3, 255});
    const TexelExtents whole(full);
    EXPECT_TRUE(whole.octagonIsWhole());
    EXPECT_TRUE(whole.rowsAreWhole());

    const TexelExtents clear{Image(3, 2)};
    EXPECT_EQ((std::array{clear.left(), clear.right(), clear.top(), clear.bottom()}),
              (std::array{0, 0, 0, 0}));
    EXPECT_GE(clear.row(1).begin, clear.row(1).end);
    EXPECT_FALSE(clear.octagonIsWhole());
}

}  // namespace
}  // namespace stage
