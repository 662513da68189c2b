#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"

namespace stage {

// A line of text in a system font, optionally with a drop shadow. Centred on its position by
// default; the content size is that of the rendered text.
class Label : public Node {
public:
    static std::shared_ptr<Label> createWithSystemFont(const std::string& text, const std::string& fontName,
                                                       float fontSize);
    Label(std::string fontName, float fontSize);

    [[nodiscard]] std::string_view typeName() const override { return "Label"; }

    void setString(const std::string& text);
    [[nodiscard]] const std::string& string() const { return m_text; }
    [[nodiscard]] const std::string& fontName() const { return m_fontName; }
    [[nodiscard]] float fontSize() const { return m_fontSize; }

    void setTextColor(Color4B color);
    // Shadow offset in design units (x right, y up); blur is not supported and ignored.
    void enableShadow(Color4B color, Vec2 offset);
    void disableShadow() { m_shadow = false; }
    [[nodiscard]] bool hasShadow() const { return m_shadow; }
    [[nodiscard]] Vec2 shadowOffset() const { return m_shadowOffset; }

    void draw(RenderContext& context, const AffineTransform& nodeToPixel) override;

private:
    std::string m_text;
    std::string m_fontName;
    float m_fontSize;
    Image m_glyphs;
    bool m_rendered = false;
    Color4B m_textColor{255, 255, 255, 255};
    bool m_shadow = false;
    Color4B m_shadowColor{0, 0, 0, 255};
    Vec2 m_shadowOffset;
};

}  // namespace stage
