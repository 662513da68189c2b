// Decoding a picture of the generated pack, as a scene's first frame does for each picture it
// shows: checking the file, inflating its data to the end and premultiplying its pixels.

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/platform/FileUtils.h"
#include "engine/render/PngDecoder.h"

namespace {

// A full-window background, 1024x768 with an alpha channel: the largest kind of picture a level shows.
constexpr const char* kPicture = "H_bg.png";

void BM_DecodePicture(benchmark::State& state) {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", error);
    const std::string path = (exe.parent_path().parent_path() / "assets" / kPicture).string();
    std::string reason;
    const auto bytes = stage::readFileWithin(path, {}, reason);
    if (!bytes) {
        state.SkipWithError(("no " + path + ": build the vl_assets target").c_str());
        return;
    }
    for (auto _ : state) {
        std::optional<stage::PngDecoder> decoder = stage::PngDecoder::open(*bytes, reason);
        if (!decoder) {
            state.SkipWithError(reason.c_str());
            return;
        }
        while (!decoder->isFinished() && !decoder->hasFailed()) decoder->decode(std::size_t{1} << 20);
        benchmark::DoNotOptimize(decoder->takeImage());
    }
}
BENCHMARK(BM_DecodePicture)->Unit(benchmark::kMillisecond);

}  // namespace
