/*
 * Decodes small PNG files built in memory, whole and damaged, and checks the pixels, the size of
 * each decoding step and the reported errors. Most damaged files come from chunksOf, which takes a
 * good file apart, and pngOf, which joins the altered chunks with fresh checksums, so that a case
 * carries just the damage it names. Where a test must choose how the compressed data is split,
 * pngWithLastDataChunk packs the rows with zlib directly. The noise has a fixed seed, so the same
 * size gives the same picture on every run.
 */
#include "engine/render/PngDecoder.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace stage {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A chunk of a PNG file, to take files apart and put them back together with fresh checksums.
struct Chunk {
    std::string type;
    Bytes data;
    // Read by pngOf alone. chunksOf leaves it false and drops the stored checksum, so a wrong one
    // in the source file would be put right by a round trip.
    bool damagedChecksum = false;
};

// Needs four readable bytes at `p`.
std::uint32_t bigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void appendBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Expects a well-formed file: the declared length is used without comparing it to the bytes left.
// The twelve bytes around the data are length, type and checksum, four each, so an IEND chunk
// without data still satisfies the loop condition when it ends the file.
std::vector<Chunk> chunksOf(const Bytes& png) {
    std::vector<Chunk> chunks;
    for (std::size_t at = kPngSignature.size(); at + 12 <= png.size();) {
        const std::uint32_t length = bigEndian(png.data() + at);
        const auto* data = png.data() + at + 8;
        chunks.push_back(
            {std::string(reinterpret_cast<const char*>(png.data() + at + 4), 4), Bytes(data, data + length)});
        at += 12 + length;
    }
    return chunks;
}

Bytes pngOf(const std::vector<Chunk>& chunks) {
    Bytes out(kPngSignature.begin(), kPngSignature.end());
    for (const Chunk& chunk : chunks) {
        appendBigEndian(out, static_cast<std::uint32_t>(chunk.data.size()));
        Bytes typed(chunk.type.begin(), chunk.type.end());
        typed.insert(typed.end(), chunk.data.begin(), chunk.data.end());
        out.insert(out.end(), typed.begin(), typed.end());
        // PNG takes the checksum over type and data but not the length, which is why these two are
        // first joined in `typed`.
        const auto crc = static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size())));
        // Turning over one bit is enough to guarantee a mismatch.
        appendBigEndian(out, chunk.damagedChecksum ? crc ^ 1u : crc);
    }
    return out;
}

// Straight RGBA noise, every alpha value, so that premultiplying is exercised.
test::RawPng noise(int width, int height, bool interlaced) {
    test::RawPng raw{width, height, PNG_COLOR_TYPE_RGB_ALPHA, 8, interlaced, {}, {}, {}, {}};
    // Seeded anew on each call, so the plain and the interlaced picture of one size hold the same
    // pixels.
    Random random(7);
    for (int y = 0; y < height; ++y) {
        Bytes row;
        for (int x = 0; x < width * 4; ++x)
            row.push_back(static_cast<std::uint8_t>(random.uniformInt(0, 255)));
        raw.rows.push_back(row);
    }
    return raw;
}

Bytes noisePng(int width = 13, int height = 9) {
    return test::encodePng(noise(width, height, false));
}

// A refusal is recorded with its reason but does not stop the test, so callers must still assert
// has_value before using the result. Several pass a temporary, and so rely on the decoder not
// reading `bytes` once open has returned.
std::optional<PngDecoder> opened(const Bytes& bytes) {
    std::string error;
    std::optional<PngDecoder> decoder = PngDecoder::open(bytes, error);
    EXPECT_TRUE(decoder.has_value()) << error;
    return decoder;
}

bool samePixels(const Image& a, const Image& b) {
    // Comparing sizes first keeps the loops inside both pictures. Two empty pictures count as the
    // same.
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
        }
    }
    return true;
}

TEST(PngDecoder, KnowsThePictureSizeBeforeDecodingAnyPixel) {
    std::optional<PngDecoder> decoder = opened(noisePng(13, 9));
    ASSERT_TRUE(decoder.has_value());
    EXPECT_EQ(decoder->width(), 13);
    EXPECT_EQ(decoder->height(), 9);
    EXPECT_FALSE(decoder->isFinished());
    EXPECT_FALSE(decoder->hasFailed());
}

