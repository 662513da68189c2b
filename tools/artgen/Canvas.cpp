/*
 * Holds a picture as one byte vector, four bytes a pixel, row after row without gaps, and does the
 * painting, flipping and saving on it. The vector's size is fixed at construction, and the index
 * sums rely on it matching width times height times four. Blending reads back what earlier calls
 * left, so the order of painting shows in the result.
 */
#include "tools/artgen/Canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace artgen {

// Zero in every byte means that a new canvas is fully transparent.
Canvas::Canvas(int width, int height)
    : m_width(width),
      m_height(height),
      m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

std::array<std::uint8_t, 4> Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {0, 0, 0, 0};
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4;
    return {m_pixels[at], m_pixels[at + 1], m_pixels[at + 2], m_pixels[at + 3]};
}

void Canvas::blend(int x, int y, Rgb colour, float opacity) {
    // Written as a negated comparison so that a NaN opacity is turned away too. Past this line the
    // opacity is above zero, which keeps outA above zero for the division below.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || !(opacity > 0.0f)) return;
    const float sa = std::min(opacity, 1.0f);
    std::uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                                 static_cast<std::size_t>(x)) *
                                4];
    const float da = static_cast<float>(p[3]) / 255.0f;
    const float outA = sa + da * (1.0f - sa);
    // Straight alpha: each colour counts by its own coverage, and the sum is divided by the joint
    // coverage. Painting 200 at opacity 0.5 over an opaque 100 gives (100 + 50) / 1 = 150; over a
    // transparent pixel the result is 200 itself, with alpha 128.
    const auto mix = [&](std::uint8_t source, std::uint8_t destination) {
        const float value =
            (static_cast<float>(source) * sa + static_cast<float>(destination) * da * (1.0f - sa)) / outA;
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
    };
    p[0] = mix(colour.r, p[0]);
    p[1] = mix(colour.g, p[1]);
    p[2] = mix(colour.b, p[2]);
    p[3] = static_cast<std::uint8_t>(std::lround(outA * 255.0f));
}

void Canvas::mirror(bool leftToRight, bool topToBottom) {
    const auto at = [this](int x, int y) {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                static_cast<std::size_t>(x)) *
               4;
    };
    // Going only to the half swaps each pair once; a full pass would undo itself. The middle
    // column of an odd width stays where it is.
    if (leftToRight) {
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width / 2; ++x)
                std::swap_ranges(&m_pixels[at(x, y)], &m_pixels[at(x, y)] + 4,
                                 &m_pixels[at(m_width - 1 - x, y)]);
        }
    }
    if (topToBottom) {
        for (int y = 0; y < m_height / 2; ++y)
            std::swap_ranges(&m_pixels[at(0, y)], &m_pixels[at(0, y)] + 4 * static_cast<std::size_t>(m_width),
                             &m_pixels[at(0, m_height - 1 - y)]);
    }
}

bool Canvas::savePng(const std::string& path) const {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_width);
    image.height = static_cast<png_uint_32>(m_height);
    image.format = PNG_FORMAT_RGBA;
    // The zero row stride tells libpng that the rows are packed without gaps, as they are in
    // m_pixels.
    const int ok = png_image_write_to_file(&image, path.c_str(), 0, m_pixels.data(), 0, nullptr);
    png_image_free(&image);
    return ok != 0;
}

}  // namespace artgen
