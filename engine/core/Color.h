#pragma once

#include <cstdint>

namespace stage {

// 8-bit RGB colour, used for tints and label colours.
struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

// 8-bit RGBA colour, straight (not premultiplied) alpha.
struct Color4B {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    constexpr bool operator==(const Color4B&) const = default;
};

// Floating-point RGBA colour in [0, 1], as particle descriptions give it.
struct Color4F {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
    constexpr bool operator==(const Color4F&) const = default;
};

}  // namespace stage
