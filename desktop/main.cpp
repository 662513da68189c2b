// The desktop program: plays the game in a window, or drives it headless from a script.

#include <cstdio>
#include <string_view>
#include <vector>

#include "desktop/CommandLine.h"
#include "desktop/DesktopRunner.h"
#include "desktop/ExitStatus.h"
#include "desktop/HeadlessDriver.h"
#include "desktop/LevelListing.h"
#include "desktop/PackCheck.h"

// Parses the arguments, then runs the first mode that applies and returns its exit status. The
// order of the checks is the precedence: with both help and headless set, only the usage is
// printed.
int main(int argc, char** argv) {
    // Skips the program name. The views point into argv, which outlives them.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    auto parsed = CommandLine::parse(args);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "velvetlantern: %s (see velvetlantern --help)\n", error->c_str());
        return ExitStatus::kBadInput;
    }
    // The error case has returned above, so the variant holds options here and std::get cannot
    // throw.
    DesktopOptions options = std::move(std::get<DesktopOptions>(parsed));
    if (options.help) {
        std::fputs(CommandLine::usage().c_str(), stdout);
        return ExitStatus::kDone;
    }
    if (options.version) {
        std::puts("velvetlantern " VL_VERSION);
        return ExitStatus::kDone;
    }
    if (options.listLevels) {
        std::fputs(levelListing().c_str(), stdout);
        return ExitStatus::kDone;
    }
    if (options.checkPack) return PackCheck(options.assetDir).run();
    if (options.headless) return HeadlessDriver(std::move(options)).run();
    return DesktopRunner(std::move(options)).run();
}
