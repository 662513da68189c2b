// The paint canvas that the spa and the haldi levels rub: one stroke of the finger.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "activities/frame/PaintCanvas.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"

namespace {

// A 200-unit stroke of a 64 x 64 erasing stamp across the 1024 x 768 canvas, one stamp per unit:
// the same work as BM_BrushStrokeIntoCanvas, through the game's own canvas.
void BM_PaintCanvasStroke(benchmark::State& state) {
    stage::HeadlessEngine headless;
    headless.addMemoryPicture("brush.png", 64, 64, {255, 255, 255, 255});
    auto scene = stage::Scene::create();
    auto layer = stage::Layer::create();
    scene->addChild(layer);
    headless.director().runWithScene(scene);
    PaintCanvas canvas(*layer, 3, "brush.png", stage::BlendFunc::eraseByAlpha());
    canvas.canvas().clear(1, 0.8f, 0.2f, 1);
    for (auto _ : state) {
        canvas.startStroke({300, 400});
        canvas.strokeTo({500, 400}, {0, 0});
        benchmark::DoNotOptimize(canvas.canvas().image().data());
    }
}
BENCHMARK(BM_PaintCanvasStroke)->Unit(benchmark::kMillisecond);

}  // namespace
