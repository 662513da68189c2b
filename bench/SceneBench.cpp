// Whole-engine timings: a drawn frame, a brush stroke into a canvas, and a logic tick. Each
// reports the heap allocations it made per iteration, which must stay at zero.

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "engine/harness/HeadlessEngine.h"
#include "engine/render/Texture.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// GCC takes the free() inside a replacement delete for a mismatch with new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using namespace stage;

std::shared_ptr<Texture> opaqueTexture(const char* name, int w, int h, Color4B colour) {
    Image image(w, h);
    image.clear(colour);
    return std::make_shared<Texture>(name, std::move(image));
}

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
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                       benchmark::Counter::kAvgIterations);
}

void BM_SceneFrame(benchmark::State& state) {
    HeadlessEngine headless;
    auto scene = Scene::create();
    auto background = Sprite::createWithTexture(opaqueTexture("bg", 1024, 768, {90, 140, 200, 255}));
    background->setPosition(512, 384);
    scene->addChild(background);
    const auto picture = roundedTexture("item", 150, 150, {230, 120, 60, 255});
    for (int i = 0; i < 40; ++i) {
        auto sprite = Sprite::createWithTexture(picture);
        sprite->setPosition(60.0f + static_cast<float>(i % 8) * 120.0f,
                            90.0f + static_cast<float>(i / 8) * 140.0f);
        sprite->setRotation(static_cast<float>(i) * 17.0f);
        sprite->setScale(0.8f + static_cast<float>(i % 5) * 0.1f);
        scene->addChild(sprite);
    }
    auto particles = ParticleSystem::createWithTotalParticles(150);
    particles->setTexture(roundedTexture("star", 32, 32, {255, 255, 200, 255}));
    particles->setEmissionRate(1000);
    particles->setLife(100);
    particles->setSpeed(100);
    particles->setAngleVar(360);
    particles->setStartSize(30);
    particles->setStartColor({1, 1, 1, 1});
    particles->setEndColor({1, 1, 1, 1});
    particles->setPosition(512, 384);
    ParticleSystem* raw = particles.get();
    scene->addChild(particles, 1000);
    headless.director().runWithScene(scene);
    headless.step(30);
    if (raw->particleCount() != 150) state.SkipWithError("the frame should hold 150 particles");
    Image frame(1024, 768);
    headless.director().drawScene(frame);
    const long before = g_allocations.load();
    for (auto _ : state) {
        headless.director().drawScene(frame);
        benchmark::DoNotOptimize(frame.data());
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond);

void BM_BrushStrokeIntoCanvas(benchmark::State& state) {
    HeadlessEngine headless;
    auto canvas = RenderTexture::create(1024, 768);
    auto brush = Sprite::createWithTexture(roundedTexture("brush", 64, 64, {255, 255, 255, 255}));
    brush->setBlendFunc(BlendFunc::eraseByAlpha());
    canvas->beginWithClear(1, 0.8f, 0.2f, 1);
    canvas->end();
    const long before = g_allocations.load();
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
    const long before = g_allocations.load();
    for (auto _ : state) headless.director().tick(HeadlessEngine::kStep);
    reportAllocations(state, before);
}
BENCHMARK(BM_LogicTick200Actions)->Unit(benchmark::kMicrosecond);

}  // namespace