TEST(PngDecoder, RowByRowGivesThePictureDecodedAtOnce) {
    struct Case {
        const char* name;
        Bytes bytes;
        // For the interlaced case this is 9 * 7 = 63, since each of the seven passes goes over all
        // nine rows.
        int rowCalls;  // rows times interlace passes
    };
    const Case cases[] = {
        {"rgba", noisePng(13, 9), 9},
        {"interlaced rgba", test::encodePng(noise(13, 9, true)), 9 * 7},
        {"palette",
         test::encodePng({3,
                          2,
                          PNG_COLOR_TYPE_PALETTE,
                          8,
                          false,
                          {{0, 1, 0}, {1, 1, 0}},
                          {{200, 100, 50}, {10, 20, 30}},
                          {128},
                          {}}),
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Image> atOnce = decodePng(c.bytes, c.name);
        ASSERT_TRUE(atOnce.has_value());
        std::optional<PngDecoder> decoder = opened(c.bytes);
        ASSERT_TRUE(decoder.has_value());
        // Asking for one pixel still yields a whole row, so each call that returns more than zero
        // stands for one row of one pass. The check for zero also ends the loop if decoding fails.
        int calls = 0;
        while (!decoder->isFinished() && decoder->decode(1) > 0) ++calls;
        EXPECT_EQ(calls, c.rowCalls);
        EXPECT_TRUE(samePixels(decoder->takeImage(), *atOnce));
    }
}

TEST(PngDecoder, EachCallDecodesWholeRowsUpToThePixelsAskedFor) {
    std::optional<PngDecoder> decoder = opened(noisePng(10, 8));
    ASSERT_TRUE(decoder.has_value());
    // The count is rounded down to whole rows, but to no less than one: 35 pixels at width 10 give
    // three rows, 5 give one, and 1000 give the 8 - 3 - 1 = 4 that remain.
    EXPECT_EQ(decoder->decode(35), 30u) << "three rows of ten";
    EXPECT_EQ(decoder->decode(5), 10u) << "never less than a row";
    EXPECT_EQ(decoder->decode(1000), 40u) << "only the rows left";
    EXPECT_TRUE(decoder->isFinished());
    EXPECT_EQ(decoder->decode(1000), 0u);
}

TEST(PngDecoder, ChunksThePixelsDoNotComeFromAreNotNeeded) {
    const Bytes good = noisePng();
    const std::optional<Image> expected = decodePng(good, "good.png");
    ASSERT_TRUE(expected.has_value());
    std::vector<Chunk> withText = chunksOf(good);
    // Placed right after IHDR, so the decoder has to get past the damaged chunk before it reaches
    // any pixel data.
    withText.insert(withText.begin() + 1, Chunk{"tEXt", {'a', 0, 'b'}, true});
    std::vector<Chunk> withoutEnd = chunksOf(good);
    ASSERT_EQ(withoutEnd.back().type, "IEND");
    withoutEnd.pop_back();
    Bytes trailing = good;
    trailing.insert(trailing.end(), {1, 2, 3, 4, 5});
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"a damaged text chunk", pngOf(withText)},
        {"no end chunk", pngOf(withoutEnd)},
        {"bytes after the end", trailing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Image> image = decodePng(c.bytes, c.name);
        ASSERT_TRUE(image.has_value());
        EXPECT_TRUE(samePixels(*image, *expected));
    }
}

