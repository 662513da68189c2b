/*
 * Picks the folder the game reads its assets from and the folder it writes to. resolveAssetDir and
 * defaultWritableDir decide from their arguments and the disk, while the two OfThisProcess
 * functions collect those arguments from the environment, the build and the running program.
 */
#include "desktop/DataPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef VL_DEFAULT_ASSET_DIR
#define VL_DEFAULT_ASSET_DIR ""
#endif

namespace {

namespace fs = std::filesystem;

bool isDirectory(const std::string& path) {
    std::error_code error;
    // With the error_code overload a path that cannot be examined counts as no directory instead
    // of throwing.
    return !path.empty() && fs::is_directory(path, error);
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // Unset and empty variables look the same to the callers.
    return value != nullptr ? value : "";
}

}  // namespace

std::string resolveAssetDir(const AssetDirSources& sources) {
    if (!sources.option.empty()) return sources.option;
    if (!sources.environment.empty()) return sources.environment;
    if (isDirectory(sources.builtIn)) return sources.builtIn;
    if (!sources.executableDir.empty()) {
        for (const char* relative : {"assets", "../assets"}) {
            // For a program in /opt/game/bin the second candidate becomes /opt/game/assets.
            const std::string candidate =
                (fs::path(sources.executableDir) / relative).lexically_normal().string();
            if (isDirectory(candidate)) return candidate;
        }
    }
    return {};
}

std::string defaultWritableDir(const std::string& xdgDataHome, const std::string& home) {
    // Relative values of XDG_DATA_HOME are invalid and to be ignored.
    if (!xdgDataHome.empty() && xdgDataHome.front() == '/')
        return (fs::path(xdgDataHome) / "velvetlantern").string();
    if (!home.empty()) return (fs::path(home) / ".local/share/velvetlantern").string();
    std::error_code error;
    return (fs::temp_directory_path(error) / "velvetlantern").string();
}

AssetDirSources assetDirSourcesOfThisProcess(const std::string& option) {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    // If the link cannot be read the program folder stays empty, and resolveAssetDir skips the
    // candidates beside it.
    return {option, environment("VELVETLANTERN_ASSETS"), VL_DEFAULT_ASSET_DIR,
            error ? std::string() : program.parent_path().string()};
}

std::string defaultWritableDirOfThisProcess() {
    return defaultWritableDir(environment("XDG_DATA_HOME"), environment("HOME"));
}
