#pragma once

#include <optional>
#include <string>

#include "desktop/DataPaths.h"

// Checks made before a run starts, so that a mistake on the command line costs nothing and is
// told in one line. Each returns that line, or nothing when all is well.

// A script must be a file that can be read (a folder would read as an empty script).
[[nodiscard]] std::optional<std::string> scriptFileProblem(const std::string& path);

// An asset folder named by --assets or $VELVETLANTERN_ASSETS must exist and hold something;
// the built pack and the folders beside the program are only tried, never required.
[[nodiscard]] std::optional<std::string> assetFolderProblem(const AssetDirSources& sources);

// A file the run will write (named by `option`) must be creatable or writable. Nothing is left
// behind by the check: a file it had to create is removed again.
[[nodiscard]] std::optional<std::string> outputFileProblem(const std::string& path,
                                                           const std::string& option);
