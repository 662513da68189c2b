#include "engine/scene/Sprite.h"

#include "engine/render/Rasterizer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Engine.h"
#include "engine/scene/RenderContext.h"

namespace stage {

std::shared_ptr<Sprite> Sprite::create() {
    return std::make_shared<Sprite>();
}

std::shared_ptr<Sprite> Sprite::create(const std::string& fileName) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setTexture(fileName);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setTexture(std::move(texture));
    return sprite;
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

void Sprite::setTexture(const std::string& fileName) {
    setTexture(fileName.empty() ? nullptr : engine().textures().addImage(fileName));
    m_fileName = m_texture ? fileName : std::string();
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    m_texture = std::move(texture);
    // Assigned in place, so that flipping through frames reuses the name's storage.
    if (m_texture) {
        m_fileName = m_texture->name();
    } else {
        m_fileName.clear();
    }
    setContentSize(m_texture ? m_texture->size() : Size{});
}

void Sprite::draw(RenderContext& context, const AffineTransform& nodeToPixel) {
    if (!m_texture || opacity() == 0) return;
    // Only a picture that reaches the target is decoded: one squeezed to nothing or off the
    // screen is not drawn, so its pixels are not needed yet.
    if (!nodeToPixel.applyToRect(Rect{{}, contentSize()}).intersectsRect(context.targetArea())) return;
    const Image& pixels = m_texture->image();
    const QuadStyle style{.opacity = opacity(),
                          .tint = color(),
                          .blend = m_blend,
                          .flipX = m_flipX,
                          .flipY = m_flipY,
                          .sampling = context.sampling(),
                          .opaqueSource = m_texture->isOpaque(),
                          .extents = &m_texture->extents()};
    context.drawImage(pixels, contentSize(), nodeToPixel, style);
}

}  // namespace stage
