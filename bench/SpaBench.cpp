// The spa as players see it, on the generated placeholder pack: one whole frame of the scene
// while the steamer works over the face, and one stroke of the face-mask brush.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "activities/spa/SpaScene.h"
#include "activities/spa/SpaView.h"
#include "app/GameApp.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {

using stage::HeadlessEngine;
using stage::Vec2;

// <build>/bench/vl_bench -> <build>/assets
std::string packDir() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", error);
    return (exe.parent_path().parent_path() / "assets").string() + "/";
}

// The bride's spa, launched as the platform launches the game, with its touch registered.
class SpaBench {
public:
    SpaBench() : m_headless(options()) {
        GameApp app;
        app.applicationDidFinishLaunching();
        m_headless.director().replaceScene(SpaView::createScene());
        m_headless.advance(2.5);
    }

    [[nodiscard]] HeadlessEngine& headless() { return m_headless; }
    [[nodiscard]] SpaScene* scene() const { return dynamic_cast<SpaScene*>(m_headless.runningLayer()); }

    void pick(int tool) { m_headless.touchDown(HeadlessEngine::worldCentre(*scene()->panelTool(tool))); }

private:
    static HeadlessEngine::Options options() {
        HeadlessEngine::Options o;
        o.searchPaths.push_back(packDir());
        return o;
    }

    HeadlessEngine m_headless;
};

// A frame (one logic tick and the drawing) with the steam flowing over the face, the eyes
// blinking and the 36 drops breathing.
void BM_SpaFrame(benchmark::State& state) {
    SpaBench spa;
    if (spa.scene() == nullptr) {
        state.SkipWithError("no spa scene: build vl_assets");
        return;
    }
    spa.headless().tap(HeadlessEngine::worldCentre(*spa.scene()->sidePanel().previousArrow()));
    spa.headless().advance(1.1);
    spa.pick(SpaTool::kSteamer);
    const Vec2 overFace = spa.scene()->twin().dropHome[0] + Vec2{0, -20};
    spa.headless().touchMove(overFace);
    spa.headless().advance(1.0);
    stage::Image frame(1024, 768);
    spa.headless().director().drawScene(frame);
    int frames = 0;
    for (auto _ : state) {
        // Off the face and back before the 5 s are up, so that the steamer stays at work.
        if (++frames % 120 == 0) {
            spa.headless().touchMove({900, 60});
            spa.headless().touchMove(overFace);
        }
        spa.headless().director().tick(HeadlessEngine::kStep);
        spa.headless().director().drawScene(frame);
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_SpaFrame)->Unit(benchmark::kMillisecond);

// One move of the face-mask brush 200 units across the face: 200 stamps of the 40 x 40 brush
// into the face's snapshot, then the 36 drops tested under it.
void BM_SpaBrushStroke(benchmark::State& state) {
    SpaBench spa;
    if (spa.scene() == nullptr) {
        state.SkipWithError("no spa scene: build vl_assets");
        return;
    }
    spa.pick(SpaTool::kBrush1);
    const Vec2 from{480, 420};
    const Vec2 to{680, 420};
    spa.headless().touchMove(from);
    bool right = true;
    for (auto _ : state) {
        spa.headless().touchMove(right ? to : from);
        right = !right;
    }
}
BENCHMARK(BM_SpaBrushStroke)->Unit(benchmark::kMillisecond);

}  // namespace
