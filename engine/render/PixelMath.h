#pragma once

#include <cstdint>
#include <cstring>

namespace stage::pixel {

// x * y / 255, rounded to nearest, exact for all 8-bit inputs.
[[nodiscard]] constexpr std::uint32_t mul255(std::uint32_t x, std::uint32_t y) {
    const std::uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

[[nodiscard]] constexpr std::uint8_t premultiply(std::uint8_t channel, std::uint8_t alpha) {
    return static_cast<std::uint8_t>(mul255(channel, alpha));
}

// Inverse of premultiply: premultiplying the result again gives back `channel` exactly, so a
// picture survives a write and a read unchanged. Colour above alpha saturates.
[[nodiscard]] constexpr std::uint8_t unpremultiply(std::uint8_t channel, std::uint8_t alpha) {
    if (alpha == 0) return 0;
    const std::uint32_t straight = (channel * 255u + alpha / 2u) / alpha;
    return static_cast<std::uint8_t>(straight > 255u ? 255u : straight);
}

// Pixels are bytes R, G, B, A; on the little-endian machines the game runs on that is
// 0xAABBGGRR as one word.
[[nodiscard]] inline std::uint32_t load(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void store(std::uint8_t* p, std::uint32_t v) {
    std::memcpy(p, &v, 4);
}

[[nodiscard]] constexpr std::uint32_t pack(std::uint32_t r, std::uint32_t g, std::uint32_t b,
                                           std::uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

}  // namespace stage::pixel
