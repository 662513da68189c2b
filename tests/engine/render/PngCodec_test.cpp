/*
 * Sends pictures through writePng and decodePng and checks both the pixels that come back and the
 * straight-alpha bytes that libpng itself reads from the file. Hand-made files in other colour
 * layouts go through the decoder alone and must all end as premultiplied RGBA. Damaged, oversized
 * or unwritable input has to end in an empty result or false, with a reason in the log or in the
 * error string. To reach the checks behind the checksum, helpers patch the bytes of a good file
 * and then rebuild its header CRC.
 */
#include "engine/render/PngCodec.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/FullDisk.h"

namespace stage {
namespace {

// One pixel as Image holds it and as the file must hold it. Writing divides by alpha and reading
// multiplies again, both rounded to nearest: 100 at alpha 128 is written as 100 * 255 / 128 = 199
// and read back as 199 * 128 / 255 = 100.
struct PixelCase {
    Color4B premultiplied;
    Color4B straightInFile;
};

// Opaque pixels must pass untouched; the others check the rounding both ways.
constexpr PixelCase kPixelCases[] = {
    {{255, 0, 0, 255}, {255, 0, 0, 255}},      {{12, 34, 56, 255}, {12, 34, 56, 255}},
    {{100, 50, 25, 128}, {199, 100, 50, 128}}, {{128, 128, 128, 128}, {255, 255, 255, 128}},
    {{1, 0, 1, 1}, {255, 0, 255, 1}},          {{0, 0, 0, 0}, {0, 0, 0, 0}},
    {{253, 0, 127, 254}, {254, 0, 128, 254}},
};

// CRC-32 as PNG chunks use it, so a test can change a header and still pass the checksum.
std::uint32_t chunkCrc(const std::uint8_t* data, std::size_t length) {
    // The register starts with all bits set and is inverted on return, as the PNG checksum
    // requires; leaving out either step gives values a decoder rejects.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
        // polynomial is mixed in exactly when the bit shifted out was set.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Rewrites the header's size fields and its checksum.
std::vector<std::uint8_t> withClaimedSize(std::vector<std::uint8_t> bytes, std::uint32_t width,
                                          std::uint32_t height) {
    const auto putBigEndian = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    };
    // The signature takes 8 bytes and the chunk's length and type 4 each, so the width sits at
    // byte 16 and the height at 20. Five more header bytes follow, which puts the checksum at 29.
    putBigEndian(16, width);
    putBigEndian(20, height);
    // This has to come after both sizes are written, because the checksum covers them.
    putBigEndian(29, chunkCrc(bytes.data() + 12, 17));  // chunk type and the 13 header bytes
    return bytes;
}

std::vector<std::uint8_t> withFlippedBits(std::vector<std::uint8_t> bytes, std::size_t at,
                                          std::uint8_t bits) {
    // An offset past the end leaves the bytes as they are. The vector is a copy, so the caller's
    // good file stays usable for the next case.
    if (at < bytes.size()) bytes[at] ^= bits;
    return bytes;
}

std::string tempPath(const std::string& name) {
    return testing::TempDir() + "/" + name;
}

// Fills a picture with noise that is valid premultiplied colour: alpha is drawn first and each
// colour channel then lies between 0 and alpha. A colour above its alpha could not survive the
// round trip. The same seed gives the same picture.
Image picture(int width, int height, std::uint64_t seed) {
    Image image(width, height);
    Random random(seed);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto a = static_cast<std::uint8_t>(random.uniformInt(0, 255));
            const auto channel = [&] { return static_cast<std::uint8_t>(random.uniformInt(0, a)); };
            // Declarators in one declaration are evaluated from left to right, so the draws come
            // in a fixed order. As arguments of one function call their order would be up to the
            // compiler.
            const std::uint8_t r = channel(), g = channel(), b = channel();
            image.setPixel(x, y, {r, g, b, a});
        }
    }
    return image;
}

// Straight RGBA as a plain PNG reader sees the file.
std::vector<std::uint8_t> straightPixelsInFile(const std::string& path) {
    png_image file{};
    // libpng refuses a png_image whose version is not set; the other fields must start at zero,
    // which the braces above see to.
    file.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&file, path.c_str())) return {};
    // The format has to be set before the size is taken, because PNG_IMAGE_SIZE works from it:
    // four bytes for each pixel here.
    file.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(file));
    // A row stride of 0 asks for rows packed without gaps, top row first. A failure here or above
    // gives an empty vector, which the callers' size checks then catch.
    if (!png_image_finish_read(&file, nullptr, pixels.data(), 0, nullptr)) return {};
    return pixels;
}

