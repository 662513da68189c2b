#pragma once

#include <string>

// Where the assets may be, in the order they are tried.
struct AssetDirSources {
    std::string option;       // --assets
    std::string environment;  // $VELVETLANTERN_ASSETS
    std::string builtIn;      // the pack this build generated
    std::string executableDir;
};

// The folder to load the game's files from: an explicit option or environment setting as given,
// otherwise the first of the built pack, <program dir>/assets and <program dir>/../assets that
// exists. Empty when none does.
[[nodiscard]] std::string resolveAssetDir(const AssetDirSources& sources);

// The per-user data folder: $XDG_DATA_HOME/velvetlantern when that is an absolute path,
// otherwise $HOME/.local/share/velvetlantern, otherwise a folder under the system's temporary one.
[[nodiscard]] std::string defaultWritableDir(const std::string& xdgDataHome, const std::string& home);

// Reads the sources above from this process: environment, compiled-in pack, /proc/self/exe.
[[nodiscard]] AssetDirSources assetDirSourcesOfThisProcess(const std::string& option);
[[nodiscard]] std::string defaultWritableDirOfThisProcess();
