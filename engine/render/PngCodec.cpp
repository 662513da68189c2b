#include "engine/render/PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PixelMath.h"

namespace stage {
namespace {

// Ancillary chunks (text, colour profiles) larger than this are taken for damage; none of
// them is needed to show a picture.
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t{1} << 20;
// Deflate shrinks data at most about 1032 times, and a 1-bit pixel grows 32 times into RGBA8, so
// a header claiming more than this many output bytes per input byte cannot be honest.
constexpr std::size_t kMaxGrowth = 1032 * 32;

// State shared with libpng's callbacks. Everything with a destructor lives here, outside the
// functions that call setjmp, so a longjmp out of libpng never skips a destructor.
struct PngSession {
    std::span<const std::uint8_t> input;
    std::size_t offset = 0;
    std::string error;
    Image image;
    std::vector<png_bytep> rows;
    std::vector<std::uint8_t> straightRow;
    std::vector<std::uint8_t> output;
};

PngSession& sessionOf(png_structp png) {
    return *static_cast<PngSession*>(png_get_error_ptr(png));
}

void onError(png_structp png, png_const_charp message) {
    sessionOf(png).error = message;
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void writeToMemory(png_structp png, png_bytep data, png_size_t length) {
    PngSession& session = *static_cast<PngSession*>(png_get_io_ptr(png));
    session.output.insert(session.output.end(), data, data + length);
}

void flushNothing(png_structp) {}

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    PngSession& session = *static_cast<PngSession*>(png_get_io_ptr(png));
    if (length > session.input.size() - session.offset) png_error(png, "unexpected end of data");
    std::memcpy(out, session.input.data() + session.offset, length);
    session.offset += length;
}

// Every colour type and depth ends up as 8-bit RGBA.
void requestRgba8(png_structp png, png_infop info) {
    const png_byte colorType = png_get_color_type(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

void premultiplyInPlace(Image& image) {
    std::uint8_t* p = image.data();
    const std::size_t count =
        static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        const std::uint8_t a = p[3];
        if (a == 255) continue;
        p[0] = pixel::premultiply(p[0], a);
        p[1] = pixel::premultiply(p[1], a);
        p[2] = pixel::premultiply(p[2], a);
    }
}

// Only trivially destructible locals from here on: see PngSession.
bool decodeInto(png_structp png, png_infop info, PngSession& session, std::size_t maxPixels) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &session, readFromMemory);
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
    requestRgba8(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4) {
        png_error(png, "unsupported pixel layout");
    }
    if (static_cast<std::size_t>(width) * height * 4 > session.input.size() * kMaxGrowth) {
        png_error(png, "picture size does not match the data");
    }
    session.image = Image(static_cast<int>(width), static_cast<int>(height));
    session.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) session.rows[y] = session.image.row(static_cast<int>(y));
    png_read_image(png, session.rows.data());
    return true;
}

bool encodeInto(png_structp png, png_infop info, const Image& image, PngSession& session) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &session, writeToMemory, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()),
                 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    session.straightRow.resize(static_cast<std::size_t>(image.width()) * 4);
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* in = image.row(y);
        std::uint8_t* out = session.straightRow.data();
        for (int x = 0; x < image.width(); ++x, in += 4, out += 4) {
            out[0] = pixel::unpremultiply(in[0], in[3]);
            out[1] = pixel::unpremultiply(in[1], in[3]);
            out[2] = pixel::unpremultiply(in[2], in[3]);
            out[3] = in[3];
        }
        png_write_row(png, session.straightRow.data());
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::optional<Image> decodePngReportingError(std::span<const std::uint8_t> bytes, std::string& error,
                                             std::size_t maxPixels) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        error = "not a PNG file";
        return std::nullopt;
    }
    PngSession session;
    session.input = bytes;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &session, onError, onWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool decoded = info != nullptr && decodeInto(png, info, session, maxPixels);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoded) {
        error = session.error.empty() ? std::string("out of memory") : session.error;
        return std::nullopt;
    }
    premultiplyInPlace(session.image);
    return std::move(session.image);
}

std::optional<Image> decodePng(std::span<const std::uint8_t> bytes, const std::string& nameForLog) {
    std::string error;
    std::optional<Image> image = decodePngReportingError(bytes, error);
    if (!image) logLine("png", nameForLog + ": " + error);
    return image;
}

bool writePng(const Image& image, const std::string& path, const AtomicFileWriter& writer) {
    if (image.empty()) {
        logLine("png", path + ": cannot write an empty picture");
        return false;
    }
    PngSession session;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &session, onError, onWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool encoded = info != nullptr && encodeInto(png, info, image, session);
    png_destroy_write_struct(&png, &info);
    std::string error;
    if (!encoded) {
        error = "cannot encode: " + (session.error.empty() ? std::string("out of memory") : session.error);
    } else if (writer.replace(path, session.output, error)) {
        return true;
    }
    logLine("png", path + ": " + error);
    return false;
}

}  // namespace stage
