// Whole-engine timings: the reference frame drawn through the director, a brush stroke into a
// canvas, and a logic tick. Each reports the heap allocations it made per iteration, counting
// the whole malloc family, which must stay at zero.

#include <algorithm>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/reference/ReferenceFrame.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/render/Texture.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace stage;

// A picture with transparent corners, as the item pictures have, so that blending has real work.
std::shared_ptr<Texture> roundedTexture(const char* name, int w, int h, Color4B colour) {
    Image image(w, h);
    image.clear(colour);
    const int corner = std::min(w, h) / 4;
    for (int y = 0; y < corner; ++y) {
        for (int x = 0; x < corner - y; ++x) {
            for (const auto& [px, py] : {std::pair{x, y}, std::pair{w - 1 - x, y}, std::pair{x, h - 1 - y},
                                         std::pair{w - 1 - x, h - 1 - y}}) {
                image.setPixel(px, py, {0, 0, 0, 0});
            }
        }
    }
    return std::make_shared<Texture>(name, std::move(image));
}

void reportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(vlbench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}

// The frame the pixman program draws, one frame further on each iteration, with one child
// moving to another z-order so the scene sorts its children again every frame.
void BM_ReferenceFrame(benchmark::State& state) {
    HeadlessEngine headless;
    const vlbench::ReferenceFrame layout = vlbench::ReferenceFrame::seeded();
    vlbench::ReferenceScene reference(layout);
    headless.director().runWithScene(reference.scene());
    headless.director().setSampling(state.range(0) == 0 ? Sampling::Nearest : Sampling::Bilinear);
    Image frame(vlbench::ReferenceFrame::kWidth, vlbench::ReferenceFrame::kHeight);
    headless.director().drawScene(frame);
    int frameNumber = 0;
    const long before = vlbench::allocationCount();
    for (auto _ : state) {
        reference.showFrame(++frameNumber);
        headless.director().drawScene(frame);
        benchmark::DoNotOptimize(frame.data());
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_ReferenceFrame)->ArgName("bilinear")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BrushStrokeIntoCanvas(benchmark::State& state) {
    HeadlessEngine headless;
    auto canvas = RenderTexture::create(1024, 768);
    auto brush = Sprite::createWithTexture(roundedTexture("brush", 64, 64, {255, 255, 255, 255}));
    brush->setBlendFunc(BlendFunc::eraseByAlpha());
    canvas->beginWithClear(1, 0.8f, 0.2f, 1);
    canvas->end();
    const long before = vlbench::allocationCount();
    for (auto _ : state) {
        canvas->begin();
        for (int unit = 0; unit < 200; ++unit) {
            brush->setPosition(300.0f + static_cast<float>(unit), 300.0f + static_cast<float>(unit) * 0.5f);
            canvas->drawNode(*brush);
        }
        canvas->end();
        benchmark::DoNotOptimize(canvas->image().data());
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_BrushStrokeIntoCanvas)->Unit(benchmark::kMillisecond);

void BM_LogicTick200Actions(benchmark::State& state) {
    HeadlessEngine headless;
    auto scene = Scene::create();
    for (int i = 0; i < 200; ++i) {
        auto node = Node::create();
        scene->addChild(node);
        // A mix of what the scenes run: endless pulses, wobbles and moves.
        switch (i % 3) {
            case 0:
                node->runAction(RepeatForever::create(
                    Sequence::create(ScaleTo::create(0.2f, 0.9f), ScaleTo::create(0.2f, 1.0f))));
                break;
            case 1:
                node->runAction(RepeatForever::create(
                    Sequence::create(RotateTo::create(0.5f, -10.0f), RotateTo::create(0.5f, 10.0f))));
                break;
            default:
                node->runAction(RepeatForever::create(
                    Sequence::create(MoveBy::create(3.0f, {0, -20}), JumpTo::create(0.0f, {0, 20}, 0, 1))));
                break;
        }
    }
    headless.director().runWithScene(scene);
    headless.step(1);
    const long before = vlbench::allocationCount();
    for (auto _ : state) headless.director().tick(HeadlessEngine::kStep);
    reportAllocations(state, before);
}
BENCHMARK(BM_LogicTick200Actions)->Unit(benchmark::kMicrosecond);

}  // namespace