std::vector<std::uint8_t> encoded(const Image& image, const std::string& name) {
    const std::string path = tempPath(name);
    // An ASSERT cannot be used in a function that returns a value, so a failed write is recorded
    // here and the reading still goes on.
    EXPECT_TRUE(writePng(image, path));
    return test::readBytes(path);
}

TEST(PngCodec, RoundTripKeepsPremultipliedPixelsExactly) {
    Image image(static_cast<int>(std::size(kPixelCases)), 1);
    // One case to each column, so the index printed on a failure is the index of the case.
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, 0, kPixelCases[x].premultiplied);
    const std::string path = tempPath("round_trip.png");
    ASSERT_TRUE(writePng(image, path));

    const std::optional<Image> decoded = decodePng(test::readBytes(path), "round_trip.png");
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->width(), image.width());
    ASSERT_EQ(decoded->height(), 1);
    for (int x = 0; x < image.width(); ++x)
        EXPECT_EQ(decoded->pixel(x, 0), kPixelCases[x].premultiplied) << x;
}

TEST(PngCodec, WritesStraightAlphaTopRowFirst) {
    // The second row stays transparent black as the constructor left it. A writer that put the
    // bottom row first would therefore fail on both rows.
    Image image(static_cast<int>(std::size(kPixelCases)), 2);
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, 0, kPixelCases[x].premultiplied);
    const std::string path = tempPath("straight.png");
    ASSERT_TRUE(writePng(image, path));

    const std::vector<std::uint8_t> pixels = straightPixelsInFile(path);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(image.width()) * 2 * 4);
    for (int x = 0; x < image.width(); ++x) {
        const std::uint8_t* p = pixels.data() + static_cast<std::size_t>(x) * 4;
        EXPECT_EQ((Color4B{p[0], p[1], p[2], p[3]}), kPixelCases[x].straightInFile) << x;
        // The pixel straight below lies one full row of bytes further on.
        const std::uint8_t* below = p + static_cast<std::size_t>(image.width()) * 4;
        EXPECT_EQ((Color4B{below[0], below[1], below[2], below[3]}), (Color4B{0, 0, 0, 0})) << x;
    }
}

TEST(PngCodec, RoundTripKeepsEveryValidPremultipliedPixel) {
    const Image image = picture(37, 23, 11);
    const std::optional<Image> decoded = decodePng(encoded(image, "noise.png"), "noise.png");
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->width(), 37);
    ASSERT_EQ(decoded->height(), 23);
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 37; ++x) ASSERT_EQ(decoded->pixel(x, y), image.pixel(x, y)) << x << "," << y;
    }
}

TEST(PngCodec, AnOpaquePictureRoundTripsExactlyAndReadsOpaque) {
    Image image = picture(29, 17, 5);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Color4B p = image.pixel(x, y);
            // The colours are kept and just alpha is raised to 255. They were no larger than the
            // old alpha, so they are valid here as well, and at full alpha neither direction may
            // change them.
            image.setPixel(x, y, {p.r, p.g, p.b, 255});
        }
    }
    const std::string path = tempPath("opaque.png");
    ASSERT_TRUE(writePng(image, path));
    const std::optional<Image> decoded = decodePng(test::readBytes(path), "opaque.png");
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->width(), 29);
    ASSERT_EQ(decoded->height(), 17);
    for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < 29; ++x) ASSERT_EQ(decoded->pixel(x, y), image.pixel(x, y)) << x << "," << y;
    }
    const std::vector<std::uint8_t> straight = straightPixelsInFile(path);
    ASSERT_EQ(straight.size(), std::size_t{29} * 17 * 4);
    // Every fourth byte from index 3 is an alpha, and i / 4 names the pixel.
    for (std::size_t i = 3; i < straight.size(); i += 4) ASSERT_EQ(straight[i], 255) << i / 4;
}

// A raw PNG in one colour layout, with the pixels it must decode to. Rows are given as packed
// bytes, just as the layout stores them before compression.
struct LayoutCase {
    const char* name;
    test::RawPng raw;
    std::vector<Color4B> expected;  // premultiplied, row by row
};

