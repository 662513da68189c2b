#pragma once

#include <cstdint>
#include <cstring>
#include <functional>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif
#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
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
#if defined(__wasm_simd128__)
    // Per 16-bit lane (x * y + 2^14) >> 15, signed; it saturates only -32768 * -32768, which no
    // weight is.
    static Lanes16 roundingMultiply(Lanes16 x, Lanes16 y) {
        return reinterpret_cast<Lanes16>(
            wasm_i16x8_q15mulr_sat(reinterpret_cast<v128_t>(x), reinterpret_cast<v128_t>(y)));
    }
#endif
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
    // Per 16-bit lane (x * y + 2^14) >> 15, signed.
    [[gnu::target("avx2")]] static Lanes16 roundingMultiply(Lanes16 x, Lanes16 y) {
        return reinterpret_cast<Lanes16>(
            _mm256_mulhrs_epi16(reinterpret_cast<__m256i>(x), reinterpret_cast<__m256i>(y)));
    }
    [[gnu::target("avx2")]] static Lanes16 mulhi257(Lanes16 t) {
        return reinterpret_cast<Lanes16>(
            _mm256_mulhi_epu16(reinterpret_cast<__m256i>(t), _mm256_set1_epi16(257)));
    }
    [[gnu::target("avx2")]] static Pixels addSaturated(Pixels x, Pixels y) {
        return reinterpret_cast<Pixels>(
            _mm256_adds_epu8(reinterpret_cast<__m256i>(x), reinterpret_cast<__m256i>(y)));
    }
    // For each lane the texel at its index and the one after it, read together. Eight plain
    // 64-bit reads: on the processors at hand they beat gathering the same.
    [[gnu::target("avx2")]] static void gatherPairs(const std::uint8_t* texels, Ints index, Pixels& first,
                                                    Pixels& second) {
        alignas(32) std::int32_t at[8];
        std::memcpy(at, &index, sizeof at);
        const auto pair = [texels](std::int32_t i) {
            long long both;
            std::memcpy(&both, texels + static_cast<std::size_t>(static_cast<std::uint32_t>(i)) * 4, 8);
            return both;
        };
        // Lanes 0, 1, 4, 5 in one vector and 2, 3, 6, 7 in the other, so that splitting each
        // lane's pair apart puts the lanes back in order.
        const __m256 a =
            _mm256_castsi256_ps(_mm256_setr_epi64x(pair(at[0]), pair(at[1]), pair(at[4]), pair(at[5])));
        const __m256 b =
            _mm256_castsi256_ps(_mm256_setr_epi64x(pair(at[2]), pair(at[3]), pair(at[6]), pair(at[7])));
        first = reinterpret_cast<Pixels>(_mm256_castps_si256(_mm256_shuffle_ps(a, b, 0x88)));
        second = reinterpret_cast<Pixels>(_mm256_castps_si256(_mm256_shuffle_ps(a, b, 0xDD)));
    }
    // The same from sixteen pixels, `low` holding the first eight and `high` the others: each
    // lane takes the pixel its offset (0 to 15) names.
    [[gnu::target("avx2")]] static Pixels permuteSixteen(Pixels low, Pixels high, Ints offsets) {
        const Pixels fromHigh = reinterpret_cast<Pixels>(offsets > 7);
        return (permute(low, offsets) & ~fromHigh) | (permute(high, offsets) & fromHigh);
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
[[nodiscard]] inline Ints<V> loadInts(const std::int32_t* p) {
    Ints<V> v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class V>
[[nodiscard]] inline Pixels<V> loadWords(const std::uint32_t* p) {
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

// The tests below are one instruction each in WebAssembly, where folding the lanes takes two
// extractions and a scalar test.
template <class V>
[[nodiscard]] inline bool allZero(Pixels<V> v) {
#if defined(STAGE_PIXEL8)
    if constexpr (V::kCount == 8) return V::noCommonBits(v, v);
#endif
#if defined(__wasm_simd128__)
    if constexpr (V::kCount == 4) return !wasm_v128_any_true(reinterpret_cast<v128_t>(v));
#endif
    return foldOr<V>(v) == 0;
}

template <class V>
[[nodiscard]] inline bool allOpaque(Pixels<V> v) {
#if defined(STAGE_PIXEL8)
    if constexpr (V::kCount == 8) return V::noCommonBits(~v, Pixels<V>{} + 0xFF000000u);
#endif
#if defined(__wasm_simd128__)
    if constexpr (V::kCount == 4) return !wasm_v128_any_true(reinterpret_cast<v128_t>(~v & 0xFF000000u));
#endif
    return (foldAnd<V>(v) & kAlphas) == kAlphas;
}

template <class V>
[[nodiscard]] inline bool allTransparent(Pixels<V> v) {
#if defined(STAGE_PIXEL8)
    if constexpr (V::kCount == 8) return V::noCommonBits(v, Pixels<V>{} + 0xFF000000u);
#endif
#if defined(__wasm_simd128__)
    if constexpr (V::kCount == 4) return !wasm_v128_any_true(reinterpret_cast<v128_t>(v & 0xFF000000u));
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
// Per lane t / 255 rounded down, where t = x * y + 128 for bytes x and y: x * y / 255 rounded,
// exact for every pair of bytes. (t * 257) >> 16 is one multiply where the processor has one that
// keeps the high half.
template <class V>
[[nodiscard]] inline typename V::Lanes16 divideBy255(typename V::Lanes16 t) {
#if defined(STAGE_PIXEL8)
    if constexpr (V::kCount == 8) return V::mulhi257(t);
#endif
#if defined(__SSE2__)
    if constexpr (V::kCount == 4)
        return reinterpret_cast<typename V::Lanes16>(
            _mm_mulhi_epu16(reinterpret_cast<__m128i>(t), _mm_set1_epi16(257)));
#endif
    return (t + (t >> 8)) >> 8;
}

// Per channel p * f / 255, rounded, exact for all byte values. Two channels of each pixel are
// spread over 16-bit lanes so the products fit.
template <class V>
[[nodiscard]] inline Pixels<V> multiply(Pixels<V> p, Pixels<V> f) {
    using L16 = typename V::Lanes16;
    const Pixels<V> low = broadcast<V>(0x00FF00FFu);
    const L16 rb = divideBy255<V>(reinterpret_cast<L16>(p & low) * reinterpret_cast<L16>(f & low) + 128);
    const L16 ga =
        divideBy255<V>(reinterpret_cast<L16>((p >> 8) & low) * reinterpret_cast<L16>((f >> 8) & low) + 128);
    return reinterpret_cast<Pixels<V>>(rb) | (reinterpret_cast<Pixels<V>>(ga) << 8);
}

// Per channel p * (255 - alpha) / 255, rounded, with each pixel's alpha taken from `alphas`: what
// `multiply(p, ~broadcastAlpha(alphas))` gives, for fewer instructions, as the factor is the same
// in both halves of each lane.
template <class V>
[[nodiscard]] inline Pixels<V> multiplyByInverseAlpha(Pixels<V> p, Pixels<V> alphas) {
    using L16 = typename V::Lanes16;
    const Pixels<V> low = broadcast<V>(0x00FF00FFu);
    const L16 factor = reinterpret_cast<L16>(low - ((alphas >> 24) | ((alphas >> 8) & 0x00FF0000u)));
    const L16 rb = divideBy255<V>(reinterpret_cast<L16>(p & low) * factor + 128);
    const L16 ga = divideBy255<V>(reinterpret_cast<L16>((p >> 8) & low) * factor + 128);
    return reinterpret_cast<Pixels<V>>(rb) | (reinterpret_cast<Pixels<V>>(ga) << 8);
}

// Per channel the mix of a and b in the proportion (256 - w) : w, rounded. Each pixel's weight,
// 0 to 256, sits in both 16-bit halves of its lane. Two channels of each pixel share a lane as
// 16-bit halves, and a * (256 - w) + b * w is worked out as a * 256 + (b - a) * w: the difference
// wraps around in 16 bits, but the true result, at most 255 * 256, fits, so the sum comes out
// exact with one multiply per half.
template <class V>
[[nodiscard]] inline Pixels<V> mix(Pixels<V> a, Pixels<V> b, Pixels<V> w) {
    using L16 = typename V::Lanes16;
    const Pixels<V> low = broadcast<V>(0x00FF00FFu);
    const Pixels<V> half = broadcast<V>(0x00800080u);
    const L16 wl = reinterpret_cast<L16>(w);
    const Pixels<V> ar = a & low, br = b & low;
    const Pixels<V> ag = (a >> 8) & low, bg = (b >> 8) & low;
    const L16 rb = reinterpret_cast<L16>((ar << 8) | half) +
                   (reinterpret_cast<L16>(br) - reinterpret_cast<L16>(ar)) * wl;
    const L16 ga = reinterpret_cast<L16>((a & ~low) | half) +
                   (reinterpret_cast<L16>(bg) - reinterpret_cast<L16>(ag)) * wl;
    return ((reinterpret_cast<Pixels<V>>(rb) >> 8) & low) | (reinterpret_cast<Pixels<V>>(ga) & ~low);
}

// The same as mix for weights below 256, given as w * 128 in both halves of a lane. a + (b - a) *
// w / 256, rounded, is then one rounding multiply that keeps the high half, where the processor
// has one: ((b - a) * w * 128 + 2^14) >> 15 is ((b - a) * w + 128) >> 8. With `doubled` the
// weights are w * 64, up to 256, and the differences are doubled before the multiply.
template <class V, bool kDoubled>
[[nodiscard]] inline Pixels<V> mixScaledByRounding(Pixels<V> a, Pixels<V> b, Pixels<V> scaledWeights) {
    using L16 = typename V::Lanes16;
    const Pixels<V> low = broadcast<V>(0x00FF00FFu);
    const L16 w = reinterpret_cast<L16>(scaledWeights);
    const L16 ar = reinterpret_cast<L16>(a & low), br = reinterpret_cast<L16>(b & low);
    const L16 ag = reinterpret_cast<L16>((a >> 8) & low), bg = reinterpret_cast<L16>((b >> 8) & low);
    L16 rbApart = br - ar, gaApart = bg - ag;
    if constexpr (kDoubled) {
        rbApart += rbApart;
        gaApart += gaApart;
    }
    const L16 rb = ar + V::roundingMultiply(rbApart, w);
    const L16 ga = ag + V::roundingMultiply(gaApart, w);
    return reinterpret_cast<Pixels<V>>(rb) | (reinterpret_cast<Pixels<V>>(ga) << 8);
}

// The same, through mix where the vectors have no rounding multiply.
template <class V, bool kDoubled = false>
[[nodiscard]] inline Pixels<V> mixScaled(Pixels<V> a, Pixels<V> b, Pixels<V> scaledWeights) {
    if constexpr (requires(typename V::Lanes16 x) { V::roundingMultiply(x, x); })
        return mixScaledByRounding<V, kDoubled>(a, b, scaledWeights);
    return mix<V>(a, b, scaledWeights >> (kDoubled ? 6 : 7));
}

// Per channel x + y, clamped at 255.
template <class V>
[[nodiscard]] inline Pixels<V> addSaturated(Pixels<V> x, Pixels<V> y) {
#if defined(STAGE_PIXEL8)
    if constexpr (V::kCount == 8) return V::addSaturated(x, y);
#endif
#if defined(__SSE2__)
    if constexpr (V::kCount == 4)
        return reinterpret_cast<Pixels<V>>(
            _mm_adds_epu8(reinterpret_cast<__m128i>(x), reinterpret_cast<__m128i>(y)));
#endif
#if defined(__wasm_simd128__)
    if constexpr (V::kCount == 4)
        return reinterpret_cast<Pixels<V>>(
            wasm_u8x16_add_sat(reinterpret_cast<v128_t>(x), reinterpret_cast<v128_t>(y)));
#endif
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
#if defined(__wasm_simd128__)
    if constexpr (V::kCount == 4) {
        const Ints<V> rowAndColumn = (v & static_cast<std::int32_t>(0xFFFF0000u)) | (u >> 16);
        const v128_t weights =
            wasm_i32x4_splat(static_cast<std::int32_t>((static_cast<std::uint32_t>(width) << 16) | 1u));
        return reinterpret_cast<Ints<V>>(
            wasm_i32x4_dot_i16x8(reinterpret_cast<v128_t>(rowAndColumn), weights));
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

// Each lane the texel at its offset, 0 to 7, among the eight from `eight` on. WebAssembly picks
// them out of two loads with byte shuffles instead of reading each texel on its own.
template <class V>
[[nodiscard]] inline Pixels<V> pickFromEight(const std::uint8_t* eight, Ints<V> offsets) {
#if defined(__wasm_simd128__)
    if constexpr (V::kCount == 4) {
        const v128_t low = wasm_v128_load(eight), high = wasm_v128_load(eight + 16);
        // Texel k's bytes are 4k to 4k + 3 of the 32; a byte index past 15 picks nothing.
        const v128_t bytes =
            wasm_i32x4_add(wasm_i32x4_mul(reinterpret_cast<v128_t>(offsets), wasm_i32x4_splat(0x04040404)),
                           wasm_i32x4_splat(0x03020100));
        return reinterpret_cast<Pixels<V>>(
            wasm_v128_or(wasm_i8x16_swizzle(low, bytes),
                         wasm_i8x16_swizzle(high, wasm_i8x16_sub(bytes, wasm_i8x16_splat(16)))));
    }
#endif
    return gather<V>(eight, offsets);
}

// For each lane the texel at its index and the one after it, read together as 64 bits: half the
// reads of fetching them one by one.
template <class V>
inline void gatherPairs(const std::uint8_t* texels, Ints<V> index, Pixels<V>& first, Pixels<V>& second) {
#if defined(STAGE_PIXEL8)
    if constexpr (V::kCount == 8) {
        V::gatherPairs(texels, index, first, second);
        return;
    }
#endif
    if constexpr (V::kCount == 4) {
        const auto at = [texels](std::int32_t i) {
            return texels + static_cast<std::size_t>(static_cast<std::uint32_t>(i)) * 4;
        };
#if defined(__wasm_simd128__)
        const v128_t a = wasm_v128_load64_lane(at(index[1]), wasm_v128_load64_zero(at(index[0])), 1);
        const v128_t b = wasm_v128_load64_lane(at(index[3]), wasm_v128_load64_zero(at(index[2])), 1);
        first = reinterpret_cast<Pixels<V>>(wasm_i32x4_shuffle(a, b, 0, 2, 4, 6));
        second = reinterpret_cast<Pixels<V>>(wasm_i32x4_shuffle(a, b, 1, 3, 5, 7));
#else
        std::uint32_t pairs[8];
        for (int i = 0; i < 4; ++i) std::memcpy(pairs + 2 * i, at(index[i]), 8);
        first = Pixels<V>{pairs[0], pairs[2], pairs[4], pairs[6]};
        second = Pixels<V>{pairs[1], pairs[3], pairs[5], pairs[7]};
#endif
    }
}

}  // namespace stage::pixelv
