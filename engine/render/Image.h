#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"

namespace stage {

// A CPU-side RGBA8 picture with premultiplied alpha, rows from the top down.
// Pixels are packed as bytes R, G, B, A in memory.
class Image {
public:
    Image() = default;
    Image(int width, int height);  // all pixels transparent black

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] bool empty() const { return m_width == 0 || m_height == 0; }

    [[nodiscard]] std::uint8_t* row(int y) {
        return m_pixels.data() + static_cast<std::size_t>(y) * m_width * 4;
    }
    [[nodiscard]] const std::uint8_t* row(int y) const {
        return m_pixels.data() + static_cast<std::size_t>(y) * m_width * 4;
    }
    [[nodiscard]] std::uint8_t* data() { return m_pixels.data(); }
    [[nodiscard]] const std::uint8_t* data() const { return m_pixels.data(); }

    // Premultiplied value of one pixel; (0,0) is the top-left corner.
    [[nodiscard]] Color4B pixel(int x, int y) const;
    void setPixel(int x, int y, Color4B premultiplied);

    // Every pixel fully opaque; false for an empty picture.
    [[nodiscard]] bool isOpaque() const;

    // Sets every pixel to one straight-alpha colour (premultiplied on the way in).
    void clear(Color4B straight);
    // The same for rows [top, bottom) only.
    void clearRows(Color4B straight, int top, int bottom);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_pixels;
};

}  // namespace stage
