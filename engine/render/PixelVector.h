#pragma once

#include <cstdint>
#include <cstring>
#include <functional>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

// The eight-pixel loops rely on being inlined whole into functions compiled for AVX2: GCC's
// flatten does that in an optimising build. An unoptimised build, or clang, whose flatten does not
// promise the whole call tree, keeps to four pixels, as a call between code compiled with and
// without AVX would pass the vectors differently on each side.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__OPTIMIZE__) && defined(__GNUC__) && \
    !defined(__clang__)
#define STAGE_PIXEL8 1
// GCC still warns that passing those vectors to a function compiled without AVX would change the
// calling convention, although no such call is left.
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

// Several RGBA8 pixels at a time in one vector, through the GCC/Clang vector extensions so one
// source serves SSE2 on desktop and NEON on Android. Each 32-bit lane holds one pixel as the
// bytes R, G, B, A, i.e. 0xAABBGGRR. The operations are templates over the vector width: four
// pixels everywhere, eight where the processor has AVX2 (the caller compiles those for it and
// checks the processor at run time).
namespace stage::pixelv {

struct Four {
    static constexpr int kCount = 4;
    using Pixels = std::uint32_t __attribute__((vector_size(16)));
    using Lanes16 = std::uint16_t __attribute__((vector_size(16)));
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    using Ints = std::int32_t __attribute__((vector_size(16)));
};

#if defined(STAGE_PIXEL8)
struct Eight {
    static constexpr int kCount = 8;
    using Pixels = std::uint32_t __attribute__((vector_size(32)));
    using Lanes16 = std::uint16_t __attribute__((vector_size(32)));
    using Bytes = std::uint8_t __attribute__((vector_size(32)));
    using Ints = std::int32_t __attribute__((vector_size(32)));

