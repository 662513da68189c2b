#pragma once

#include <memory>
#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

namespace stage {

class Texture;

// A node that shows a picture. A sprite made from an empty name or from a missing or corrupt
// file is empty: it has no picture, a zero content size, and draws nothing. The size comes from
// the file's header; the pixels are decoded once the picture shows (TextureCache), so a file
// whose compressed pixels alone are damaged keeps its size and draws nothing.
class Sprite : public Node {
public:
    static std::shared_ptr<Sprite> create();
    static std::shared_ptr<Sprite> create(const std::string& fileName);
    static std::shared_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture);

    Sprite();

    [[nodiscard]] std::string_view typeName() const override { return "Sprite"; }

    // Re-textures from a file; the content size follows the new picture (zero if it is missing).
    void setTexture(const std::string& fileName);
    void setTexture(std::shared_ptr<Texture> texture);
    [[nodiscard]] const std::shared_ptr<Texture>& texture() const { return m_texture; }
    // The file the picture came from; empty for an empty sprite.
    [[nodiscard]] const std::string& fileName() const { return m_fileName; }

    void setFlippedX(bool flipped) { m_flipX = flipped; }
    void setFlippedY(bool flipped) { m_flipY = flipped; }
    [[nodiscard]] bool isFlippedX() const { return m_flipX; }
    [[nodiscard]] bool isFlippedY() const { return m_flipY; }

    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    [[nodiscard]] BlendFunc blendFunc() const { return m_blend; }

    void draw(RenderContext& context, const AffineTransform& nodeToPixel) override;

private:
    std::shared_ptr<Texture> m_texture;
    std::string m_fileName;
    bool m_flipX = false;
    bool m_flipY = false;
    BlendFunc m_blend = BlendFunc::normal();
};

}  // namespace stage
