#include "engine/render/OpaquePngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <memory>

#if !defined(STAGE_NO_THREADS)
#include <thread>
#endif

#include "engine/render/BandPainter.h"

namespace stage {
namespace {

// Deflate's bits, least significant first, with the Huffman codes reversed into that order,
// into a buffer large enough for the worst case.
class BitWriter {
public:
    explicit BitWriter(std::uint8_t* out) : m_cursor(out) {}

    void put(std::uint32_t bits, int count) {
        m_bits |= static_cast<std::uint64_t>(bits) << m_count;
        m_count += count;
        if (m_count >= 32) {
            const auto word = static_cast<std::uint32_t>(m_bits);
            const std::uint8_t bytes[4] = {
                static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
                static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 24)};
            std::memcpy(m_cursor, bytes, 4);
            m_cursor += 4;
            m_bits >>= 32;
            m_count -= 32;
        }
    }
    // Pads the last byte with zero bits; returns the end of what was written.
    std::uint8_t* finish() {
        for (; m_count > 0; m_count -= 8, m_bits >>= 8) *m_cursor++ = static_cast<std::uint8_t>(m_bits);
        m_count = 0;
        return m_cursor;
    }

private:
    std::uint8_t* m_cursor;
    std::uint64_t m_bits = 0;
    int m_count = 0;
};

std::uint32_t reversed(std::uint32_t code, int length) {
    std::uint32_t r = 0;
    for (int i = 0; i < length; ++i) r |= ((code >> i) & 1u) << (length - 1 - i);
    return r;
}

struct Code {
    std::uint32_t bits = 0;  // already reversed, with any extra bits above it
    int length = 0;
};

// The fixed literal/length codes, and for each match length of 3 to 258 its code and extra bits.
struct FixedCodes {
    std::array<Code, 288> symbols;
    std::array<Code, 259> lengths;

    FixedCodes() {
        for (std::uint32_t s = 0; s < 288; ++s) {
            if (s < 144)
                symbols[s] = {reversed(0x30 + s, 8), 8};
            else if (s < 256)
                symbols[s] = {reversed(0x190 + s - 144, 9), 9};
            else if (s < 280)
                symbols[s] = {reversed(s - 256, 7), 7};
            else
                symbols[s] = {reversed(0xC0 + s - 280, 8), 8};
        }
        // Lengths 3 to 10 have a code each; then each group of four codes covers twice as many
        // lengths as the one before, with one extra bit more; 258 has its own code.
        std::uint32_t symbol = 257;
        int length = 3;
        for (int extra = 0; extra <= 5; ++extra) {
            for (int i = 0; i < (extra == 0 ? 8 : 4); ++i, ++symbol) {
                for (int e = 0; e < (1 << extra) && length < 258; ++e, ++length)
                    lengths[static_cast<std::size_t>(length)] = {
                        symbols[symbol].bits | (static_cast<std::uint32_t>(e) << symbols[symbol].length),
                        symbols[symbol].length + extra};
            }
        }
        lengths[258] = symbols[285];
    }
};

const FixedCodes& fixedCodes() {
    static const FixedCodes codes;
    return codes;
}

// The fixed five-bit code of a distance of 1 to 32768, with its extra bits above it.
Code distanceCode(std::uint32_t distance) {
    std::uint32_t code = 0, base = 1;
    int extra = 0;
    while (base + (1u << extra) <= distance) {
        base += 1u << extra;
        ++code;
        if (code >= 4 && code % 2 == 0) ++extra;
    }
    return {reversed(code, 5) | ((distance - base) << 5), 5 + extra};
}

void putBigEndian(std::uint8_t* out, std::uint32_t value) {
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value >> 24),
                                   static_cast<std::uint8_t>(value >> 16),
                                   static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    std::memcpy(out, bytes, 4);
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    std::uint8_t bytes[4];
    putBigEndian(bytes, value);
    out.insert(out.end(), bytes, bytes + 4);
}

void putChunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data, std::size_t size) {
    putBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    putBigEndian(
        out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// How many pixels from the start the two runs of pixels have in common, at most `most`: two
// pixels compared at a time.
int commonPixels(const std::uint8_t* a, const std::uint8_t* b, int most) {
    int n = 0;
    for (; n + 2 <= most; n += 2) {
        std::uint64_t x, y;
        std::memcpy(&x, a + static_cast<std::size_t>(n) * 4, 8);
        std::memcpy(&y, b + static_cast<std::size_t>(n) * 4, 8);
        if (x != y) return n + ((x ^ y) & 0xFFFFFFFFu ? 0 : 1);
    }
    if (n < most &&
        std::memcmp(a + static_cast<std::size_t>(n) * 4, b + static_cast<std::size_t>(n) * 4, 4) == 0)
        ++n;
    return n;
}

// The colour bytes of a row of pixels, after its filter byte; false when one of them is not
// opaque.
bool colours(const std::uint8_t* row, int width, std::uint8_t* out) {
    std::uint64_t alphas = ~std::uint64_t{0};
    int x = 0;
    // Four pixels at a time into twelve bytes, in two words each way.
    for (; x + 4 <= width; x += 4, row += 16, out += 12) {
        std::uint64_t first, second;  // pixels 0 and 1, 2 and 3
        std::memcpy(&first, row, 8);
        std::memcpy(&second, row + 8, 8);
        alphas &= first & second;
        const std::uint64_t low = (first & 0xFFFFFFu) | (((first >> 32) & 0xFFFFFFu) << 24) | (second << 48);
        const auto high =
            static_cast<std::uint32_t>(((second >> 16) & 0xFFu) | (((second >> 32) & 0xFFFFFFu) << 8));
        std::memcpy(out, &low, 8);
        std::memcpy(out + 8, &high, 4);
    }
    bool opaque = (alphas & 0xFF000000FF000000ull) == 0xFF000000FF000000ull;
    for (; x < width; ++x, row += 4, out += 3) {
        std::memcpy(out, row, 3);
        opaque = opaque && row[3] == 255;
    }
    return opaque;
}

// A picture this large is encoded in bands side by side: below it, starting the threads costs
// about what they save.
constexpr std::size_t kMinPixelsForBands = std::size_t{1024} * 1024;
// Pixels per band, so that a thread given the cheap rows takes more while another is still busy
// with the expensive ones. The bands depend on the picture alone, never on the threads, so the
// file is the same byte for byte on any machine.
constexpr std::size_t kPixelsPerBand = std::size_t{128} * 1024;
// Pixels in the longest match.
constexpr int kLongestRun = 258 / 3;

// A band's rows as an IDAT chunk of their own, its deflate data ending on a byte boundary so that
// the bands simply follow one another in the zlib stream: one block of fixed codes, closed, for
// all but the last, by an empty stored block. Its matches may still reach into the band before
// it, whose output precedes them. The first band begins the stream with its header.
struct Band {
    int firstRow = 0, endRow = 0;
    bool first = false, last = false;
    std::unique_ptr<std::uint8_t[]> chunk;
    std::size_t size = 0;  // of the whole chunk
    uLong adler = 0;       // of the band's filtered rows
};

// Encodes the band; false when one of its pixels is not opaque.
bool encodeBand(const Image& picture, Band& band) {
    const int width = picture.width();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3 + 1;  // the filter byte first
    // At worst every colour byte is a literal of nine bits. Left as it comes, not cleared: a 4K
    // frame's worst case is 28 MB, of which a few are used.
    const std::size_t rawBytes = rowBytes * static_cast<std::size_t>(band.endRow - band.firstRow);
    band.chunk.reset(new std::uint8_t[rawBytes + rawBytes / 8 + 64]);
    std::uint8_t* const data = band.chunk.get() + 8;  // after the chunk's length and type
    std::uint8_t* start = data;
    if (band.first) {
        *start++ = 0x78;  // deflate, 32 KiB window
        *start++ = 0x01;  // fastest
    }
    const FixedCodes& codes = fixedCodes();
    const Code left = distanceCode(3);
    // The pixel above is one row back, within deflate's reach for rows up to 32768 bytes.
    const bool aboveReachable = rowBytes <= 32768;
    const Code above = aboveReachable ? distanceCode(static_cast<std::uint32_t>(rowBytes)) : Code{};
    BitWriter bits(start);
    bits.put(band.last ? 1 : 0, 1);  // the final block or not
    bits.put(1, 2);                  // fixed codes
    std::vector<std::uint8_t> rgb(rowBytes);
    band.adler = adler32(0, nullptr, 0);
    for (int y = band.firstRow; y < band.endRow; ++y) {
        const std::uint8_t* row = picture.row(y);
        const std::uint8_t* rowAbove = y > 0 && aboveReachable ? picture.row(y - 1) : nullptr;
        rgb[0] = 0;
        if (!colours(row, width, rgb.data() + 1)) return false;
        band.adler = adler32(band.adler, rgb.data(), static_cast<uInt>(rowBytes));
        bits.put(codes.symbols[0].bits, codes.symbols[0].length);  // the filter byte
        for (int x = 0; x < width;) {
            const int most = std::min(kLongestRun, width - x);
            const std::uint8_t* at = row + static_cast<std::size_t>(x) * 4;
            // The pixels that repeat the one before them, and those that repeat the row above.
            const std::uint8_t* overhead =
                rowAbove != nullptr ? rowAbove + static_cast<std::size_t>(x) * 4 : nullptr;
            const int alongLeft =
                x > 0 && std::memcmp(at, at - 4, 4) == 0 ? commonPixels(at, at - 4, most) : 0;
            const int alongAbove = overhead != nullptr && std::memcmp(at, overhead, 4) == 0
                                       ? commonPixels(at, overhead, most)
                                       : 0;
            const int run = std::max(alongLeft, alongAbove);
            if (run > 0) {
                // A length and its distance together take at most 31 bits.
                const Code& length = codes.lengths[static_cast<std::size_t>(run) * 3];
                const Code& distance = alongLeft >= alongAbove ? left : above;
                bits.put(length.bits | (distance.bits << length.length), length.length + distance.length);
                x += run;
                continue;
            }
            // The pixel's three literals together take at most 27 bits.
            const std::uint8_t* colour = &rgb[1 + static_cast<std::size_t>(x) * 3];
            const Code& red = codes.symbols[colour[0]];
            const Code& green = codes.symbols[colour[1]];
            const Code& blue = codes.symbols[colour[2]];
            bits.put(red.bits | (green.bits << red.length) | (blue.bits << (red.length + green.length)),
                     red.length + green.length + blue.length);
            ++x;
        }
    }
    bits.put(codes.symbols[256].bits, codes.symbols[256].length);  // end of the block
    std::uint8_t* end;
    if (band.last) {
        end = bits.finish();
    } else {
        bits.put(0, 3);  // a stored block, not the final one: padded to the byte, then empty
        end = bits.finish();
        const std::uint8_t empty[4] = {0x00, 0x00, 0xFF, 0xFF};
        std::memcpy(end, empty, 4);
        end += 4;
    }
    const auto dataSize = static_cast<std::uint32_t>(end - data);
    putBigEndian(band.chunk.get(), dataSize);
    std::memcpy(band.chunk.get() + 4, "IDAT", 4);
    putBigEndian(end, static_cast<std::uint32_t>(crc32(0, band.chunk.get() + 4, dataSize + 4)));
    band.size = dataSize + 12;
    return true;
}

std::vector<Band> bandsOf(const Image& picture) {
    const int height = picture.height();
    const std::size_t pixels = static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(height);
    const int count =
        pixels < kMinPixelsForBands
            ? 1
            : static_cast<int>(std::min(static_cast<std::size_t>(height), pixels / kPixelsPerBand));
    std::vector<Band> bands(static_cast<std::size_t>(count));
    for (int b = 0; b < count; ++b) {
        Band& band = bands[static_cast<std::size_t>(b)];
        band.firstRow = static_cast<int>(static_cast<long long>(height) * b / count);
        band.endRow = static_cast<int>(static_cast<long long>(height) * (b + 1) / count);
        band.first = b == 0;
        band.last = b == count - 1;
    }
    return bands;
}

// Encodes the bands on up to `threads` threads, the calling one included; each takes the next
// band until none is left, or until one of them has found a pixel that is not opaque.
bool encodeBands(const Image& picture, std::vector<Band>& bands, int threads) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> opaque{true};
    const auto work = [&] {
        for (std::size_t b = next++; b < bands.size() && opaque.load(std::memory_order_relaxed); b = next++) {
            if (!encodeBand(picture, bands[b])) opaque = false;
        }
    };
#if defined(STAGE_NO_THREADS)
    (void)threads;
    work();
#else
    std::vector<std::thread> helpers;
    const int helperCount = std::min(threads, static_cast<int>(bands.size())) - 1;
    for (int i = 0; i < helperCount; ++i) helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers) helper.join();
#endif
    return opaque;
}

