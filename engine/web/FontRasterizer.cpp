// The browser build's text: the page's canvas lays out and draws each label with the browser's
// own fonts, in the place of FreeType. Every font name maps to Arial or its metric twin, as the
// desktop's stand-in does.

#include "engine/render/FontRasterizer.h"

#include <emscripten.h>

#include <cmath>
#include <string>

namespace {

// Draws `text` (lines split at '\n') white on transparent into the page's text canvas and keeps
// the pixels for stage_text_copy; returns the width and puts the height in `height`, 0 for none.
// The picture is as tall as a line times the lines, as wide as the widest line's advance or ink.
// clang-format off
EM_JS(int, stage_text_draw, (int pixelSize, const char* utf8, int* height), {
    const lines = UTF8ToString(utf8).split("\n");
    const canvas = Module.stageTextCanvas || (Module.stageTextCanvas = document.createElement("canvas"));
    const font = pixelSize + "px Arial, \"Liberation Sans\", Helvetica, sans-serif";
    let context = canvas.getContext("2d", {willReadFrequently: true});
    context.font = font;
    const probe = context.measureText("Hg");
    const ascent = Math.ceil(probe.fontBoundingBoxAscent || pixelSize * 0.905);
    const descent = Math.ceil(probe.fontBoundingBoxDescent || pixelSize * 0.212);
    const lineHeight = Math.max(1, Math.ceil(pixelSize * 1.15), ascent + descent);
    let width = 0;
    for (const line of lines) {
        const metrics = context.measureText(line);
        width = Math.max(width, Math.ceil(metrics.width), Math.ceil(metrics.actualBoundingBoxRight || 0));
    }
    const total = lineHeight * lines.length;
    if (width <= 0 || total <= 0 || width > 8192 || total > 8192) {
        HEAP32[height >> 2] = 0;
        return 0;
    }
    canvas.width = width;
    canvas.height = total;
    context = canvas.getContext("2d", {willReadFrequently: true});
    context.font = font;
    context.fillStyle = "#fff";
    context.textBaseline = "alphabetic";
    lines.forEach((line, i) => context.fillText(line, 0, i * lineHeight + ascent));
    Module.stageTextPixels = context.getImageData(0, 0, width, total).data;
    HEAP32[height >> 2] = total;
    return width;
});

// Copies the coverage of the last drawing into premultiplied white RGBA.
EM_JS(void, stage_text_copy, (std::uint8_t* out), {
    const pixels = Module.stageTextPixels;
    for (let i = 0; i < pixels.length; i += 4) {
        const a = pixels[i + 3];
        HEAPU8[out + i] = a;
        HEAPU8[out + i + 1] = a;
        HEAPU8[out + i + 2] = a;
        HEAPU8[out + i + 3] = a;
    }
    Module.stageTextPixels = null;
});
// clang-format on

}  // namespace

namespace stage {

struct FontRasterizer::Impl {};

FontRasterizer::FontRasterizer(const FileUtils* /*files*/) : m_impl(std::make_unique<Impl>()) {}

FontRasterizer::~FontRasterizer() = default;

Image FontRasterizer::render(std::string_view /*fontName*/, float pixelSize, std::string_view text) {
    if (text.empty() || !(pixelSize >= 1.0f) || pixelSize > 4096.0f) return {};
    const std::string copy(text);
    int height = 0;
    const int width = stage_text_draw(static_cast<int>(std::lround(pixelSize)), copy.c_str(), &height);
    if (width <= 0 || height <= 0) return {};
    Image image(width, height);
    stage_text_copy(image.data());
    return image;
}

}  // namespace stage
