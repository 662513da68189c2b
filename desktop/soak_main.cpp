// vl_soak: plays the game with a seeded monkey for a number of events and reports what it saw:
// sessions, steps, hangs (a step over the limit), the longest step and the memory at the start
// and at the end. A crash is the sanitizers' to report: it ends the run with their message.
//
//   vl_soak [EVENTS] [--seed N] [--assets DIR] [--hang SECONDS]

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "desktop/DataPaths.h"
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

}  // namespace

int main(int argc, char** argv) {
    Monkey::Options options;
    options.assetDir = resolveAssetDir(assetDirSourcesOfThisProcess({}));
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        bool good = true;
        if (argument == "--seed" && hasValue) {
            good = parseNumber(argv[++i], options.seed);
        } else if (argument == "--assets" && hasValue) {
            options.assetDir = argv[++i];
        } else if (argument == "--hang" && hasValue) {
            good = parseNumber(argv[++i], options.hangSeconds);
        } else {
            good = parseNumber(argument, options.events);
        }
        if (!good) {
            std::fprintf(stderr, "usage: vl_soak [EVENTS] [--seed N] [--assets DIR] [--hang SECONDS]\n");
            return 2;
        }
    }
    options.progressEvery = options.events >= 100 ? options.events / 10 : 0;
    // The game's own log (a line for every touch some scenes end) would bury the report.
    std::uint64_t logLines = 0;
    stage::setLogSink([&logLines](std::string_view) { ++logLines; });
    Monkey monkey(options, [](const Monkey::Report& report) { print("so far", report); });
    const Monkey::Report report = monkey.run();
    print("done", report);
    std::printf("soak: the game logged %llu lines\n", static_cast<unsigned long long>(logLines));
    return report.hangs == 0 ? 0 : 1;
}
