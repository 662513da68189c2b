// Every scene of the level table drawn through the headless harness with the placeholder pack
// the build generates: what a player's frame costs, rather than a synthetic one. At a phone's
// 1920x1080 with both samplings on one thread, and at 3840x2160 read bilinearly on one thread
// and on four; each level's opening at 3840x2160 on four threads, its slowest frame; and a
// screenshot of each level's frame at 3840x2160 encoded on one thread and on all it takes.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "app/GameApp.h"
#include "bench/AllocationCounter.h"
#include "common/GameGlobals.h"
#include "common/LevelChange.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/render/OpaquePngEncoder.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "menus/LevelTable.h"

namespace {

using stage::HeadlessEngine;

// <build>/bench/vl_bench -> <build>/assets
std::string generatedPackDir() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", error);
    return (exe.parent_path().parent_path() / "assets").string() + "/";
}

struct Frame {
    int width, height;
    stage::Sampling sampling;
    int threads;
};

HeadlessEngine::Options framed(int width, int height) {
    HeadlessEngine::Options options;
    options.width = width;
    options.height = height;
    options.searchPaths.push_back(generatedPackDir());
    return options;
}

// Opens the level on the game and plays it past its entrance animations, so that a frame shows
// the level as it is played; false, the benchmark skipped, without the placeholder pack.
bool showLevel(benchmark::State& state, HeadlessEngine& headless, GameApp& app, const LevelEntry& entry) {
    if (!std::filesystem::exists(generatedPackDir() + "setting_Menu.png")) {
        state.SkipWithError("no placeholder pack beside the benchmarks: build the vl_assets target");
        return false;
    }
    resetGameGlobals();
    // The title and the level screen show the first level as the one to play.
    whichLevel = entry.level == kMainScreenLevel || entry.level == kLevelScreenLevel ? kFirstActivityLevel
                                                                                     : entry.level;
    app.applicationDidFinishLaunching();
    headless.director().replaceScene(entry.create());
    headless.advance(4.0);
    return true;
}

