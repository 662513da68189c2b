#include "engine/scene/RenderContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace stage {
namespace {

Image numbered(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           {static_cast<std::uint8_t>(x * 9), static_cast<std::uint8_t>(y * 13), 60, 200});
    }
    return image;
}

// A pending clear, pictures that overlap one another and a fill, in the order a visit gives them.
void drawSome(RenderContext& context, const Image& picture) {
    context.clearFirst({0, 0, 80, 255});
    for (int i = 0; i < 10; ++i) {
        QuadStyle style;
        style.sampling = i % 2 == 0 ? Sampling::Bilinear : Sampling::Nearest;
        style.blend = i % 3 == 0 ? BlendFunc::additive() : BlendFunc::normal();
        const float scale = 1.0f + static_cast<float>(i) * 0.3f;
        context.drawImage(picture, {12, 9}, {scale, 0, 0, -scale, static_cast<float>(i * 5), 60.0f}, style);
    }
    context.fillQuad({30, 20}, {1, 0, 0, 1, 10, 10}, {255, 255, 255, 90}, BlendFunc::normal());
    context.finish();
}

TEST(RenderContext, RecordingDrawsWhatDrawingAtOnceDraws) {
    const Image picture = numbered(12, 9);
    Image atOnce(80, 64);
    RenderContext direct(atOnce, Sampling::Nearest);
    drawSome(direct, picture);
    // Lists too short for the frame are drawn and emptied as they fill up, the clear included.
    for (const std::size_t capacity : {std::size_t{1}, std::size_t{3}, DrawList::kDefaultCapacity}) {
        Image recorded(80, 64);
        DrawList list(capacity);
        BandPainter painter(1);
        RenderContext context(recorded, Sampling::Nearest, list, painter);
        drawSome(context, picture);
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(std::memcmp(recorded.data(), atOnce.data(), 80 * 64 * 4), 0) << "capacity " << capacity;
    }
}

// One step of a frame: an opaque strip of the background, or a soft picture over it.
struct Step {
    float left, width;
    bool opaque;
};

constexpr Color4B kClearColour{0, 0, 80, 255};

void drawSteps(RenderContext& context, const std::vector<Step>& steps, const Image& background,
               const Image& soft) {
    for (const Step& step : steps) {
        QuadStyle style;
        style.opaqueSource = step.opaque;
        style.flipX = step.left == 0.0f;
        const AffineTransform placed{step.width / 12.0f, 0, 0, -64.0f / 9.0f, step.left, 64.0f};
        context.drawImage(step.opaque ? background : soft, {12, 9}, placed, style);
    }
    context.finish();
}

TEST(RenderContext, AClearPutOffForOpaqueStripsShowsWhereTheyLeaveAGap) {
    Image background(12, 9);
    background.clear({200, 150, 20, 255});
    const Image soft = numbered(12, 9);
    const std::vector<std::vector<Step>> frames = {
        {{0, 30, true}, {30, 30, true}, {60, 20, true}, {10, 40, false}},  // tiled: no clear
        {{0, 30, true}, {31, 49, true}, {10, 40, false}},                  // a column left out
        {{0, 30, true}, {10, 40, false}, {30, 50, true}},                  // a soft one in between
        {{0, 30, true}, {10, 40, false}, {30, 40, true}},                  // and a strip short
        {{20, 60, true}, {0, 20, true}},                                   // the left strip last
        {},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Drawn at once over a cleared target, as a frame must come out.
        Image expected(80, 64);
        expected.clear(kClearColour);
        RenderContext direct(expected, Sampling::Nearest);
        drawSteps(direct, frames[i], background, soft);
        for (const std::size_t capacity : {std::size_t{2}, DrawList::kDefaultCapacity}) {
            // Over what the frame before left, which must not show anywhere.
            Image recorded = numbered(80, 64);
            DrawList list(capacity);
            BandPainter painter(1);
            RenderContext context(recorded, Sampling::Nearest, list, painter);
            context.clearFirst(kClearColour);
            drawSteps(context, frames[i], background, soft);
            EXPECT_EQ(std::memcmp(recorded.data(), expected.data(), 80 * 64 * 4), 0)
                << "frame " << i << ", capacity " << capacity;
        }
    }
}

}  // namespace
}  // namespace stage
