#include "engine/render/PngDecoder.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/render/PixelMath.h"
#include "engine/render/PngErrorHandling.h"

namespace stage {
namespace {

// Of the chunks besides the data that libpng still reads, the palette and its transparency, a
// larger one than this is damage.
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t{1} << 20;
// Deflate shrinks data at most about 1032 times, and a 1-bit pixel grows 32 times into RGBA8, so
// a header claiming more than this many output bytes per input byte cannot be honest.
constexpr std::size_t kMaxGrowth = 1032 * 32;
// No encoder needs more compressed bytes than the raw rows plus a quarter (the worst case of
// fixed Huffman codes is an eighth) and a little for block headers. The bound keeps what a
// picture holds before its pixels are decoded in proportion to the picture.
constexpr std::size_t kSlackBytes = 4096;
constexpr std::size_t kChunkFrameBytes = 12;  // length, type and checksum around the data
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFFu;
constexpr std::uint8_t kEndChunk[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

std::uint32_t bigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool isLetter(std::uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// What decoding needs of the file: the chunks the pixels come from, and the size of the image
// data among them.
struct PixelChunks {
    std::vector<std::uint8_t> stream;
    std::size_t dataBytes = 0;
};

bool checksumMatches(const std::uint8_t* chunk, std::uint32_t length) {
    const std::uint8_t* typeAndData = chunk + 4;
    return static_cast<std::uint32_t>(crc32(0, typeAndData, length + 4)) ==
           bigEndian(typeAndData + 4 + length);
}

bool isCritical(std::string_view type) {
    return (type[0] & 0x20) == 0;
}

bool isNeeded(std::string_view type) {
    return type == "IHDR" || type == "PLTE" || type == "tRNS" || type == "IDAT";
}

// Walks the file's chunks, checking lengths, names and the checksums of the critical chunks, and
// keeps those the pixels come from: the header, the palette and its transparency, the image
// data. Nothing after the image data is needed, or read, as long as the data itself is whole.
bool keepPixelChunks(std::span<const std::uint8_t> bytes, PixelChunks& out, std::string& error) {
    std::size_t offset = kPngSignature.size();
    out.stream.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    bool seenData = false;
    for (bool first = true;; first = false) {
        const std::size_t left = bytes.size() - offset;
        const std::uint8_t* chunk = bytes.data() + offset;
        const std::string_view type =
            left >= 8 ? std::string_view(reinterpret_cast<const char*>(chunk + 4), 4) : std::string_view();
        if (seenData && type != "IDAT") break;
        const std::uint32_t length = left >= 8 ? bigEndian(chunk) : 0;
        if (left < kChunkFrameBytes || length > kMaxChunkLength || left - kChunkFrameBytes < length) {
            error = "unexpected end of data";
            return false;
        }
        if (!std::all_of(chunk + 4, chunk + 8, isLetter)) {
            error = "invalid chunk type";
            return false;
        }
        if (first != (type == "IHDR")) {
            error = first ? "missing picture header" : "out of place picture header";
            return false;
        }
        if (isCritical(type) && !checksumMatches(chunk, length)) {
            error = std::string(type) + ": damaged chunk (checksum)";
            return false;
        }
        if (type == "IEND") break;
        if (isCritical(type) && !isNeeded(type)) {
            error = std::string(type) + ": unknown critical chunk";
            return false;
        }
        const std::size_t size = kChunkFrameBytes + length;
        if (isNeeded(type)) out.stream.insert(out.stream.end(), chunk, chunk + size);
        if (type == "IDAT") {
            seenData = true;
            out.dataBytes += length;
        }
        offset += size;
    }
    if (!seenData) {
        error = "no picture data";
        return false;
    }
    out.stream.insert(out.stream.end(), std::begin(kEndChunk), std::end(kEndChunk));
    return true;
}

}  // namespace

// Everything with a destructor lives here, outside the functions that call setjmp, so a longjmp
// out of libpng never skips a destructor.
struct PngReadState {
    PixelChunks chunks;
    std::size_t offset = 0;
    std::string error;
    png_structp png = nullptr;
    png_infop info = nullptr;
    Image image;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t rowCalls = 0;  // rows times passes
    std::uint32_t rowsRead = 0;
    bool interlaced = false;
    bool finished = false;

    PngReadState() = default;
    PngReadState(const PngReadState&) = delete;
    PngReadState& operator=(const PngReadState&) = delete;
    ~PngReadState() { release(); }

    // Frees libpng and the compressed data; the picture stays.
    void release() {
        if (png != nullptr) png_destroy_read_struct(&png, &info, nullptr);
        png = nullptr;
        info = nullptr;
        chunks = {};
    }
};

namespace {

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    PngReadState& state = *static_cast<PngReadState*>(png_get_io_ptr(png));
    const std::vector<std::uint8_t>& stream = state.chunks.stream;
    if (length > stream.size() - state.offset) png_error(png, "unexpected end of data");
    std::memcpy(out, stream.data() + state.offset, length);
    state.offset += length;
}

// Every colour type and depth ends up as 8-bit RGBA; returns the number of interlace passes.
int requestRgba8(png_structp png, png_infop info) {
    const png_byte colorType = png_get_color_type(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return passes;
}

void premultiplyRow(std::uint8_t* p, std::uint32_t width) {
    for (std::uint32_t x = 0; x < width; ++x, p += 4) {
        const std::uint8_t a = p[3];
        if (a == 255) continue;
        p[0] = pixel::premultiply(p[0], a);
        p[1] = pixel::premultiply(p[1], a);
        p[2] = pixel::premultiply(p[2], a);
    }
}

// Only trivially destructible locals from here on: see PngReadState.
bool readHeader(png_structp png, png_infop info, PngReadState& state, std::size_t maxPixels) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &state, readFromMemory);
    // The data's own checksum is checked to its end, never skipped for speed (the last argument
    // says whether to ignore it).
    png_set_option(png, PNG_IGNORE_ADLER32, 0);
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (static_cast<std::size_t>(width) * height > maxPixels) {
        char message[96];
        std::snprintf(message, sizeof message, "%ux%u pixels, more than the %zu allowed", width, height,
                      maxPixels);
        png_error(png, message);
    }
    if (static_cast<std::size_t>(width) * height * 4 > state.chunks.dataBytes * kMaxGrowth) {
        png_error(png, "picture size does not match the data");
    }
    // Interlacing adds at most a filter byte and a part byte per row of each of its seven passes.
    const std::size_t rawBytes = (png_get_rowbytes(png, info) + 1) * height + std::size_t{14} * height;
    if (state.chunks.dataBytes > rawBytes + rawBytes / 4 + kSlackBytes) {
        png_error(png, "more compressed data than the picture could hold");
    }
    state.interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    // libpng takes damage it finds in the data once every row has arrived (a wrong checksum of
    // the data, data past the picture's end) for a warning; here it ends the decoding, so that a
    // damaged picture is refused rather than shown with whatever pixels came out.
    png_set_benign_errors(png, 0);
    const int passes = requestRgba8(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4) {
        png_error(png, "unsupported pixel layout");
    }
    state.width = width;
    state.height = height;
    state.rowCalls = height * static_cast<std::uint32_t>(passes);
    return true;
}

bool readRows(png_structp png, PngReadState& state, std::uint32_t count) {
    if (setjmp(png_jmpbuf(png))) return false;
    for (std::uint32_t i = 0; i < count; ++i, ++state.rowsRead) {
        const std::uint32_t y = state.rowsRead % state.height;
        std::uint8_t* row = state.image.row(static_cast<int>(y));
        png_read_row(png, row, nullptr);
        if (!state.interlaced) premultiplyRow(row, state.width);
    }
    return true;
}

}  // namespace

PngDecoder::PngDecoder(std::unique_ptr<PngReadState> state) : m_state(std::move(state)) {}
PngDecoder::PngDecoder(PngDecoder&&) noexcept = default;
PngDecoder& PngDecoder::operator=(PngDecoder&&) noexcept = default;
PngDecoder::~PngDecoder() = default;

std::optional<PngDecoder> PngDecoder::open(std::span<const std::uint8_t> bytes, std::string& error,
                                           std::size_t maxPixels) {
    if (bytes.size() < kPngSignature.size() ||
        std::memcmp(bytes.data(), kPngSignature.data(), kPngSignature.size()) != 0) {
        error = "not a PNG file";
        return std::nullopt;
    }
    auto state = std::make_unique<PngReadState>();
    if (!keepPixelChunks(bytes, state->chunks, error)) return std::nullopt;
    state->png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &state->error, png_errors::record, png_errors::ignore);
    state->info = state->png != nullptr ? png_create_info_struct(state->png) : nullptr;
    if (state->info == nullptr || !readHeader(state->png, state->info, *state, maxPixels)) {
        error = state->error.empty() ? std::string("out of memory") : state->error;
        return std::nullopt;
    }
    return PngDecoder(std::move(state));
}

