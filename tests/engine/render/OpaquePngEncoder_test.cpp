#include "engine/render/OpaquePngEncoder.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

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

// The rows as the file's zlib stream should hold them: each with filter 0, then its colours.
std::vector<std::uint8_t> filteredRows(const Image& picture) {
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < picture.height(); ++y) {
        rows.push_back(0);
        for (int x = 0; x < picture.width(); ++x)
            rows.insert(rows.end(), picture.row(y) + x * 4, picture.row(y) + x * 4 + 3);
    }
    return rows;
}

// The file's IDAT chunks joined and inflated by zlib, which checks the stream's Adler-32 as well;
// nothing when zlib finds a fault or the stream holds more or fewer bytes than `size`.
std::optional<std::vector<std::uint8_t>> inflatedStream(const std::vector<std::uint8_t>& file,
                                                        std::size_t size) {
    std::vector<std::uint8_t> stream;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::size_t length = std::size_t{file[at]} << 24 | std::size_t{file[at + 1]} << 16 |
                                   std::size_t{file[at + 2]} << 8 | file[at + 3];
        if (std::memcmp(&file[at + 4], "IDAT", 4) == 0)
            stream.insert(stream.end(), file.begin() + static_cast<std::ptrdiff_t>(at + 8),
                          file.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        at += length + 12;
    }
    std::vector<std::uint8_t> out(size + 1);
    uLongf outSize = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &outSize, stream.data(), static_cast<uLong>(stream.size())) != Z_OK)
        return std::nullopt;
    if (outSize != size) return std::nullopt;
    out.resize(size);
    return out;
}

Color4B noisy(Random& noise) {
    return Color4B{byte(noise.uniform() * 256), byte(noise.uniform() * 256), byte(noise.uniform() * 256),
                   255};
}

// Blocks of noise among stripes that repeat the row above, across the edges of any bands.
Painter noiseAmongStripes(Random& noise) {
    return [&noise](int x, int y) {
        return (x / 64 + y / 48) % 3 == 0 ? noisy(noise)
                                          : Color4B{byte(x * 7), byte(y / 10 * 30), byte(x ^ 5), 255};
    };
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
        {"noise, nothing repeats", 97, 31, [&noise](int, int) { return noisy(noise); }},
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
        // Pictures encoded in bands of rows.
        // Large enough for bands, with heights that no count of bands divides.
        {"in bands, an odd height", 1100, 1001, noiseAmongStripes(noise)},
        {"in bands, one colour", 2048, 1031,
         [](int, int) {
             return Color4B{20, 40, 60, 255};
         }},
        {"in bands, rows beyond deflate's reach", 11000, 97,
         [&noise](int x, int y) {
             return x % 3000 < 20 ? noisy(noise) : Color4B{byte(x / 50), byte(y), 7, 255};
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
        // zlib alone, which checks the stream's Adler-32 where libpng may not.
        const std::vector<std::uint8_t> rows = filteredRows(picture);
        EXPECT_EQ(inflatedStream(file, rows.size()), rows);
    }
}

TEST(OpaquePngEncoder, ThePictureInBandsIsTheSameFileOnAnyNumberOfThreads) {
    Random noise(8);
    const Image picture = painted(1280, 1023, noiseAmongStripes(noise));
    const std::optional<std::vector<std::uint8_t>> alone = encodeOpaquePng(picture, 1);
    ASSERT_TRUE(alone.has_value());
    for (const int threads : {2, 3, 8, 0}) EXPECT_EQ(encodeOpaquePng(picture, threads), alone) << threads;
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

TEST(OpaquePngEncoder, RefusesAPictureInBandsWithAPixelThatIsNotOpaqueInAnyBand) {
    Random noise(3);
    Image picture = painted(1100, 1001, noiseAmongStripes(noise));
    // In the first band, one in the middle, and the last.
    for (const int y : {0, 500, 1000}) {
        const Color4B before = picture.pixel(7, y);
        picture.setPixel(7, y, {10, 20, 30, 0});
        for (const int threads : {1, 4})
            EXPECT_FALSE(encodeOpaquePng(picture, threads).has_value()) << y << " " << threads;
        picture.setPixel(7, y, before);
    }
    EXPECT_TRUE(encodeOpaquePng(picture, 4).has_value());
}

}  // namespace
}  // namespace stage
