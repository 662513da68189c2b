// Writes PNG files: opaque ones (screenshots) through an encoder of their own, the others through
// libpng; a browser build writes them with the browser's own encoder instead (engine/web).

#include <png.h>

#include <csetjmp>
#include <optional>
#include <vector>

#include "engine/render/OpaquePngEncoder.h"
#include "engine/render/PixelMath.h"
#include "engine/render/PngCodec.h"
#include "engine/render/PngErrorHandling.h"

namespace stage {
namespace {

// State shared with libpng's writing callbacks. Everything with a destructor lives here, outside
// the functions that call setjmp, so a longjmp out of libpng never skips a destructor.
struct PngSession {
    std::string error;
    std::vector<std::uint8_t> straightRow;
    std::vector<std::uint8_t> output;
};

void writeToMemory(png_structp png, png_bytep data, png_size_t length) {
    PngSession& session = *static_cast<PngSession*>(png_get_io_ptr(png));
    session.output.insert(session.output.end(), data, data + length);
}

void flushNothing(png_structp) {}

void straightenRow(const std::uint8_t* in, std::uint8_t* out, int width) {
    for (int x = 0; x < width; ++x, in += 4, out += 4) {
        const std::uint8_t a = in[3];
        out[0] = pixel::unpremultiply(in[0], a);
        out[1] = pixel::unpremultiply(in[1], a);
        out[2] = pixel::unpremultiply(in[2], a);
        out[3] = a;
    }
}

bool encodeInto(png_structp png, png_infop info, const Image& image, PngSession& session) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &session, writeToMemory, flushNothing);
    // Speed over size: the fastest deflate level without row filters, still lossless.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()),
                 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    session.straightRow.resize(static_cast<std::size_t>(image.width()) * 4);
    for (int y = 0; y < image.height(); ++y) {
        straightenRow(image.row(y), session.straightRow.data(), image.width());
        png_write_row(png, session.straightRow.data());
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool writePngReportingError(const Image& image, const std::string& path, const AtomicFileWriter& writer,
                            std::string& error) {
    if (image.empty()) {
        error = "cannot write an empty picture";
        return false;
    }
    // Screenshots are opaque all over, and written by an encoder made for them.
    if (const std::optional<std::vector<std::uint8_t>> opaque = encodeOpaquePng(image))
        return writer.replace(path, *opaque, error);
    PngSession session;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &session.error, png_errors::record,
                                              png_errors::ignore);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool encoded = info != nullptr && encodeInto(png, info, image, session);
    png_destroy_write_struct(&png, &info);
    if (!encoded) {
        error = "cannot encode: " + (session.error.empty() ? std::string("out of memory") : session.error);
        return false;
    }
    return writer.replace(path, session.output, error);
}

}  // namespace stage