int PngDecoder::width() const {
    return static_cast<int>(m_state->width);
}

int PngDecoder::height() const {
    return static_cast<int>(m_state->height);
}

std::size_t PngDecoder::decode(std::size_t pixels) {
    PngReadState& state = *m_state;
    if (state.finished || state.png == nullptr) return 0;
    if (state.image.empty()) state.image = Image(width(), height());
    const std::size_t wanted = std::max<std::size_t>(1, pixels / state.width);
    const auto count =
        static_cast<std::uint32_t>(std::min<std::size_t>(wanted, state.rowCalls - state.rowsRead));
    if (!readRows(state.png, state, count)) {
        if (state.error.empty()) state.error = "out of memory";
        state.image = Image();
        state.release();
        return 0;
    }
    if (state.rowsRead == state.rowCalls) {
        // An interlaced picture's pixels are final only after its last pass.
        if (state.interlaced) {
            for (std::uint32_t y = 0; y < state.height; ++y)
                premultiplyRow(state.image.row(static_cast<int>(y)), state.width);
        }
        state.finished = true;
        state.release();
    }
    return static_cast<std::size_t>(count) * state.width;
}

bool PngDecoder::isFinished() const {
    return m_state->finished;
}

bool PngDecoder::hasFailed() const {
    return !m_state->error.empty();
}

const std::string& PngDecoder::error() const {
    return m_state->error;
}

Image PngDecoder::takeImage() {
    return std::move(m_state->image);
}

}  // namespace stage
