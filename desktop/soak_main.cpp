// vl_soak: plays the game with a seeded monkey for a number of events and reports what it saw:
// sessions, steps, hangs (a step over the limit), the longest step and the memory at the start
// and at the end. A crash is the sanitizers' to report: it ends the run with their message.
// Then the finisher plays every scene of every level after random prefixes and follows the hint
// hand to the celebration; a dead end is reported with the script that leads to it.
//
//   vl_soak [EVENTS] [--seed N] [--assets DIR] [--hang SECONDS] [--prefixes N] [--levels L,L...]
//           [--sizes WxH,WxH...] [--dead-ends DIR] [--shrink-runs N] [--seed-script FILE]

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "desktop/DataPaths.h"
#include "desktop/Finisher.h"
#include "desktop/Monkey.h"
#include "engine/core/Log.h"

namespace {

template <typename T>
bool parseNumber(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

void print(const char* what, const Monkey::Report& report) {
    std::printf(
        "soak %s: %llu events, %llu sessions, %llu steps, %llu hangs, longest step %.2f ms (%s), "
        "memory %ld kB at the start, %ld kB now\n",
        what, static_cast<unsigned long long>(report.events),
        static_cast<unsigned long long>(report.sessions), static_cast<unsigned long long>(report.steps),
        static_cast<unsigned long long>(report.hangs), report.longestStep * 1000.0,
        report.longestStepScene.c_str(), report.memoryAtStartKb, report.memoryAtEndKb);
    std::fflush(stdout);
}

// A list of numbers, or of window sizes WxH, separated by commas.
bool parseLevels(std::string_view text, std::vector<int>& levels) {
    levels.clear();
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        int level = 0;
        if (!parseNumber(text.substr(at, comma - at), level)) return false;
        levels.push_back(level);
        at = comma + 1;
    }
    return true;
}

bool parseSizes(std::string_view text, std::vector<Finisher::Window>& windows) {
    windows.clear();
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string_view size = text.substr(at, comma - at);
        const std::size_t x = size.find('x');
        Finisher::Window window;
        if (x == std::string_view::npos || !parseNumber(size.substr(0, x), window.width) ||
            !parseNumber(size.substr(x + 1), window.height) || window.width <= 0 || window.height <= 0)
            return false;
        windows.push_back(window);
        at = comma + 1;
    }
    return true;
}

void print(const Finisher::Options& options, const Finisher::Report& report, double seconds) {
    std::printf(
        "finish done: %d scenes in %d window shapes, %llu prefixes (%d for each scene and shape), %llu "
        "gestures, %llu hints followed, %.0f s of play; %llu prefixes left the level; the longest finish "
        "after a prefix %.1f s (%s), the longest wait for the hand %.1f s; %zu dead ends; %.0f s\n",
        report.scenes, report.windows, static_cast<unsigned long long>(report.prefixes), options.prefixes,
        static_cast<unsigned long long>(report.gestures), static_cast<unsigned long long>(report.hints),
        report.secondsPlayed, static_cast<unsigned long long>(report.leftTheLevel), report.longestFinish,
        report.longestFinishWhere.c_str(), report.longestWaitForTheHand, report.deadEnds.size(), seconds);
    for (const Finisher::DeadEnd& dead : report.deadEnds)
        std::printf("dead end: level %d %s %dx%d: %s\n  %s\n", dead.level, dead.scene.c_str(),
                    dead.window.width, dead.window.height, dead.why.c_str(), dead.scriptPath.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    Monkey::Options options;
    options.assetDir = resolveAssetDir(assetDirSourcesOfThisProcess({}));
    Finisher::Options finishing;
    finishing.assetDir = options.assetDir;
    // The finisher plays only when asked for its prefixes (0 for the runs from each scene's start).
    bool finish = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        bool good = true;
        if (argument == "--seed" && hasValue) {
            good = parseNumber(argv[++i], options.seed);
        } else if (argument == "--assets" && hasValue) {
            options.assetDir = argv[++i];
            finishing.assetDir = options.assetDir;
        } else if (argument == "--hang" && hasValue) {
            good = parseNumber(argv[++i], options.hangSeconds);
        } else if (argument == "--prefixes" && hasValue) {
            good = parseNumber(argv[++i], finishing.prefixes) && finishing.prefixes >= 0;
            finish = true;
        } else if (argument == "--levels" && hasValue) {
            good = parseLevels(argv[++i], finishing.levels);
        } else if (argument == "--sizes" && hasValue) {
            good = parseSizes(argv[++i], finishing.windows);
        } else if (argument == "--dead-ends" && hasValue) {
            finishing.scriptDir = argv[++i];
        } else if (argument == "--seed-script" && hasValue) {
            finishing.seedScript = argv[++i];
            finish = true;
        } else if (argument == "--shrink-runs" && hasValue) {
            good = parseNumber(argv[++i], finishing.shrinkRuns);
        } else {
            good = parseNumber(argument, options.events);
        }
        if (!good) {
            std::fprintf(stderr,
                         "usage: vl_soak [EVENTS] [--seed N] [--assets DIR] [--hang SECONDS] [--prefixes N] "
                         "[--levels L,L...] [--sizes WxH,WxH...] [--dead-ends DIR] [--shrink-runs N] "
                         "[--seed-script FILE]\n");
            return 2;
        }
    }
    options.progressEvery = options.events >= 100 ? options.events / 10 : 0;
    // The game's own log (a line for every touch some scenes end) would bury the report.
    std::uint64_t logLines = 0;
    stage::setLogSink([&logLines](std::string_view) { ++logLines; });
    bool good = true;
    if (options.events > 0) {
        Monkey monkey(options, [](const Monkey::Report& report) { print("so far", report); });
        const Monkey::Report report = monkey.run();
        print("done", report);
        std::printf("soak: the game logged %llu lines\n", static_cast<unsigned long long>(logLines));
        good = report.hangs == 0;
    }
    if (finish) {
        finishing.seed = options.seed;
        const auto started = std::chrono::steady_clock::now();
        Finisher finisher(finishing, [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        });
        const Finisher::Report report = finisher.run();
        print(finishing, report,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        good = good && report.deadEnds.empty();
    }
    return good ? 0 : 1;
}