std::vector<LayoutCase> layoutCases() {
    std::vector<LayoutCase> cases;
    {
        test::RawPng raw{2,     1, PNG_COLOR_TYPE_PALETTE, 8, false, {{0, 1}}, {{200, 100, 50}, {10, 20, 30}},
                         {128}, {}};
        // The single transparency entry belongs to palette colour 0, which gives 200 * 128 / 255 =
        // 100 after premultiplying. Colour 1 has no entry and so reads as opaque.
        cases.push_back({"palette with transparency", raw, {{100, 50, 25, 128}, {10, 20, 30, 255}}});
    }
    {
        // 2-bit palette indices 3, 0, 1, 2 packed into one byte.
        test::RawPng raw{4,
                         1,
                         PNG_COLOR_TYPE_PALETTE,
                         2,
                         false,
                         {{0b11000110}},
                         {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}},
                         {},
                         {}};
        cases.push_back(
            {"packed palette", raw, {{4, 4, 4, 255}, {1, 1, 1, 255}, {2, 2, 2, 255}, {3, 3, 3, 255}}});
    }
    {
        test::RawPng raw{2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {{7, 250}}, {}, {}, {}};
        cases.push_back({"grey", raw, {{7, 7, 7, 255}, {250, 250, 250, 255}}});
    }
    {
        test::RawPng raw{2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {{7, 250}}, {}, {}, {250}};
        // A grey pixel equal to the transparent value gets alpha 0, and premultiplying then clears
        // its colour too. The same row without that value is the case before.
        cases.push_back({"grey with transparent value", raw, {{7, 7, 7, 255}, {0, 0, 0, 0}}});
    }
    {
        // The leftmost pixel is the highest bit, so the first and third pixels are set. A one-bit
        // sample is stretched to the full range: 1 becomes 255 and not 1.
        test::RawPng raw{8, 1, PNG_COLOR_TYPE_GRAY, 1, false, {{0b10100000}}, {}, {}, {}};
        cases.push_back({"1-bit grey",
                         raw,
                         {{255, 255, 255, 255},
                          {0, 0, 0, 255},
                          {255, 255, 255, 255},
                          {0, 0, 0, 255},
                          {0, 0, 0, 255},
                          {0, 0, 0, 255},
                          {0, 0, 0, 255},
                          {0, 0, 0, 255}}});
    }
    {
        test::RawPng raw{1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {{200, 128}}, {}, {}, {}};
        cases.push_back({"grey and alpha", raw, {{100, 100, 100, 128}}});
    }
    {
        test::RawPng raw{1, 1, PNG_COLOR_TYPE_RGB, 8, false, {{1, 2, 3}}, {}, {}, {}};
        cases.push_back({"rgb", raw, {{1, 2, 3, 255}}});
    }
    {
        // Big-endian 16-bit samples; only the high byte survives.
        test::RawPng raw{1,  1, PNG_COLOR_TYPE_RGB_ALPHA, 16, false, {{200, 9, 100, 9, 50, 9, 128, 9}}, {},
                         {}, {}};
        cases.push_back({"16-bit rgba", raw, {{100, 50, 25, 128}}});
    }
    {
        // The rows are listed as the finished picture shows them. The nine pixels all differ, so a
        // pixel put in the wrong place by an interlace pass is noticed.
        test::RawPng raw{3, 3, PNG_COLOR_TYPE_RGB, 8, true, {}, {}, {}, {}};
        LayoutCase c{"interlaced rgb", raw, {}};
        for (std::uint8_t y = 0; y < 3; ++y) {
            std::vector<std::uint8_t> row;
            for (std::uint8_t x = 0; x < 3; ++x) {
                row.insert(row.end(),
                           {static_cast<std::uint8_t>(x * 80), static_cast<std::uint8_t>(y * 80), 9});
                c.expected.push_back(
                    {static_cast<std::uint8_t>(x * 80), static_cast<std::uint8_t>(y * 80), 9, 255});
            }
            c.raw.rows.push_back(row);
        }
        cases.push_back(c);
    }
    return cases;
}

TEST(PngCodec, DecodesEveryLayoutToPremultipliedRgba) {
    for (const LayoutCase& c : layoutCases()) {
        SCOPED_TRACE(c.name);
        // The file is built by the test support code and not by writePng, which is used above for
        // RGBA pictures alone.
        const std::vector<std::uint8_t> bytes = test::encodePng(c.raw);
        ASSERT_FALSE(bytes.empty());
        const std::optional<Image> image = decodePng(bytes, c.name);
        ASSERT_TRUE(image.has_value());
        ASSERT_EQ(image->width(), c.raw.width);
        ASSERT_EQ(image->height(), c.raw.height);
        for (int i = 0; i < c.raw.width * c.raw.height; ++i) {
            // The expected pixels are one flat list: with a width of 3, index 5 is column 2 of row
            // 1.
            EXPECT_EQ(image->pixel(i % c.raw.width, i / c.raw.width), c.expected[static_cast<std::size_t>(i)])
                << i;
        }
    }
}

