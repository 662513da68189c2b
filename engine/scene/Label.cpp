/*
 * Draws a line of text from a glyph image that is made when the string is set and reused at every
 * draw. Colour, opacity and shadow are applied only while drawing, so changing them needs no new
 * image.
 */
#include "engine/scene/Label.h"

#include "engine/render/FontRasterizer.h"
#include "engine/render/Rasterizer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/RenderContext.h"

namespace stage {
namespace {

std::uint8_t scaled(std::uint8_t a, std::uint8_t b) {
    // Multiplies two bytes as fractions of 255, adding 127 to round to nearest. 255 is neutral,
    // and 128 with 128 gives 16511 / 255 = 64.
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

}  // namespace

std::shared_ptr<Label> Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                                   float fontSize) {
    auto label = std::make_shared<Label>(fontName, fontSize);
    label->setString(text);
    return label;
}

Label::Label(std::string fontName, float fontSize) : m_fontName(std::move(fontName)), m_fontSize(fontSize) {
    setAnchorPoint({0.5f, 0.5f});
}

void Label::setString(const std::string& text) {
    // The flag lets the first call through even if its text equals the initial m_text; later calls
    // skip rendering the same text again.
    if (m_rendered && text == m_text) return;
    m_rendered = true;
    m_text = text;
    m_glyphs = engine().fonts().render(m_fontName, m_fontSize, m_text);
    // The node takes the image's size, so its anchor follows the new text.
    setContentSize({static_cast<float>(m_glyphs.width()), static_cast<float>(m_glyphs.height())});
}

void Label::setTextColor(Color4B color) {
    m_textColor = color;
}

void Label::enableShadow(Color4B color, Vec2 offset) {
    m_shadow = true;
    m_shadowColor = color;
    m_shadowOffset = offset;
}

// Glyphs are always read nearest, whatever the scene's sampling, so that text keeps its sharp
// edges when the window stretches it.
void Label::draw(RenderContext& context, const AffineTransform& nodeToPixel) {
    if (m_glyphs.empty() || opacity() == 0) return;
    const Size size = contentSize();
    if (m_shadow) {
        const AffineTransform shadowTransform =
            nodeToPixel.after(AffineTransform::translation(m_shadowOffset.x, m_shadowOffset.y));
        // The shadow fades with the label but ignores its tint.
        const QuadStyle shadowStyle{scaled(opacity(), m_shadowColor.a),
                                    {m_shadowColor.r, m_shadowColor.g, m_shadowColor.b}};
        // Drawn first so that the text covers it.
        context.drawImage(m_glyphs, size, shadowTransform, shadowStyle);
    }
    // The node colour multiplies the text colour, so white leaves it unchanged.
    const Color3B tint = color();
    const QuadStyle style{
        scaled(opacity(), m_textColor.a),
        {scaled(tint.r, m_textColor.r), scaled(tint.g, m_textColor.g), scaled(tint.b, m_textColor.b)}};
    context.drawImage(m_glyphs, size, nodeToPixel, style);
}

}  // namespace stage