void drawLevel(benchmark::State& state, const LevelEntry& entry, Frame shape) {
    HeadlessEngine headless(framed(shape.width, shape.height));
    GameApp app;
    if (!showLevel(state, headless, app, entry)) return;
    headless.director().setSampling(shape.sampling);
    headless.director().bandPainter().setThreads(shape.threads);
    stage::Image frame(shape.width, shape.height);
    headless.director().drawScene(frame);
    const long before = vlbench::allocationCount();
    for (auto _ : state) {
        headless.director().drawScene(frame);
        benchmark::DoNotOptimize(frame.data());
    }
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(vlbench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}

// The name of the scene the director shows, as the scene dumps give it.
std::string_view shownScene(stage::Director& director) {
    stage::Scene* scene = director.runningScene();
    if (scene == nullptr) return {};
    return scene->children().empty() ? scene->typeName() : scene->children().front()->typeName();
}

// A level opened as the game opens it, from the title through the loading screen, each frame a
// step and a drawing as the window has them, from the choice of the level until it has shown
// for a second (and, for a level that hands over to a second scene by itself, until that one has
// too). The time is the slowest of those frames, on a fresh engine each time, so that nothing
// is decoded yet.
void openLevel(benchmark::State& state, const LevelEntry& entry, int threads) {
    constexpr int kWidth = 3840, kHeight = 2160;
    constexpr int kSecond = 60;  // steps
    for (auto _ : state) {
        HeadlessEngine headless(framed(kWidth, kHeight));
        resetGameGlobals();
        GameApp app;
        app.applicationDidFinishLaunching();
        stage::Director& director = headless.director();
        director.bandPainter().setThreads(threads);
        stage::Image frame(kWidth, kHeight);
        // The game opens on the title, through the loading screen.
        for (int step = 0;
             step < 10 * kSecond && (shownScene(director) != "MainScreen" || director.isInTransition());
             ++step) {
            headless.step(1);
            director.drawScene(frame);
        }
        changeLevel(entry.level, false);
        double slowest = 0.0;
        int shownFor = 0, handedOverFor = 0;
        for (int step = 0; step < 20 * kSecond; ++step) {
            const auto before = std::chrono::steady_clock::now();
            headless.step(1);
            director.drawScene(frame);
            slowest = std::max(
                slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
            const std::string_view shown = shownScene(director);
            if (shownFor > 0 || shown == entry.scene) ++shownFor;
            if (!entry.handsOverTo.empty() && (handedOverFor > 0 || shown == entry.handsOverTo))
                ++handedOverFor;
            const bool handedOver =
                entry.handsOverTo.empty() || handedOverFor > kSecond || shownFor > 12 * kSecond;
            if (shownFor > kSecond && handedOver && !director.isInTransition()) break;
        }
        state.SetIterationTime(slowest);
    }
}

// A screenshot of the level's frame at 3840x2160 encoded as a PNG file, on `threads` threads
// (0: as many as a screenshot takes).
void encodeScreenshot(benchmark::State& state, const LevelEntry& entry, int threads) {
    constexpr int kWidth = 3840, kHeight = 2160;
    HeadlessEngine headless(framed(kWidth, kHeight));
    GameApp app;
    if (!showLevel(state, headless, app, entry)) return;
    stage::Image frame(kWidth, kHeight);
    headless.director().drawScene(frame);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::optional<std::vector<std::uint8_t>> file = stage::encodeOpaquePng(frame, threads);
        if (!file) {
            state.SkipWithError("the frame is not opaque");
            return;
        }
        bytes = file->size();
        benchmark::DoNotOptimize(file->data());
    }
    state.counters["file bytes"] = static_cast<double>(bytes);
}

// BM_LevelFrame/L01_Manicure_Girl/1920x1080/bilinear/threads:1 and the like, one for each row
// of the level table, and BM_LevelOpening/L01_Manicure_Girl/3840x2160/threads:4.
int registerLevels() {
    const Frame shapes[] = {{1920, 1080, stage::Sampling::Bilinear, 1},
                            {1920, 1080, stage::Sampling::Nearest, 1},
                            {3840, 2160, stage::Sampling::Bilinear, 1},
                            {3840, 2160, stage::Sampling::Bilinear, 4}};
    for (const Frame shape : shapes) {
        for (const LevelEntry& entry : levelTable()) {
            if (entry.create == nullptr) continue;
            char name[160];
            std::snprintf(name, sizeof name, "BM_LevelFrame/L%02d_%.*s/%dx%d/%s/threads:%d", entry.level,
                          static_cast<int>(entry.scene.size()), entry.scene.data(), shape.width, shape.height,
                          shape.sampling == stage::Sampling::Bilinear ? "bilinear" : "nearest",
                          shape.threads);
            benchmark::RegisterBenchmark(
                name, [&entry, shape](benchmark::State& state) { drawLevel(state, entry, shape); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    for (const LevelEntry& entry : levelTable()) {
        if (entry.create == nullptr) continue;
        char name[160];
        std::snprintf(name, sizeof name, "BM_LevelOpening/L%02d_%.*s/3840x2160/threads:4", entry.level,
                      static_cast<int>(entry.scene.size()), entry.scene.data());
        benchmark::RegisterBenchmark(name, [&entry](benchmark::State& state) { openLevel(state, entry, 4); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    }
    // Every level: some frames are mostly flat colour, others mostly detail.
    for (const int threads : {1, 0}) {
        for (const LevelEntry& entry : levelTable()) {
            if (entry.create == nullptr) continue;
            char name[160];
            std::snprintf(name, sizeof name, "BM_EncodeScreenshot/L%02d_%.*s/3840x2160/threads:%s",
                          entry.level, static_cast<int>(entry.scene.size()), entry.scene.data(),
                          threads == 1 ? "1" : "all");
            benchmark::RegisterBenchmark(
                name, [&entry, threads](benchmark::State& state) { encodeScreenshot(state, entry, threads); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    return 0;
}

const int kRegistered = registerLevels();

}  // namespace