// The zlib stream: the bands' chunks, then one of the Adler-32 of the filtered rows, every row with
// filter 0 (none), joined from those of the bands so that nothing reads the rows again.
void putStream(std::vector<std::uint8_t>& file, const std::vector<Band>& bands, std::size_t rowBytes) {
    uLong adler = adler32(0, nullptr, 0);
    std::size_t size = 0;
    for (const Band& band : bands) {
        const std::size_t filtered = rowBytes * static_cast<std::size_t>(band.endRow - band.firstRow);
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(filtered));
        size += band.size;
    }
    file.reserve(file.size() + size + 16 + 12);
    for (const Band& band : bands) file.insert(file.end(), band.chunk.get(), band.chunk.get() + band.size);
    std::uint8_t check[4];
    putBigEndian(check, static_cast<std::uint32_t>(adler));
    putChunk(file, "IDAT", check, sizeof check);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodeOpaquePng(const Image& picture) {
    return encodeOpaquePng(picture, 0);
}

std::optional<std::vector<std::uint8_t>> encodeOpaquePng(const Image& picture, int threads) {
    if (picture.empty()) return std::nullopt;
    const int width = picture.width(), height = picture.height();
    std::vector<Band> bands = bandsOf(picture);
    if (threads <= 0) threads = std::min(BandPainter::processorsAvailable(), BandPainter::kMostThreads);
    if (!encodeBands(picture, bands, threads)) return std::nullopt;

    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const std::uint32_t w = static_cast<std::uint32_t>(width), h = static_cast<std::uint32_t>(height);
    const std::uint8_t layout[13] = {static_cast<std::uint8_t>(w >> 24),
                                     static_cast<std::uint8_t>(w >> 16),
                                     static_cast<std::uint8_t>(w >> 8),
                                     static_cast<std::uint8_t>(w),
                                     static_cast<std::uint8_t>(h >> 24),
                                     static_cast<std::uint8_t>(h >> 16),
                                     static_cast<std::uint8_t>(h >> 8),
                                     static_cast<std::uint8_t>(h),
                                     8,  // bits per channel
                                     2,  // RGB
                                     0,
                                     0,
                                     0};  // deflate, the standard filters, not interlaced
    putChunk(file, "IHDR", layout, sizeof layout);
    putStream(file, bands, static_cast<std::size_t>(width) * 3 + 1);
    putChunk(file, "IEND", nullptr, 0);
    return file;
}

}  // namespace stage
