#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Four RGBA8 pixels at a time in one 128-bit vector (SSE2 on desktop, NEON on Android), through
// the GCC/Clang vector extensions so one source serves both. Each 32-bit lane holds one pixel as
// the bytes R, G, B, A, i.e. 0xAABBGGRR.
namespace stage::pixel4 {

using Pixels = std::uint32_t __attribute__((vector_size(16)));
using Lanes16 = std::uint16_t __attribute__((vector_size(16)));
using Bytes = std::uint8_t __attribute__((vector_size(16)));
using Ints = std::int32_t __attribute__((vector_size(16)));

[[nodiscard]] inline Pixels load(const std::uint8_t* p) {
    Pixels v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void store(std::uint8_t* p, Pixels v) {
    std::memcpy(p, &v, sizeof v);
}

[[nodiscard]] inline Pixels broadcast(std::uint32_t pixel) {
    return Pixels{pixel, pixel, pixel, pixel};
}

[[nodiscard]] inline bool allZero(Pixels v) {
    std::uint64_t halves[2];
    std::memcpy(halves, &v, sizeof halves);
    return (halves[0] | halves[1]) == 0;
}

[[nodiscard]] inline bool allOpaque(Pixels v) {
    std::uint64_t halves[2];
    std::memcpy(halves, &v, sizeof halves);
    constexpr std::uint64_t kAlphas = 0xFF000000FF000000ull;
    return (halves[0] & halves[1] & kAlphas) == kAlphas;
}

[[nodiscard]] inline bool allTransparent(Pixels v) {
    std::uint64_t halves[2];
    std::memcpy(halves, &v, sizeof halves);
    return ((halves[0] | halves[1]) & 0xFF000000FF000000ull) == 0;
}

// Each pixel's alpha copied into all four of its channels.
[[nodiscard]] inline Pixels broadcastAlpha(Pixels p) {
    Pixels a = p >> 24;
    a |= a << 8;
    return a | (a << 16);
}

// Per channel p * f / 255, rounded, exact for all byte values. Two channels of each pixel are
// spread over 16-bit lanes so the products fit.
[[nodiscard]] inline Pixels multiply(Pixels p, Pixels f) {
    const Pixels low = {0x00FF00FFu, 0x00FF00FFu, 0x00FF00FFu, 0x00FF00FFu};
    Lanes16 rb = reinterpret_cast<Lanes16>(p & low) * reinterpret_cast<Lanes16>(f & low) + 128;
    rb = (rb + (rb >> 8)) >> 8;
    Lanes16 ga = reinterpret_cast<Lanes16>((p >> 8) & low) * reinterpret_cast<Lanes16>((f >> 8) & low) + 128;
    ga = (ga + (ga >> 8)) >> 8;
    return reinterpret_cast<Pixels>(rb) | (reinterpret_cast<Pixels>(ga) << 8);
}

// Per channel the mix of a and b in the proportion (256 - w) : w, rounded. Each pixel's weight,
// 0 to 256, sits in both 16-bit halves of its lane. 256 * 255 still fits 16 bits, so the two
// channels sharing a lane never spill into each other.
[[nodiscard]] inline Pixels mix(Pixels a, Pixels b, Pixels w) {
    const Pixels low = {0x00FF00FFu, 0x00FF00FFu, 0x00FF00FFu, 0x00FF00FFu};
    const Lanes16 wb = reinterpret_cast<Lanes16>(w);
    const Lanes16 wa = 256 - wb;
    Lanes16 rb = reinterpret_cast<Lanes16>(a & low) * wa + reinterpret_cast<Lanes16>(b & low) * wb + 128;
    Lanes16 ga =
        reinterpret_cast<Lanes16>((a >> 8) & low) * wa + reinterpret_cast<Lanes16>((b >> 8) & low) * wb + 128;
    return ((reinterpret_cast<Pixels>(rb) >> 8) & low) | (reinterpret_cast<Pixels>(ga) & ~low);
}

// Per channel x + y, clamped at 255.
[[nodiscard]] inline Pixels addSaturated(Pixels x, Pixels y) {
    const Bytes a = reinterpret_cast<Bytes>(x);
    const Bytes sum = a + reinterpret_cast<Bytes>(y);
    return reinterpret_cast<Pixels>(sum | reinterpret_cast<Bytes>(sum < a));
}

// Offsets y * width + x of four texels whose non-negative coordinates are given in 16.16 fixed
// point, for pictures narrower and lower than 32768 texels.
[[nodiscard]] inline Ints texelIndices(Ints u, Ints v, std::int32_t width) {
#if defined(__SSE2__)
    // One multiply-add per lane: the row in the upper and the column in the lower 16 bits,
    // weighted by width and 1.
    const Ints rowAndColumn = (v & static_cast<std::int32_t>(0xFFFF0000u)) | (u >> 16);
    const __m128i weights = _mm_set1_epi32(static_cast<int>((static_cast<std::uint32_t>(width) << 16) | 1u));
    return reinterpret_cast<Ints>(_mm_madd_epi16(reinterpret_cast<__m128i>(rowAndColumn), weights));
#else
    return (v >> 16) * width + (u >> 16);
#endif
}

}  // namespace stage::pixel4
