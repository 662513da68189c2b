#include "engine/render/BandPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/TexelExtents.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace stage {
namespace {

// A soft disc with clear corners, like most item pictures.
Image disc(int side, Color4B colour) {
    Image image(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const double dx = (x + 0.5) / side - 0.5, dy = (y + 0.5) / side - 0.5;
            const double coverage = std::clamp((0.5 - std::sqrt(dx * dx + dy * dy)) * 8.0, 0.0, 1.0);
            const auto scaled = [coverage](std::uint8_t c) {
                return static_cast<std::uint8_t>(c * coverage);
            };
            image.setPixel(x, y, {scaled(colour.r), scaled(colour.g), scaled(colour.b), scaled(colour.a)});
        }
    }
    return image;
}

Image gradient(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90, 255});
    }
    return image;
}

AffineTransform placed(float x, float y, float degrees, float sx, float sy) {
    const float r = degrees * 3.14159265f / 180.0f;
    return {std::cos(r) * sx, std::sin(r) * sx, -std::sin(r) * sy, std::cos(r) * sy, x, y};
}

// Every kind of call a frame makes, over the whole target and across band edges: a clear, an
// enlarged opaque background, pictures upright and turned, read both ways, with every blend the
// scenes use, a fill, and a picture at its own size.
class Calls {
public:
    static constexpr int kWidth = 1030, kHeight = 700;

    Calls() : m_background(gradient(256, 180)), m_disc(disc(90, {230, 120, 40, 255})), m_extents(m_disc) {}

    void record(DrawList& list, const Image& target) const {
        list.addClear(target, {10, 20, 30, 255});
        QuadStyle opaque;
        opaque.opaqueSource = true;
        opaque.sampling = Sampling::Bilinear;
        // Short of the right edge, so that the clear shows there.
        list.addImage(target, m_background, {256, 180},
                      placed(0, 0, 0, kWidth * 0.8f / 256.0f, kHeight / 180.0f), opaque);
        const BlendFunc blends[] = {BlendFunc::normal(),
                                    BlendFunc::additive(),
                                    BlendFunc::eraseByAlpha(),
                                    {BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha}};
        for (int i = 0; i < 24; ++i) {
            QuadStyle style;
            style.blend = blends[i % 4];
            style.sampling = i % 3 == 0 ? Sampling::Nearest : Sampling::Bilinear;
            style.opacity = static_cast<std::uint8_t>(255 - i * 7);
            style.extents = i % 2 == 0 ? &m_extents : nullptr;
            const float degrees = i % 5 == 0 ? 0.0f : static_cast<float>(i * 23);
            const float scale = 0.6f + static_cast<float>(i % 7) * 0.35f;
            list.addImage(target, m_disc, {90, 90},
                          placed(static_cast<float>(i * 41 % kWidth), static_cast<float>(i * 67 % kHeight),
                                 degrees, scale, scale * 0.9f),
                          style);
        }
        list.addFill(target, {300, 200}, placed(500, 60, 30, 1, 1), {0, 0, 0, 120}, BlendFunc::normal());
        list.addImage(target, m_disc, {90, 90}, placed(700.5f, 331, 0, 1, 1), {});
    }

private:
    Image m_background;
    Image m_disc;
    TexelExtents m_extents;
};

bool sameBytes(const Image& a, const Image& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.data(), b.data(), static_cast<std::size_t>(a.width()) * a.height() * 4) == 0;
}

// The calls drawn in one band over the whole target: what every way of splitting them must give.
class Bands : public testing::Test {
protected:
    Bands() {
        calls.record(list, whole);
        list.drawBand(whole, {0, Calls::kHeight});
    }

    Calls calls;
    DrawList list;
    Image whole{Calls::kWidth, Calls::kHeight};
};

TEST_F(Bands, AnySplitOfTheRowsDrawsTheSamePixels) {
    // Band edges through the middle of pictures, a band of one row, and bands of uneven height.
    const std::vector<std::vector<int>> splits = {
        {0, 350, 700}, {0, 1, 2, 333, 334, 700}, {0, 17, 64, 65, 129, 400, 401, 699, 700}};
    for (const std::vector<int>& edges : splits) {
        Image banded(Calls::kWidth, Calls::kHeight);
        for (std::size_t i = 0; i + 1 < edges.size(); ++i) list.drawBand(banded, {edges[i], edges[i + 1]});
        EXPECT_TRUE(sameBytes(banded, whole)) << "with " << edges.size() - 1 << " bands";
    }
}

TEST_F(Bands, AnyNumberOfThreadsDrawsTheSameFrame) {
    ASSERT_GE(static_cast<std::size_t>(Calls::kWidth * Calls::kHeight), BandPainter::kMinPixelsForBands);
    for (const int threads : {1, 2, 3, 4, 8}) {
        BandPainter painter(threads);
        // Several frames in a row, so that workers are woken again after they finished one.
        for (int frame = 0; frame < 3; ++frame) {
            Image shared(Calls::kWidth, Calls::kHeight);
            painter.paint(list, shared);
            EXPECT_TRUE(sameBytes(shared, whole)) << threads << " threads, frame " << frame;
        }
    }
}

TEST_F(Bands, ChangingTheNumberOfThreadsBetweenFramesKeepsTheFrame) {
    BandPainter painter(4);
    for (const int threads : {3, 1, 6, 2}) {
        painter.setThreads(threads);
        Image frame(Calls::kWidth, Calls::kHeight);
        painter.paint(list, frame);
        EXPECT_TRUE(sameBytes(frame, whole)) << threads << " threads";
    }
}

}  // namespace
}  // namespace stage
