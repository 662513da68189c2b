// The browser build's PNG writer: the page's canvas encodes the picture, so no PNG or deflate
// code of our own ships in the bundle. Encoding is synchronous (toDataURL), as a share tap
// expects its file at once.

#include <emscripten.h>

#include <cstdlib>
#include <vector>

#include "engine/render/PixelMath.h"
#include "engine/render/PngCodec.h"

namespace {

// Encodes straight-alpha RGBA rows and returns the PNG file in memory from malloc (the caller
// frees it), or null; the size goes to `size`.
// clang-format off
EM_JS(std::uint8_t*, stage_encode_png, (const std::uint8_t* rgba, int width, int height, int* size), {
    try {
        const canvas = document.createElement("canvas");
        canvas.width = width;
        canvas.height = height;
        const context = canvas.getContext("2d");
        const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
        context.putImageData(new ImageData(new Uint8ClampedArray(pixels), width, height), 0, 0);
        const url = canvas.toDataURL("image/png");
        const text = atob(url.substring(url.indexOf(",") + 1));
        const out = _malloc(text.length);
        if (!out) return 0;
        for (let i = 0; i < text.length; ++i) HEAPU8[out + i] = text.charCodeAt(i);
        HEAP32[size >> 2] = text.length;
        return out;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

namespace stage {

bool writePngReportingError(const Image& image, const std::string& path, const AtomicFileWriter& writer,
                            std::string& error) {
    if (image.empty()) {
        error = "cannot write an empty picture";
        return false;
    }
    std::vector<std::uint8_t> straight(static_cast<std::size_t>(image.width()) * image.height() * 4);
    const std::uint8_t* in = image.data();
    for (std::size_t i = 0; i < straight.size(); i += 4) {
        const std::uint8_t a = in[i + 3];
        straight[i] = pixel::unpremultiply(in[i], a);
        straight[i + 1] = pixel::unpremultiply(in[i + 1], a);
        straight[i + 2] = pixel::unpremultiply(in[i + 2], a);
        straight[i + 3] = a;
    }
    int size = 0;
    std::uint8_t* encoded = stage_encode_png(straight.data(), image.width(), image.height(), &size);
    if (encoded == nullptr) {
        error = "cannot encode: the browser refused the picture";
        return false;
    }
    const bool written = writer.replace(path, std::span(encoded, static_cast<std::size_t>(size)), error);
    std::free(encoded);
    return written;
}

}  // namespace stage
