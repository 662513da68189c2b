#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A moment of a headless run and the file to write there.
struct TimedFile {
    double time = 0.0;
    std::string path;
};

// What the command line asked for. Paths left empty take their defaults later (DataPaths).
struct DesktopOptions {
    bool help = false;
    bool version = false;
    bool listLevels = false;
    // Checks the pack in assetDir against every level's playthrough, then stops.
    bool checkPack = false;
    bool headless = false;
    int width = 1024;
    int height = 768;
    bool offline = false;
    std::optional<std::uint64_t> seed;
    std::string assetDir;
    std::string writableDir;
    bool stats = false;
    // The touch points the scenes write to their debug log go to the terminal too.
    bool logTouches = false;
    // Headless, or in the window as a demo at real speed.
    std::string scriptPath;
    // Window only: what the player does, written down as a script.
    std::string recordPath;
    // Headless only.
    std::optional<double> until;
    std::vector<TimedFile> dumps;
    std::vector<TimedFile> screenshots;
    std::string eventsPath;
    // Draws every frame and decodes pictures ahead as the window does, so that --stats measures
    // the window's longest frame.
    bool drawEveryFrame = false;
};

// Reads the program's options (without the program name). Refuses unknown options, missing or
// malformed values, and headless-only options without --headless, with a message saying which.
class CommandLine {
public:
    [[nodiscard]] static std::variant<DesktopOptions, std::string> parse(
        std::span<const std::string_view> args);
    [[nodiscard]] static std::string usage();
};
