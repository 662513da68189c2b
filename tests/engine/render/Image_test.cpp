/*
 * Pins down how Image stores a picture: premultiplied RGBA bytes, top row first, with no gap
 * between rows, and no picture at all for a size that is not positive.
 */
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include "tests/engine/render/RenderTestSupport.h"

namespace stage {
namespace {

TEST(Image, NewPictureIsTransparentBlack) {
    const Image image(3, 2);
    ASSERT_FALSE(image.empty());
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) EXPECT_EQ(image.pixel(x, y), (Color4B{0, 0, 0, 0}));
    }
}

TEST(Image, NonPositiveSizeGivesAnEmptyPicture) {
    const int sizes[][2] = {{0, 5}, {5, 0}, {-3, 4}, {4, -3}};
    for (const auto& size : sizes) {
        const Image image(size[0], size[1]);
        EXPECT_TRUE(image.empty());
        EXPECT_EQ(image.width(), 0);
        EXPECT_EQ(image.height(), 0);
    }
}

TEST(Image, ClearPremultipliesTheColour) {
    struct ClearCase {
        Color4B straight;
        Color4B stored;
    };
    const ClearCase cases[] = {
        {{200, 100, 50, 255}, {200, 100, 50, 255}},
        {{200, 100, 50, 128}, {100, 50, 25, 128}},
        {{255, 255, 255, 0}, {0, 0, 0, 0}},
    };
    for (const ClearCase& c : cases) {
        Image image(2, 3);
        // Straight colours go in and premultiplied ones are stored: at alpha 128, 200 becomes 200
        // * 128 / 255 = 100.4, kept as 100.
        image.clear(c.straight);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 2; ++x) EXPECT_EQ(image.pixel(x, y), c.stored);
        }
    }
}

TEST(Image, RowsRunFromTheTopAsRgbaBytes) {
    Image image(2, 2);
    image.setPixel(1, 1, {1, 2, 3, 4});
    const std::uint8_t* p = image.row(1) + 4;
    EXPECT_EQ((Color4B{p[0], p[1], p[2], p[3]}), (Color4B{1, 2, 3, 4}));
    // Row 1 starts after 2 pixels of 4 bytes and pixel 1 is 4 bytes further, which makes 12.
    EXPECT_EQ(image.data() + 12, p);
}

}  // namespace
}  // namespace stage
