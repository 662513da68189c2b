/*
 * Times the rasteriser's drawImage directly, with no scene or director in between. One case
 * repaints a full 1024x768 frame of background, turned sprites and additive particles; the other
 * stamps a soft brush 200 times into a canvas. Pictures and styles are built before the timed
 * loops, so the loops measure drawing and, in the frame case, working out the transforms. Sprites,
 * particles and stamps are all placed by one helper that goes from quad-local units through y-up
 * design space to pixels.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/reference/ReferenceFrame.h"
#include "engine/core/AffineTransform.h"
#include "engine/render/Image.h"
#include "engine/render/Rasterizer.h"

namespace {

using stage::AffineTransform;
using stage::Image;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// Design space has y up; pixels have y down.
constexpr AffineTransform kDesignToPixel{1, 0, 0, -1, 0, static_cast<float>(kScreenHeight)};

// A disc with an antialiased rim and transparent corners, like most sprite art.
Image softDisc(int size, float rimWidth) {
    Image image(size, size);
    const float centre = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float distance =
                std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre);
            // Coverage falls in a straight line from 1 at rimWidth inside the edge to 0 at the
            // edge, and the clamp keeps the corners at 0. With size 64 and rimWidth 16, a pixel 24
            // from the centre gets (32 - 24) / 16 = 0.5, which rounds to alpha 128. rimWidth is
            // the divisor, so it must be above zero.
            const float coverage = std::clamp((centre - distance) / rimWidth, 0.0f, 1.0f);
            // The colour channels are fractions of alpha, so none exceeds it, as premultiplied
            // colour requires: alpha 128 gives (128, 64, 42, 128).
            const auto a = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
            image.setPixel(x, y, {a, static_cast<std::uint8_t>(a / 2), static_cast<std::uint8_t>(a / 3), a});
        }
    }
    return image;
}

// Quad-local -> pixel for a quad of `size` centred at `position`, rotated and scaled about its centre.
AffineTransform placed(stage::Vec2 position, float degrees, float scale, stage::Size size) {
    const float radians = degrees * 3.14159265f / 180.0f;
    const float cosine = std::cos(radians) * scale, sine = std::sin(radians) * scale;
    const AffineTransform node{cosine, sine, -sine, cosine, position.x, position.y};
    // Applied from right to left: the quad's centre moves to the origin, then the quad is scaled,
    // turned and moved to `position`, then y is flipped. An unturned 64-unit quad at (300, 300)
    // has its local (0, 0) at (268, 268) in design space, which is pixel (268, 500).
    return kDesignToPixel.after(node).after(
        AffineTransform::translation(-size.width * 0.5f, -size.height * 0.5f));
}

// The reference frame on the rasteriser alone: the transforms the director would hand it.
void BM_RasterFrame(benchmark::State& state) {
    using vlbench::ReferenceFrame;
    const ReferenceFrame layout = ReferenceFrame::seeded();
    const Image background =
        vlbench::referencePicture(kScreenWidth, kScreenHeight, false, ReferenceFrame::kBackgroundRgb);
    const Image picture = vlbench::referencePicture(ReferenceFrame::kSpriteSide, ReferenceFrame::kSpriteSide,
                                                    true, ReferenceFrame::kSpriteRgb);
    const Image particle = vlbench::referencePicture(
        ReferenceFrame::kParticleSide, ReferenceFrame::kParticleSide, true, ReferenceFrame::kParticleRgb);
    const stage::Size pictureSize{ReferenceFrame::kSpriteSide, ReferenceFrame::kSpriteSide};
    const stage::Size particleSize{ReferenceFrame::kParticleSide, ReferenceFrame::kParticleSide};
    // The background is made with softDisc false, so its alpha is 255 everywhere, which is what
    // opaqueSource declares.
    stage::QuadStyle opaque;
    opaque.opaqueSource = true;
    stage::QuadStyle sprite;
    sprite.sampling = state.range(0) == 0 ? stage::Sampling::Nearest : stage::Sampling::Bilinear;
    stage::QuadStyle added;
    added.blend = stage::BlendFunc::additive();

    Image target(kScreenWidth, kScreenHeight);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // The background covers the whole target, so light added by the particles does not build
        // up from one iteration to the next.
        stage::raster::drawImage(target, background, {kScreenWidth, kScreenHeight}, kDesignToPixel, opaque);
        for (const ReferenceFrame::SpritePlace& s : layout.sprites) {
            // placed() turns counter-clockwise in design space; the frame's rotations are clockwise.
            const auto degrees =
                static_cast<float>(-ReferenceFrame::radiansAt(s, frame) * 180.0 / 3.14159265358979);
            const stage::Vec2 centre{static_cast<float>(s.x), static_cast<float>(kScreenHeight - s.y)};
            stage::raster::drawImage(target, picture, pictureSize,
                                     placed(centre, degrees, static_cast<float>(s.scale), pictureSize),
                                     sprite);
        }
        for (const ReferenceFrame::ParticlePlace& p : layout.particles) {
            // A particle's place is its top-left pixel corner, but placed() takes a y-up centre. A
            // place of (100, 200) becomes (115, 553), and the quad then covers pixels 100 to 129
            // across and 200 to 229 down.
            const stage::Vec2 centre{p.x + ReferenceFrame::kParticleSide / 2.0f,
                                     kScreenHeight - p.y - ReferenceFrame::kParticleSide / 2.0f};
            stage::raster::drawImage(target, particle, particleSize, placed(centre, 0.0f, 1.0f, particleSize),
                                     added);
        }
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RasterFrame)->ArgName("bilinear")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BrushStroke(benchmark::State& state) {
    Image canvas(kScreenWidth, kScreenHeight);
    canvas.clear({200, 40, 90, 255});
    const Image brush = softDisc(64, 16.0f);
    const stage::Size brushSize{64, 64};
    stage::QuadStyle eraser;
    eraser.blend = stage::BlendFunc::eraseByAlpha();

    std::vector<AffineTransform> stamps;
    const stage::Vec2 from{300, 300};
    const stage::Vec2 step{0.96f, 0.28f};  // one unit apart: 200 stamps along a 200-unit line
    for (int i = 0; i < 200; ++i)
        stamps.push_back(placed(from + step * static_cast<float>(i), 0.0f, 1.0f, brushSize));

    for (auto _ : state) {
        for (const AffineTransform& stamp : stamps)
            stage::raster::drawImage(canvas, brush, brushSize, stamp, eraser);
        benchmark::DoNotOptimize(canvas.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BrushStroke)->Unit(benchmark::kMillisecond);

}  // namespace