    [[gnu::target("avx2")]] static Pixels gather(const std::uint8_t* texels, Ints index) {
        return reinterpret_cast<Pixels>(_mm256_i32gather_epi32(reinterpret_cast<const int*>(texels),
                                                               reinterpret_cast<__m256i>(index), 4));
    }
    // No bit set in both.
    [[gnu::target("avx2")]] static bool noCommonBits(Pixels a, Pixels b) {
        return _mm256_testz_si256(reinterpret_cast<__m256i>(a), reinterpret_cast<__m256i>(b)) != 0;
    }
    // Each lane takes the pixel of `p` in the lane its offset (0 to 7) names.
    [[gnu::target("avx2")]] static Pixels permute(Pixels p, Ints offsets) {
        return reinterpret_cast<Pixels>(
            _mm256_permutevar8x32_epi32(reinterpret_cast<__m256i>(p), reinterpret_cast<__m256i>(offsets)));
    }
};
#endif

template <class V>
using Pixels = typename V::Pixels;
template <class V>
using Ints = typename V::Ints;

template <class V>
[[nodiscard]] inline Pixels<V> load(const std::uint8_t* p) {
    Pixels<V> v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class V>
inline void store(std::uint8_t* p, Pixels<V> v) {
    std::memcpy(p, &v, sizeof v);
}

template <class V>
[[nodiscard]] inline Pixels<V> broadcast(std::uint32_t pixel) {
    return Pixels<V>{} + pixel;
}

// 0, 1, 2, ... across the lanes.
template <class V>
[[nodiscard]] inline Ints<V> laneNumbers() {
    // Spelt out for four lanes: a lane picked by a loop counter can cost a trip through memory
    // per lane where the compiler keeps the loop (WebAssembly's).
    if constexpr (V::kCount == 4) return Ints<V>{0, 1, 2, 3};
    Ints<V> n{};
    for (int i = 0; i < V::kCount; ++i) n[i] = i;
    return n;
}

// All lanes combined pairwise into 64 bits by `op` (a bitwise and or or).
template <class V, class Op>
[[nodiscard]] inline std::uint64_t fold(Pixels<V> v, Op op) {
    std::uint64_t words[V::kCount / 2];
    std::memcpy(words, &v, sizeof words);
    std::uint64_t all = words[0];
    for (int i = 1; i < V::kCount / 2; ++i) all = op(all, words[i]);
    return all;
}

template <class V>
[[nodiscard]] inline std::uint64_t foldAnd(Pixels<V> v) {
    return fold<V>(v, std::bit_and<>{});
}

template <class V>
[[nodiscard]] inline std::uint64_t foldOr(Pixels<V> v) {
    return fold<V>(v, std::bit_or<>{});
}

constexpr std::uint64_t kAlphas = 0xFF000000FF000000ull;

template <class V>
[[nodiscard]] inline bool allZero(Pixels<V> v) {
#if defined(STAGE_PIXEL8)
    if constexpr (V::kCount == 8) return V::noCommonBits(v, v);
#endif
    return foldOr<V>(v) == 0;
}

template <class V>
[[nodiscard]] inline bool allOpaque(Pixels<V> v) {
#if defined(STAGE_PIXEL8)
    if constexpr (V::kCount == 8) return V::noCommonBits(~v, Pixels<V>{} + 0xFF000000u);
#endif
    return (foldAnd<V>(v) & kAlphas) == kAlphas;
}

template <class V>
[[nodiscard]] inline bool allTransparent(Pixels<V> v) {
#if defined(STAGE_PIXEL8)
    if constexpr (V::kCount == 8) return V::noCommonBits(v, Pixels<V>{} + 0xFF000000u);
#endif
    return (foldOr<V>(v) & kAlphas) == 0;
}

// Each pixel's alpha copied into all four of its channels.
template <class V>
[[nodiscard]] inline Pixels<V> broadcastAlpha(Pixels<V> p) {
    Pixels<V> a = p >> 24;
    a |= a << 8;
    return a | (a << 16);
}

// Per channel p * f / 255, rounded, exact for all byte values. Two channels of each pixel are
// spread over 16-bit lanes so the products fit.
template <class V>
[[nodiscard]] inline Pixels<V> multiply(Pixels<V> p, Pixels<V> f) {
    using L16 = typename V::Lanes16;
    const Pixels<V> low = broadcast<V>(0x00FF00FFu);
    L16 rb = reinterpret_cast<L16>(p & low) * reinterpret_cast<L16>(f & low) + 128;
    rb = (rb + (rb >> 8)) >> 8;
    L16 ga = reinterpret_cast<L16>((p >> 8) & low) * reinterpret_cast<L16>((f >> 8) & low) + 128;
    ga = (ga + (ga >> 8)) >> 8;
    return reinterpret_cast<Pixels<V>>(rb) | (reinterpret_cast<Pixels<V>>(ga) << 8);
}

// Per channel the mix of a and b in the proportion (256 - w) : w, rounded. Each pixel's weight,
// 0 to 256, sits in both 16-bit halves of its lane. 256 * 255 still fits 16 bits, so the two
// channels sharing a lane never spill into each other.
template <class V>
[[nodiscard]] inline Pixels<V> mix(Pixels<V> a, Pixels<V> b, Pixels<V> w) {
    using L16 = typename V::Lanes16;
    const Pixels<V> low = broadcast<V>(0x00FF00FFu);
    const L16 wb = reinterpret_cast<L16>(w);
    const L16 wa = 256 - wb;
    const L16 rb = reinterpret_cast<L16>(a & low) * wa + reinterpret_cast<L16>(b & low) * wb + 128;
    const L16 ga =
        reinterpret_cast<L16>((a >> 8) & low) * wa + reinterpret_cast<L16>((b >> 8) & low) * wb + 128;
    return ((reinterpret_cast<Pixels<V>>(rb) >> 8) & low) | (reinterpret_cast<Pixels<V>>(ga) & ~low);
}

// Per channel x + y, clamped at 255.
template <class V>
[[nodiscard]] inline Pixels<V> addSaturated(Pixels<V> x, Pixels<V> y) {
    using Bytes = typename V::Bytes;
    const Bytes a = reinterpret_cast<Bytes>(x);
    const Bytes sum = a + reinterpret_cast<Bytes>(y);
    return reinterpret_cast<Pixels<V>>(sum | reinterpret_cast<Bytes>(sum < a));
}

// Offsets y * width + x of texels whose non-negative coordinates are given in 16.16 fixed
// point, for pictures narrower and lower than 32768 texels.
template <class V>
[[nodiscard]] inline Ints<V> texelIndices(Ints<V> u, Ints<V> v, std::int32_t width) {
#if defined(__SSE2__)
    if constexpr (V::kCount == 4) {
        // One multiply-add per lane: the row in the upper and the column in the lower 16 bits,
        // weighted by width and 1.
        const Ints<V> rowAndColumn = (v & static_cast<std::int32_t>(0xFFFF0000u)) | (u >> 16);
        const __m128i weights =
            _mm_set1_epi32(static_cast<int>((static_cast<std::uint32_t>(width) << 16) | 1u));
        return reinterpret_cast<Ints<V>>(_mm_madd_epi16(reinterpret_cast<__m128i>(rowAndColumn), weights));
    }
#endif
    return (v >> 16) * width + (u >> 16);
}

// The texels at these offsets into a picture.
template <class V>
[[nodiscard]] inline Pixels<V> gather(const std::uint8_t* texels, Ints<V> index) {
#if defined(STAGE_PIXEL8)
    if constexpr (V::kCount == 8) return V::gather(texels, index);
#endif
    const auto texel = [texels](std::int32_t at) {
        std::uint32_t value;
        std::memcpy(&value, texels + static_cast<std::size_t>(static_cast<std::uint32_t>(at)) * 4, 4);
        return value;
    };
    if constexpr (V::kCount == 4)
        return Pixels<V>{texel(index[0]), texel(index[1]), texel(index[2]), texel(index[3])};
    Pixels<V> p;
    for (int i = 0; i < V::kCount; ++i) p[i] = texel(index[i]);
    return p;
}

}  // namespace stage::pixelv
