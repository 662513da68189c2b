/*
 * Pixel access, the opacity test and clears over one buffer of four bytes a pixel, with no padding
 * between rows. Single pixels go in and out premultiplied as they are, while the clears take
 * straight alpha and premultiply it once before filling. A clear writes only the rows it is given,
 * so separate row ranges do not touch each other's bytes.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/render/PixelMath.h"

namespace stage {

// One dimension of zero or less makes both zero: -5 by 10 becomes 0 by 0, and no negative size
// reaches the cast. The buffer's size relies on both members being initialised before it.
Image::Image(int width, int height)
    : m_width(width > 0 && height > 0 ? width : 0),
      m_height(width > 0 && height > 0 ? height : 0),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4, 0) {}

Color4B Image::pixel(int x, int y) const {
    assert(x >= 0 && x < m_width && y >= 0 && y < m_height);
    const std::uint8_t* p = row(y) + static_cast<std::size_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B premultiplied) {
    assert(x >= 0 && x < m_width && y >= 0 && y < m_height);
    std::uint8_t* p = row(y) + static_cast<std::size_t>(x) * 4;
    p[0] = premultiplied.r;
    p[1] = premultiplied.g;
    p[2] = premultiplied.b;
    p[3] = premultiplied.a;
}

bool Image::isOpaque() const {
    if (m_pixels.empty()) return false;
    // Starts at 3 because alpha is each pixel's fourth byte.
    for (std::size_t i = 3; i < m_pixels.size(); i += 4) {
        if (m_pixels[i] != 255) return false;
    }
    return true;
}

void Image::clear(Color4B straight) {
    clearRows(straight, 0, m_height);
}

void Image::clearRows(Color4B straight, int top, int bottom) {
    top = std::max(top, 0);
    bottom = std::min(bottom, m_height);
    if (m_width == 0 || top >= bottom) return;
    const std::uint32_t value =
        pixel::pack(pixel::premultiply(straight.r, straight.a), pixel::premultiply(straight.g, straight.a),
                    pixel::premultiply(straight.b, straight.a), straight.a);
    // The first row filled by doubling copies, the others copied from it: memcpy runs at memory
    // speed, a pixel-by-pixel loop does not.
    std::uint8_t* first = row(top);
    const std::size_t rowBytes = static_cast<std::size_t>(m_width) * 4;
    pixel::store(first, value);
    // For a row of 5 pixels the filled bytes go 4, 8, 16, 20. A chunk is never longer than what is
    // already filled, so source and destination cannot overlap, as memcpy requires.
    for (std::size_t filled = 4; filled < rowBytes;) {
        const std::size_t chunk = std::min(filled, rowBytes - filled);
        std::memcpy(first + filled, first, chunk);
        filled += chunk;
    }
    for (int y = top + 1; y < bottom; ++y) std::memcpy(row(y), first, rowBytes);
}

}  // namespace stage
