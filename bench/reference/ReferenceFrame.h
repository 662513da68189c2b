#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/render/Image.h"

namespace stage {
class Scene;
class Sprite;
}  // namespace stage

namespace vlbench {

// The reference frame the renderer is measured against, as the pixman program beside this file
// draws it: an opaque background, 40 soft-edged sprites turning 0.01 rad per frame, and 150
// soft particles added on top, all at the places glibc's rand() gives after srand(7).
struct ReferenceFrame {
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;
    static constexpr int kSpriteSide = 150;
    static constexpr int kParticleSide = 30;
    static constexpr std::uint32_t kBackgroundRgb = 0x3060a0;
    static constexpr std::uint32_t kSpriteRgb = 0xe0a040;
    static constexpr std::uint32_t kParticleRgb = 0xffffff;

    // Pixel space, y down: a sprite's centre, its rotation at frame 0 (radians, clockwise on
    // the screen) and its scale; a particle's top-left corner.
    struct SpritePlace {
        double x, y, radians, scale;
    };
    struct ParticlePlace {
        int x, y;
    };

    std::array<SpritePlace, 40> sprites{};
    std::array<ParticlePlace, 150> particles{};

    // The places drawn from srand(7), in the pixman program's order.
    [[nodiscard]] static ReferenceFrame seeded();
    [[nodiscard]] static double radiansAt(const SpritePlace& sprite, int frame) {
        return sprite.radians + frame * 0.01;
    }
};

// A picture as the pixman program makes it, in our byte order: one colour, opaque, or with
// alpha falling off over the outer quarter of the inscribed disc (premultiplied by truncation,
// as that program does).
[[nodiscard]] stage::Image referencePicture(int width, int height, bool softDisc, std::uint32_t rgb);

// The reference frame as a scene for our director: the background, the sprites and the
// particles (sprites drawn with additive blending) as children of one scene. Needs a running
// engine.
class ReferenceScene {
public:
    explicit ReferenceScene(const ReferenceFrame& frame);

    [[nodiscard]] const std::shared_ptr<stage::Scene>& scene() const { return m_scene; }
    // Turns the sprites to where they are at `frame`, and moves one particle to another z-order,
    // so that every frame sorts the scene's children again; added light does not depend on the
    // order it is added in, so the picture stays the same.
    void showFrame(int frame);

private:
    ReferenceFrame m_frame;
    std::shared_ptr<stage::Scene> m_scene;
    std::array<stage::Sprite*, 40> m_sprites{};
    std::array<stage::Sprite*, 150> m_particles{};
};

}  // namespace vlbench
