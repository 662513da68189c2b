/*
 * Builds the reference frame's layout, its pictures and a scene that shows them. The layout is a
 * seeded run of random places in y-down pixels; the pictures are computed pixel by pixel in
 * premultiplied colour. The scene turns the places into y-up positions once, when it is built, and
 * afterwards only rotations and one z-order change per frame shown.
 */
#include "bench/reference/ReferenceFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace vlbench {

// The order of the rand() calls is part of the result: swapping two lines or adding a call moves
// everything after it. Sprite centres fall in 60 to 959 by 60 to 709 and scales in 0.6 to 1.39. It
// reseeds the generator shared by the whole process.
ReferenceFrame ReferenceFrame::seeded() {
    ReferenceFrame frame;
    std::srand(7);
    for (SpritePlace& s : frame.sprites) {
        s.x = std::rand() % 900 + 60;
        s.y = std::rand() % 650 + 60;
        s.radians = (std::rand() % 360) * std::numbers::pi / 180;
        s.scale = 0.6 + (std::rand() % 80) / 100.0;
    }
    for (ParticlePlace& p : frame.particles) {
        p.x = std::rand() % 1000;
        p.y = std::rand() % 740;
    }
    return frame;
}

stage::Image referencePicture(int width, int height, bool softDisc, std::uint32_t rgb) {
    stage::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double dx = (x + 0.5 - width / 2.0) / (width / 2.0);
            const double dy = (y + 0.5 - height / 2.0) / (height / 2.0);
            // The distance is measured in half-sides, so alpha is full up to 0.75 and reaches zero
            // at 1. At 0.9 it is 0.4, stored as 102.
            const double a = softDisc ? std::clamp((1.0 - std::sqrt(dx * dx + dy * dy)) * 4, 0.0, 1.0) : 1.0;
            const auto alpha = static_cast<std::uint32_t>(a * 255 + 0.5);
            // The mask keeps the low byte, so callers may pass rgb shifted but not trimmed. The
            // division truncates: 0xe0 at alpha 102 is 224 * 102 / 255 = 89.
            const auto channel = [alpha](std::uint32_t c) {
                return static_cast<std::uint8_t>((c & 255) * alpha / 255);
            };
            image.setPixel(
                x, y,
                {channel(rgb >> 16), channel(rgb >> 8), channel(rgb), static_cast<std::uint8_t>(alpha)});
        }
    }
    return image;
}

namespace {

std::shared_ptr<stage::Texture> texture(const char* name, int width, int height, bool softDisc,
                                        std::uint32_t rgb) {
    return std::make_shared<stage::Texture>(name, referencePicture(width, height, softDisc, rgb));
}

}  // namespace

ReferenceScene::ReferenceScene(const ReferenceFrame& frame)
    : m_frame(frame), m_scene(stage::Scene::create()) {
    constexpr float kHeight = ReferenceFrame::kHeight;
    auto background = stage::Sprite::createWithTexture(texture("background", ReferenceFrame::kWidth,
                                                               ReferenceFrame::kHeight, false,
                                                               ReferenceFrame::kBackgroundRgb));
    background->setPosition(ReferenceFrame::kWidth / 2.0f, kHeight / 2.0f);
    m_scene->addChild(std::move(background), -1);

    const auto spritePicture = texture("sprite", ReferenceFrame::kSpriteSide, ReferenceFrame::kSpriteSide,
                                       true, ReferenceFrame::kSpriteRgb);
    for (std::size_t i = 0; i < m_sprites.size(); ++i) {
        const ReferenceFrame::SpritePlace& place = frame.sprites[i];
        auto sprite = stage::Sprite::createWithTexture(spritePicture);
        // Design space has y up.
        sprite->setPosition(static_cast<float>(place.x), kHeight - static_cast<float>(place.y));
        sprite->setScale(static_cast<float>(place.scale));
        // The pointer is taken before the sprite is moved into the scene. It owns nothing, and
        // relies on m_scene to keep the child alive.
        m_sprites[i] = sprite.get();
        m_scene->addChild(std::move(sprite), 0);
    }

    const auto particlePicture = texture("particle", ReferenceFrame::kParticleSide,
                                         ReferenceFrame::kParticleSide, true, ReferenceFrame::kParticleRgb);
    constexpr float kHalf = ReferenceFrame::kParticleSide / 2.0f;
    for (std::size_t i = 0; i < m_particles.size(); ++i) {
        const ReferenceFrame::ParticlePlace& place = frame.particles[i];
        auto particle = stage::Sprite::createWithTexture(particlePicture);
        particle->setPosition(static_cast<float>(place.x) + kHalf,
                              kHeight - static_cast<float>(place.y) - kHalf);
        particle->setBlendFunc(stage::BlendFunc::additive());
        m_particles[i] = particle.get();
        m_scene->addChild(std::move(particle), 1);
    }
    // The sprites have no rotation until this call gives them their frame 0 angles.
    showFrame(0);
}

void ReferenceScene::showFrame(int frame) {
    for (std::size_t i = 0; i < m_sprites.size(); ++i) {
        // The angle is worked out from the stored layout rather than added to the last one, so
        // rounding does not pile up and frames can be shown in any order.
        const double radians = ReferenceFrame::radiansAt(m_frame.sprites[i], frame);
        m_sprites[i]->setRotation(static_cast<float>(radians * 180.0 / std::numbers::pi));
    }
    // Frames take the particles in turn, and frame 150 comes back to particle 0. Switching between
    // 1 and 2 makes a real change on each call, and both values stay above the sprites at 0.
    stage::Sprite* moved = m_particles[static_cast<std::size_t>(frame) % m_particles.size()];
    moved->setLocalZOrder(moved->localZOrder() == 1 ? 2 : 1);
}

}  // namespace vlbench
