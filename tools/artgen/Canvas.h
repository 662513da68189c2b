#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/artgen/ManifestParser.h"

namespace artgen {

// An RGBA picture with straight alpha, top row first, that shapes and text are painted onto.
class Canvas {
public:
    Canvas(int width, int height);

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }

    // The pixel's red, green, blue and alpha; row 0 is the top.
    [[nodiscard]] std::array<std::uint8_t, 4> pixel(int x, int y) const;

    // Paints colour over the pixel with the given opacity (0 to 1); outside the canvas nothing happens.
    void blend(int x, int y, Rgb colour, float opacity);

    // Turns the picture over left to right, top to bottom, or both.
    void mirror(bool leftToRight, bool topToBottom);

    // Writes an 8-bit RGBA PNG; false when the file cannot be written.
    [[nodiscard]] bool savePng(const std::string& path) const;

private:
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
};

}  // namespace artgen
