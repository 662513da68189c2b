#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "engine/render/Rasterizer.h"

namespace {

using stage::AffineTransform;
using stage::Image;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// Design space has y up; pixels have y down.
constexpr AffineTransform kDesignToPixel{1, 0, 0, -1, 0, static_cast<float>(kScreenHeight)};

Image opaqueGradient(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y,
                           {static_cast<std::uint8_t>(x * 255 / width),
                            static_cast<std::uint8_t>(y * 255 / height), 128, 255});
        }
    }
    return image;
}

// A disc with an antialiased rim and transparent corners, like most sprite art.
Image softDisc(int size, float rimWidth) {
    Image image(size, size);
    const float centre = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float distance =
                std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre);
            const float coverage = std::clamp((centre - distance) / rimWidth, 0.0f, 1.0f);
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
    return kDesignToPixel.after(node).after(
        AffineTransform::translation(-size.width * 0.5f, -size.height * 0.5f));
}

struct Sprite {
    AffineTransform transform;
    stage::QuadStyle style;
};

void BM_RasterFrame(benchmark::State& state) {
    Image target(kScreenWidth, kScreenHeight);
    const Image background = opaqueGradient(kScreenWidth, kScreenHeight);
    const Image picture = softDisc(150, 2.0f);
    const Image particle = softDisc(32, 12.0f);
    const stage::Size pictureSize{150, 150};
    const stage::Size particleSize{32, 32};

    stage::Random random(7);
    std::vector<Sprite> pictures;
    for (int i = 0; i < 40; ++i) {
        const stage::Vec2 position{random.uniform() * kScreenWidth, random.uniform() * kScreenHeight};
        pictures.push_back(
            {placed(position, random.uniform() * 360.0f, 0.8f + random.uniform() * 0.4f, pictureSize), {}});
    }
    std::vector<Sprite> particles;
    for (int i = 0; i < 150; ++i) {
        const stage::Vec2 position{random.uniform() * kScreenWidth, random.uniform() * kScreenHeight};
        stage::QuadStyle style;
        style.blend = stage::BlendFunc::additive();
        style.tint = {255, static_cast<std::uint8_t>(random.uniformInt(64, 255)), 32};
        style.opacity = static_cast<std::uint8_t>(random.uniformInt(128, 255));
        particles.push_back({placed(position, 0.0f, 1.0f, particleSize), style});
    }

    for (auto _ : state) {
        stage::raster::drawImage(target, background, {kScreenWidth, kScreenHeight}, kDesignToPixel, {});
        for (const Sprite& sprite : pictures) {
            stage::raster::drawImage(target, picture, pictureSize, sprite.transform, sprite.style);
        }
        for (const Sprite& sprite : particles) {
            stage::raster::drawImage(target, particle, particleSize, sprite.transform, sprite.style);
        }
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RasterFrame)->Unit(benchmark::kMillisecond);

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
