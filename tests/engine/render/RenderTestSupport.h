/*
 * Helpers for rendering tests: readable colour values in failure messages, capture of log output,
 * and PNG bytes to feed to a decoder. The log capture swaps the global sink for its own lifetime,
 * while the PNG encoder turns a plain description of header, rows and transparency into an
 * in-memory file through libpng. Failures in encoding or reading show up as an empty byte vector,
 * not as an exception or message.
 */
#pragma once

#include <png.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Log.h"

namespace stage {

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Color4B.
// Widening to int prints a byte-sized channel as 65 rather than 'A'.
inline void PrintTo(const Color4B& c, std::ostream* out) {
    *out << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}

}  // namespace stage

namespace stage::test {

// Collects the log lines written while it lives.
class LogCapture {
public:
    // The sink holds this object's address, which is why copying is deleted. Lines are stored here
    // and not passed on to the previous sink, so nested captures must end in reverse order.
    LogCapture() : m_previous(setLogSink([this](std::string_view line) { m_lines.emplace_back(line); })) {}
    ~LogCapture() { setLogSink(std::move(m_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<std::string>& lines() const { return m_lines; }
    [[nodiscard]] std::size_t countTagged(std::string_view tag) const {
        // The closing bracket makes the match exact: tag "Log" counts "[Log] x" but not "[Logger]
        // x".
        const std::string prefix = "[" + std::string(tag) + "]";
        std::size_t count = 0;
        for (const std::string& line : m_lines) count += line.starts_with(prefix) ? 1 : 0;
        return count;
    }

private:
    // Must be declared before m_previous, whose initializer installs the sink that writes here.
    std::vector<std::string> m_lines;
    LogSink m_previous;
};

// Raw rows in the given PNG layout, encoded in memory; lets the tests build the colour types the
// engine's own writer never produces.
struct RawPng {
    int width = 1;
    int height = 1;
    int colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    int bitDepth = 8;
    bool interlaced = false;
    // Needs at least height rows; a 2-pixel RGB row at 16 bits takes 2 * 3 * 2 = 12 bytes.
    std::vector<std::vector<std::uint8_t>> rows;  // packed as libpng expects, big-endian samples
    std::vector<png_color> palette;
    std::vector<std::uint8_t> paletteAlpha;       // tRNS for palette pictures
    std::vector<std::uint16_t> transparentColor;  // tRNS for grey (1 value) or RGB (3 values)
};

inline std::vector<std::uint8_t> encodePng(const RawPng& raw) {
    std::vector<std::uint8_t> out;
    std::vector<png_bytep> rows;
    for (const auto& row : raw.rows) rows.push_back(const_cast<png_bytep>(row.data()));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng errors jump back here; partial output is dropped. The vectors are declared above so
    // that the jump skips no destructors.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(raw.width), static_cast<png_uint_32>(raw.height),
                 raw.bitDepth, raw.colorType, raw.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!raw.palette.empty()) {
        png_set_PLTE(png, info, raw.palette.data(), static_cast<int>(raw.palette.size()));
    }
    // May be shorter than the palette; the remaining entries are then opaque.
    if (!raw.paletteAlpha.empty()) {
        png_set_tRNS(png, info, raw.paletteAlpha.data(), static_cast<int>(raw.paletteAlpha.size()), nullptr);
    }
    if (!raw.transparentColor.empty()) {
        png_color_16 color{};
        // libpng picks grey or RGB by colour type, so filling both is harmless.
        color.gray = raw.transparentColor[0];
        if (raw.transparentColor.size() == 3) {
            color.red = raw.transparentColor[0];
            color.green = raw.transparentColor[1];
            color.blue = raw.transparentColor[2];
        }
        png_set_tRNS(png, info, nullptr, 0, &color);
    }
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

inline std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators keep whitespace bytes. An unopenable file gives the same empty
    // result as an empty one.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace stage::test
