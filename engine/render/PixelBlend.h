#pragma once

#include <cstdint>

#include "engine/render/BlendFunc.h"
#include "engine/render/PixelVector.h"

// Blending in one place: what can be told about a blend before drawing, and for each blend the
// struct that applies `source * S + destination * D` to one vector of target pixels, with its
// fast paths. The pixel loops are templates over these structs, compiled once per blend with the
// blend inlined.
namespace stage::blending {

using pixelv::Pixels;

// Zero, One: the target keeps what it has, whatever is drawn.
[[nodiscard]] constexpr bool drawsNothing(BlendFunc func) {
    return func == BlendFunc{BlendFactor::Zero, BlendFactor::One};
}

// An opaque source pixel replaces the target's: normal blending, or the plain copy (One, Zero).
[[nodiscard]] constexpr bool opaqueSourceReplaces(BlendFunc func) {
    return func == BlendFunc::normal() || func == BlendFunc{BlendFactor::One, BlendFactor::Zero};
}

// A clear source pixel (all four channels zero) leaves the target as it was: the destination
// factor comes out as One for it. Drawing may then skip the clear texels of a picture.
[[nodiscard]] constexpr bool clearSourceKeepsTarget(BlendFunc func) {
    return func.dst == BlendFactor::One || func.dst == BlendFactor::OneMinusSrcColor ||
           func.dst == BlendFactor::OneMinusSrcAlpha;
}

struct NormalBlend {  // One, OneMinusSrcAlpha
    template <class V>
    void apply(std::uint8_t* out, Pixels<V> s) const {
        if (pixelv::allZero<V>(s)) return;
        if (pixelv::allOpaque<V>(s)) {
            pixelv::store<V>(out, s);
            return;
        }
        pixelv::store<V>(
            out, pixelv::addSaturated<V>(s, pixelv::multiplyByInverseAlpha<V>(pixelv::load<V>(out), s)));
    }
};

// An opaque source over which nothing shows through: every pixel it reaches takes its colour.
struct ReplaceBlend {
    template <class V>
    void apply(std::uint8_t* out, Pixels<V> s) const {
        pixelv::store<V>(out, s);
    }
};

struct AdditiveBlend {  // One, One
    template <class V>
    void apply(std::uint8_t* out, Pixels<V> s) const {
        if (pixelv::allZero<V>(s)) return;
        pixelv::store<V>(out, pixelv::addSaturated<V>(pixelv::load<V>(out), s));
    }
};

struct EraseByColorBlend {  // Zero, OneMinusSrcColor
    template <class V>
    void apply(std::uint8_t* out, Pixels<V> s) const {
        if (pixelv::allZero<V>(s)) return;
        pixelv::store<V>(out, pixelv::multiply<V>(pixelv::load<V>(out), ~s));
    }
};

struct EraseByAlphaBlend {  // Zero, OneMinusSrcAlpha
    template <class V>
    void apply(std::uint8_t* out, Pixels<V> s) const {
        if (pixelv::allTransparent<V>(s)) return;
        pixelv::store<V>(out, pixelv::multiplyByInverseAlpha<V>(pixelv::load<V>(out), s));
    }
};

// Any pair of factors. Each factor is one of {0, source, source alpha, destination, destination
// alpha}, optionally inverted (255 - x, which for a byte is x ^ 255), so a factor is picked by
// index instead of by a switch per pixel.
class GenericBlend {
public:
    explicit GenericBlend(BlendFunc func)
        : m_src(termOf(func.src)),
          m_dst(termOf(func.dst)),
          m_srcInvert(invertOf(func.src)),
          m_dstInvert(invertOf(func.dst)) {}

    template <class V>
    void apply(std::uint8_t* out, Pixels<V> s) const {
        const Pixels<V> d = pixelv::load<V>(out);
        const Pixels<V> terms[5] = {Pixels<V>{}, s, pixelv::broadcastAlpha<V>(s), d,
                                    pixelv::broadcastAlpha<V>(d)};
        const Pixels<V> sf = terms[m_src] ^ m_srcInvert;
        const Pixels<V> df = terms[m_dst] ^ m_dstInvert;
        pixelv::store<V>(out,
                         pixelv::addSaturated<V>(pixelv::multiply<V>(s, sf), pixelv::multiply<V>(d, df)));
    }

private:
    static int termOf(BlendFactor f) {
        switch (f) {
            case BlendFactor::Zero:
            case BlendFactor::One:
                return 0;
            case BlendFactor::SrcColor:
            case BlendFactor::OneMinusSrcColor:
                return 1;
            case BlendFactor::SrcAlpha:
            case BlendFactor::OneMinusSrcAlpha:
                return 2;
            case BlendFactor::DstColor:
            case BlendFactor::OneMinusDstColor:
                return 3;
            case BlendFactor::DstAlpha:
            case BlendFactor::OneMinusDstAlpha:
                return 4;
        }
        return 0;
    }

    static std::uint32_t invertOf(BlendFactor f) {
        switch (f) {
            case BlendFactor::One:
            case BlendFactor::OneMinusSrcColor:
            case BlendFactor::OneMinusSrcAlpha:
            case BlendFactor::OneMinusDstColor:
            case BlendFactor::OneMinusDstAlpha:
                return 0xFFFFFFFFu;
            default:
                return 0u;
        }
    }

    int m_src;
    int m_dst;
    std::uint32_t m_srcInvert;
    std::uint32_t m_dstInvert;
};

// Calls `body` with the blend object that `func` selects, so the pixel loops are compiled once
// per blend with the blend inlined.
template <class Body>
void withBlend(BlendFunc func, Body&& body) {
    if (func == BlendFunc::normal())
        body(NormalBlend{});
    else if (func == BlendFunc::additive())
        body(AdditiveBlend{});
    else if (func == BlendFunc::eraseByColor())
        body(EraseByColorBlend{});
    else if (func == BlendFunc::eraseByAlpha())
        body(EraseByAlphaBlend{});
    else
        body(GenericBlend(func));
}

}  // namespace stage::blending
