#pragma once

namespace stage {

// GL-style blend factors; the numeric values are those of OpenGL, as particle files store them.
enum class BlendFactor : int {
    Zero = 0,
    One = 1,
    SrcColor = 0x0300,
    OneMinusSrcColor = 0x0301,
    SrcAlpha = 0x0302,
    OneMinusSrcAlpha = 0x0303,
    DstAlpha = 0x0304,
    OneMinusDstAlpha = 0x0305,
    DstColor = 0x0306,
    OneMinusDstColor = 0x0307,
};

// result = source * src + destination * dst, per channel, on premultiplied colours.
struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

    static constexpr BlendFunc normal() { return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}; }
    // Light added on top. The colour of a premultiplied picture already carries its alpha, so the
    // source counts once: a source factor of SrcAlpha would darken every soft edge a second time.
    static constexpr BlendFunc additive() { return {BlendFactor::One, BlendFactor::One}; }
    // The painting scenes' erasers: what is drawn removes colour (or coverage) underneath.
    static constexpr BlendFunc eraseByColor() { return {BlendFactor::Zero, BlendFactor::OneMinusSrcColor}; }
    static constexpr BlendFunc eraseByAlpha() { return {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}; }

    // An unknown GL value maps to One for src, OneMinusSrcAlpha for dst.
    static BlendFactor factorFromGl(int value, BlendFactor fallback);
    // The same blend for a premultiplied source, when `straight` was written for pictures with
    // straight alpha (as particle files are): there SrcAlpha on the source is what
    // premultiplying has already done, so it becomes One.
    [[nodiscard]] static constexpr BlendFunc forPremultipliedSource(BlendFunc straight) {
        return {straight.src == BlendFactor::SrcAlpha ? BlendFactor::One : straight.src, straight.dst};
    }

    constexpr bool operator==(const BlendFunc&) const = default;
};

}  // namespace stage