TEST(PngDecoder, DamageOutsideTheCompressedDataIsFoundBeforeDecoding) {
    const Bytes good = noisePng();
    const std::vector<Chunk> chunks = chunksOf(good);
    // The cases below pick the data chunk by its index, so they depend on IDAT following IHDR
    // directly.
    ASSERT_EQ(chunks[1].type, "IDAT");
    std::vector<Chunk> unknownCritical = chunks;
    // The capital first letter is what marks a chunk as critical in PNG; a reader that does not
    // know such a chunk may not skip it, unlike the tEXt chunk in the test above.
    unknownCritical.insert(unknownCritical.begin() + 1, Chunk{"ABCD", {1}});
    std::vector<Chunk> noData = chunks;
    noData.erase(noData.begin() + 1);
    std::vector<Chunk> dataFirst = chunks;
    std::swap(dataFirst[0], dataFirst[1]);
    std::vector<Chunk> damagedData = chunks;
    damagedData[1].damagedChecksum = true;
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"cut in the data", {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)}},
        {"data with a wrong checksum", pngOf(damagedData)},
        {"an unknown critical chunk", pngOf(unknownCritical)},
        {"no data", pngOf(noData)},
        {"data before the header", pngOf(dataFirst)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(PngDecoder::open(c.bytes, error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

TEST(PngDecoder, DamageInsideTheCompressedDataEndsDecodingWithAReason) {
    // Checksums that match damaged data: only inflating the data finds the damage.
    std::vector<Chunk> chunks = chunksOf(noisePng(40, 30));
    Bytes& data = chunks[1].data;
    // Only the middle third is overwritten, which leaves the zlib header at the front intact. The
    // file therefore opens and reports its width, and the failure has to come from decode.
    for (std::size_t i = data.size() / 3; i < data.size() * 2 / 3; ++i) data[i] = 0xFF;
    std::optional<PngDecoder> decoder = opened(pngOf(chunks));
    ASSERT_TRUE(decoder.has_value());
    EXPECT_EQ(decoder->width(), 40);
    while (!decoder->isFinished() && decoder->decode(40) > 0) {
    }
    EXPECT_TRUE(decoder->hasFailed());
    EXPECT_FALSE(decoder->isFinished());
    EXPECT_FALSE(decoder->error().empty());
    // Rows decoded before the damage was met must not be handed out as a picture.
    EXPECT_TRUE(decoder->takeImage().empty());
}

// Bands of a few colours, which deflate codes with Huffman codes and back references rather than
// storing them as they are.
test::RawPng bands(int width, int height) {
    test::RawPng raw{width, height, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {}, {}, {}, {}};
    for (int y = 0; y < height; ++y) {
        Bytes row;
        for (int x = 0; x < width; ++x) {
            // Gives blocks three pixels wide and two high in five colours. At x = 7, y = 5 the
            // band is (2 + 2) % 5 = 4 and the pixel 200, 80, 68, 251; as 4 is the highest band, no
            // channel leaves the range of a byte.
            const auto band = static_cast<std::uint8_t>((x / 3 + y / 2) % 5);
            row.insert(row.end(),
                       {static_cast<std::uint8_t>(band * 50), static_cast<std::uint8_t>(200 - band * 30),
                        static_cast<std::uint8_t>(band * 17), static_cast<std::uint8_t>(255 - band)});
        }
        raw.rows.push_back(row);
    }
    return raw;
}

// The RGBA rows as a PNG of our own making: no row filters, the data compressed at `level` and
// split into two data chunks, the last of them its final `lastChunkBytes` bytes.
Bytes pngWithLastDataChunk(const test::RawPng& raw, int level, std::size_t lastChunkBytes) {
    Bytes rows;
    for (const Bytes& row : raw.rows) {
        // Each row starts with its filter type, and 0 means the bytes are stored unfiltered.
        rows.push_back(0);
        rows.insert(rows.end(), row.begin(), row.end());
    }
    Bytes packed(compressBound(static_cast<uLong>(rows.size())));
    auto packedSize = static_cast<uLongf>(packed.size());
    EXPECT_EQ(compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), level),
              Z_OK);
    packed.resize(packedSize);
    Bytes header;
    appendBigEndian(header, static_cast<std::uint32_t>(raw.width));
    appendBigEndian(header, static_cast<std::uint32_t>(raw.height));
    // Bit depth, colour type, compression, filter method and no interlacing complete the 13 bytes
    // of IHDR.
    header.insert(header.end(), {8, PNG_COLOR_TYPE_RGB_ALPHA, 0, 0, 0});
    const auto cut = packed.begin() + static_cast<std::ptrdiff_t>(packed.size() - lastChunkBytes);
    return pngOf({{"IHDR", header},
                  {"IDAT", Bytes(packed.begin(), cut)},
                  {"IDAT", Bytes(cut, packed.end())},
                  {"IEND", {}}});
}

// The picture decoded to its end; empty, with the reason in `error`, when it was refused.
Image decodedWhole(const Bytes& bytes, std::string& error) {
    std::optional<PngDecoder> decoder = PngDecoder::open(bytes, error);
    if (!decoder) return {};
    while (!decoder->isFinished() && !decoder->hasFailed()) decoder->decode(std::size_t{1} << 20);
    // Replaces whatever an earlier call left in `error`, so one string can serve many decodes in a
    // loop.
    error = decoder->error();
    return decoder->takeImage();
}

// The file with bits of one byte of its last data chunk turned over and the chunk's checksum made
// to match, so that only the compressed data's own checksum can tell.
Bytes withByteTurnedInLastData(const Bytes& png, std::size_t fromEnd, std::uint8_t bits) {
    std::vector<Chunk> chunks = chunksOf(png);
    // The chunk before the last, because IEND closes the file. `fromEnd` counts back from 0, the
    // final byte, and must be smaller than this chunk's data.
    Chunk& last = chunks[chunks.size() - 2];
    EXPECT_EQ(last.type, "IDAT");
    last.data[last.data.size() - 1 - fromEnd] ^= bits;
    return pngOf(chunks);
}

TEST(PngDecoder, APictureWhoseDataFailsItsOwnChecksumIsRefused) {
    const test::RawPng raw = bands(64, 64);
    // The last chunk holding only the checksum lets every row arrive before the data ends.
    for (const std::size_t lastChunk : {4, 9, 60}) {
        SCOPED_TRACE(lastChunk);
        const Bytes good = pngWithLastDataChunk(raw, Z_BEST_COMPRESSION, lastChunk);
        std::string error;
        ASSERT_FALSE(decodedWhole(good, error).empty()) << error;
        // Offsets 0 to 3 from the end are the Adler-32 itself. The pixels are thus undamaged, and
        // the refusal must come from comparing the checksum.
        for (std::size_t checksumByte = 0; checksumByte < 4; ++checksumByte) {
            SCOPED_TRACE(checksumByte);
            EXPECT_TRUE(decodedWhole(withByteTurnedInLastData(good, checksumByte, 0x10), error).empty());
            EXPECT_EQ(error, "IDAT: incorrect data check");
        }
    }
}

TEST(PngDecoder, NoByteOfTheLastDataChunkCanBeTurnedIntoOtherPixels) {
    const test::RawPng raw = bands(64, 64);
    // Without compression the pixel bytes lie in the stream as they are, so a turned bit still
    // inflates without complaint and only the checksum reveals it. With compression a turned bit
    // can also break the codes.
    for (const int level : {Z_NO_COMPRESSION, Z_BEST_COMPRESSION}) {
        for (const std::size_t lastChunk : {8, 40}) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", last chunk " << lastChunk);
            const Bytes good = pngWithLastDataChunk(raw, level, lastChunk);
            std::string error;
            const Image original = decodedWhole(good, error);
            ASSERT_FALSE(original.empty()) << error;
            for (std::size_t fromEnd = 0; fromEnd < lastChunk; ++fromEnd) {
                // Every single-bit change in the last chunk is tried: 64 files for a chunk of 8
                // bytes and 320 for one of 40, at each level.
                for (int bit = 0; bit < 8; ++bit) {
                    const auto turned = static_cast<std::uint8_t>(1 << bit);
                    const Image decoded =
                        decodedWhole(withByteTurnedInLastData(good, fromEnd, turned), error);
                    // Refused, or (a bit no pixel depends on, past the data's last code) the same.
                    EXPECT_TRUE(decoded.empty() ? !error.empty() : samePixels(decoded, original))
                        << "byte " << fromEnd << " from the end, bit " << bit;
                }
            }
        }
    }
}

TEST(PngDecoder, MoreCompressedDataThanThePictureCouldHoldIsRefused) {
    // Data a 2x2 picture cannot need, which would be held until its pixels are decoded.
    std::vector<Chunk> chunks = chunksOf(noisePng(2, 2));
    // The zeros follow a complete zlib stream, and pngOf gives the chunk a matching checksum, so
    // its size is all that is wrong. The picture itself needs 2 * (1 + 2 * 4) = 18 bytes before
    // compression. Refusal is expected from open, before any call to decode.
    chunks[1].data.resize(chunks[1].data.size() + 100000, 0);
    std::string error;
    EXPECT_FALSE(PngDecoder::open(pngOf(chunks), error).has_value());
    EXPECT_EQ(error, "more compressed data than the picture could hold");
}

}  // namespace
}  // namespace stage
