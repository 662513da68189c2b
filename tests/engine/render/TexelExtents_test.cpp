#include "engine/render/TexelExtents.h"

#include <gtest/gtest.h>

#include <array>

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
