#include "engine/render/OpaquePngEncoder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/Random.h"

namespace stage {
namespace {

using Painter = std::function<Color4B(int x, int y)>;

Image painted(int width, int height, const Painter& paint) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.setPixel(x, y, paint(x, y));
    }
    return image;
}

std::uint8_t byte(int value) {
    return static_cast<std::uint8_t>(value);
}

struct PictureCase {
    const char* name;
    int width, height;
    Painter paint;
};

TEST(OpaquePngEncoder, EveryPictureReadsBackPixelForPixel) {
    Random noise(5);
    const PictureCase cases[] = {
        {"one pixel", 1, 1,
         [](int, int) {
             return Color4B{9, 8, 7, 255};
         }},
        {"one colour, runs longer than a match", 300, 40,
         [](int, int) {
             return Color4B{20, 40, 60, 255};
         }},
        {"noise, nothing repeats", 97, 31,
         [&noise](int, int) {
             return Color4B{byte(noise.uniform() * 256), byte(noise.uniform() * 256),
                            byte(noise.uniform() * 256), 255};
         }},
        {"rows that repeat the row above", 130, 50,
         [](int x, int y) {
             return Color4B{byte(x * 7), byte(y / 10 * 30), byte(x ^ 5), 255};
         }},
        {"stripes a pixel wide", 64, 9,
         [](int x, int) {
             return Color4B{byte(x % 2 * 255), 0, byte(x % 3), 255};
         }},
        {"runs broken off at the row's end", 89, 7,
         [](int x, int y) {
             return x < 80 + y ? Color4B{1, 2, 3, 255} : Color4B{byte(x), byte(y), 0, 255};
         }},
        // Rows longer than deflate reaches back: nothing is taken from the row above.
        {"rows beyond deflate's reach", 11000, 3,
         [](int x, int) {
             return Color4B{byte(x / 50), 7, 7, 255};
         }},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Image picture = painted(c.width, c.height, c.paint);
        const std::optional<std::vector<std::uint8_t>> encoded = encodeOpaquePng(picture);
        ASSERT_TRUE(encoded.has_value());
        const std::vector<std::uint8_t>& file = *encoded;
        // Read with libpng itself, which takes pictures wider than the game's own decoder does.
        png_image read{};
        read.version = PNG_IMAGE_VERSION;
        ASSERT_NE(png_image_begin_read_from_memory(&read, file.data(), file.size()), 0) << read.message;
        ASSERT_EQ(read.width, static_cast<png_uint_32>(c.width));
        ASSERT_EQ(read.height, static_cast<png_uint_32>(c.height));
        read.format = PNG_FORMAT_RGBA;
        std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(read));
        ASSERT_NE(png_image_finish_read(&read, nullptr, pixels.data(), 0, nullptr), 0) << read.message;
        EXPECT_EQ(std::memcmp(pixels.data(), picture.data(), pixels.size()), 0);
    }
}

TEST(OpaquePngEncoder, AFlatPictureComesOutSmall) {
    const Image flat = painted(1024, 768, [](int x, int y) {
        return x < 512 ? Color4B{200, 100, 50, 255} : Color4B{byte(y / 100), 0, 0, 255};
    });
    EXPECT_LT(encodeOpaquePng(flat).value().size(), std::size_t{40} * 1024);
}

TEST(OpaquePngEncoder, RefusesAPictureWithAPixelThatIsNotOpaque) {
    // At the end of a row of four-pixel groups, and in a row's last pixels beyond them.
    for (const int x : {0, 5, 7, 8, 9}) {
        Image picture = painted(10, 3, [](int, int) { return Color4B{10, 20, 30, 255}; });
        picture.setPixel(x, 2, {10, 20, 30, 254});
        EXPECT_FALSE(encodeOpaquePng(picture).has_value()) << x;
    }
    EXPECT_FALSE(encodeOpaquePng(Image()).has_value());
}

}  // namespace
}  // namespace stage