TEST(PngCodec, BadBytesGiveNothingAndOneLogLine) {
    const std::vector<std::uint8_t> good = encoded(picture(16, 16, 3), "good.png");
    // The cases below cut and patch at fixed offsets, up to byte 33 and 20 from the end, so the
    // file must be long enough for them.
    ASSERT_GT(good.size(), 100u);
    struct BadCase {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // The cut positions follow the file's structure: 8 bytes of signature, then a header chunk of
    // 25 bytes, which ends at 33. The closing chunk takes 12 bytes, so dropping 20 also removes
    // the last 8 bytes of the chunk before it.
    std::vector<BadCase> cases = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"signature only", {good.begin(), good.begin() + 8}},
        {"cut inside the header", {good.begin(), good.begin() + 20}},
        {"cut after the header", {good.begin(), good.begin() + 33}},
        {"cut in the middle", {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)}},
        {"cut before the last data", {good.begin(), good.end() - 20}},
    };
    // Inside IHDR, whose checksum then no longer matches.
    cases.push_back({"damaged header", withFlippedBits(good, 18, 0x40)});
    // A few hundred bytes cannot hold a 16384 x 16384 picture.
    cases.push_back({"impossible size", withClaimedSize(good, 16384, 16384)});
    // The checksum is rebuilt to match, so it is the claimed size that must be turned down and not
    // a damaged header.
    cases.push_back({"too large", withClaimedSize(good, 16385, 1)});
    cases.push_back({"damaged data", withFlippedBits(good, good.size() / 2, 0xFF)});
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so the count starts from zero.
        test::LogCapture log;
        EXPECT_FALSE(decodePng(c.bytes, "bad.png").has_value());
        // An ASSERT, because the line is read by its index below.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.countTagged("png"), 1u);
        EXPECT_NE(log.lines()[0].find("bad.png"), std::string::npos);
    }
}

std::vector<std::uint8_t> greyPng(int width, int height) {
    test::RawPng raw{width, height, PNG_COLOR_TYPE_GRAY, 8, false, {}, {}, {}, {}};
    // Every pixel is the same grey, so even the largest pictures compress to small files.
    raw.rows.assign(static_cast<std::size_t>(height),
                    std::vector<std::uint8_t>(static_cast<std::size_t>(width), 7));
    return test::encodePng(raw);
}

TEST(PngCodec, PicturesBeyondTheSizeLimitsAreRefusedFromTheirHeader) {
    struct Case {
        int width;
        int height;
        bool decodes;
    };
    // The first case fills the pixel limit at the greatest side. The next two break the side limit
    // with few pixels. In the last both sides are within the limit, so the number of pixels is
    // what refuses it.
    const Case cases[] = {
        {kMaxPictureSide, static_cast<int>(kMaxPicturePixels) / kMaxPictureSide, true},
        {kMaxPictureSide + 1, 1, false},
        {1, kMaxPictureSide + 1, false},
        {kMaxPictureSide / 2 + 1, kMaxPictureSide / 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        std::string error;
        const std::optional<Image> image = decodePngReportingError(greyPng(c.width, c.height), error);
        EXPECT_EQ(image.has_value(), c.decodes) << error;
    }
}

TEST(PngCodec, ACallerMayAllowFewerPixels) {
    const std::vector<std::uint8_t> bytes = greyPng(4, 3);
    std::string error;
    // The limit is inclusive: 4 x 3 is 12 pixels, which passes at 12 and fails at 11.
    EXPECT_TRUE(decodePngReportingError(bytes, error, 12).has_value());
    EXPECT_FALSE(decodePngReportingError(bytes, error, 11).has_value());
    EXPECT_EQ(error, "4x3 pixels, more than the 11 allowed");
}

TEST(PngCodec, AFailedWriteKeepsThePreviousFile) {
    const std::string path = tempPath("kept.png");
    ASSERT_TRUE(writePng(picture(4, 4, 1), path));
    const std::vector<std::uint8_t> before = test::readBytes(path);
    test::LogCapture log;
    // The 8x8 noise is 256 bytes before compression and does not fit in 100, so the disk fills up
    // partway through the write.
    EXPECT_FALSE(writePng(picture(8, 8, 2), path, diskWithRoomFor(100)));
    EXPECT_EQ(log.countTagged("png"), 1u);
    EXPECT_NE(log.lines()[0].find("No space left on device"), std::string::npos) << log.lines()[0];
    // The old content must be there byte for byte; a file that merely exists could be half
    // written.
    EXPECT_EQ(test::readBytes(path), before);
}

TEST(PngCodec, WriteFailuresReturnFalseAndLogOnce) {
    const std::string missingFolder = tempPath("no_such_folder/x.png");
    // A folder left by an earlier run would let the write succeed, so it is removed first.
    std::filesystem::remove_all(tempPath("no_such_folder"));
    struct WriteCase {
        const char* name;
        Image image;
        std::string path;
    };
    const WriteCase cases[] = {
        {"missing folder", Image(2, 2), missingFolder},
        {"empty picture", Image(), tempPath("empty.png")},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::LogCapture log;
        // Both cases fail in the same way for the caller: false and one log line, whether the
        // folder or the picture is at fault.
        EXPECT_FALSE(writePng(c.image, c.path));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.countTagged("png"), 1u);
    }
}

}  // namespace
}  // namespace stage
