// Real levels drawn at a phone's 1920x1080 through the headless harness, with the placeholder
// pack the build generates: what a player's frame costs, rather than a synthetic one.

#include <filesystem>
#include <functional>
#include <memory>

#include <benchmark/benchmark.h>

#include "activities/decoration/DoliView.h"
#include "activities/decoration/PhotoShoot.h"
#include "activities/handfoot/Manicure_Girl.h"
#include "activities/styling/MakeupView.h"
#include "app/GameApp.h"
#include "bench/AllocationCounter.h"
#include "common/GameGlobals.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using stage::HeadlessEngine;

constexpr int kPhoneWidth = 1920;
constexpr int kPhoneHeight = 1080;

// <build>/bench/vl_bench -> <build>/assets
std::string generatedPackDir() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", error);
    return (exe.parent_path().parent_path() / "assets").string() + "/";
}

void drawLevel(benchmark::State& state, const std::function<std::shared_ptr<stage::Scene>()>& createScene) {
    HeadlessEngine::Options options;
    options.width = kPhoneWidth;
    options.height = kPhoneHeight;
    options.searchPaths.push_back(generatedPackDir());
    HeadlessEngine headless(options);
    if (!std::filesystem::exists(generatedPackDir() + "setting_Menu.png")) {
        state.SkipWithError("no placeholder pack beside the benchmarks: build the vl_assets target");
        return;
    }
    resetGameGlobals();
    GameApp app;
    app.applicationDidFinishLaunching();
    headless.director().replaceScene(createScene());
    // Past the level's entrance animations, so the frame shows the level as it is played.
    headless.advance(4.0);
    headless.director().setSampling(state.range(0) == 0 ? stage::Sampling::Nearest
                                                        : stage::Sampling::Bilinear);
    stage::Image frame(kPhoneWidth, kPhoneHeight);
    headless.director().drawScene(frame);
    const long before = vlbench::allocationCount();
    for (auto _ : state) {
        headless.director().drawScene(frame);
        benchmark::DoNotOptimize(frame.data());
    }
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(vlbench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_LevelFrameManicure(benchmark::State& state) {
    drawLevel(state, [] { return Manicure_Girl::createScene(); });
}
BENCHMARK(BM_LevelFrameManicure)->ArgName("bilinear")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LevelFrameDoli(benchmark::State& state) {
    drawLevel(state, [] { return DoliView::createScene(); });
}
BENCHMARK(BM_LevelFrameDoli)->ArgName("bilinear")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The bride's face at full size: thirteen layers, most of them see-through overlays.
void BM_LevelFrameMakeup(benchmark::State& state) {
    drawLevel(state, [] { return MakeupView::createScene(); });
}
BENCHMARK(BM_LevelFrameMakeup)->ArgName("bilinear")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole couple before a backdrop: two characters of some twenty layers between them.
void BM_LevelFramePhotoShoot(benchmark::State& state) {
    drawLevel(state, [] { return PhotoShoot::createScene(); });
}
BENCHMARK(BM_LevelFramePhotoShoot)->ArgName("bilinear")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
