#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ScratchDirectory.h"

// The pack in `pack` as links in a folder of its own, less the files named missing, and with the
// ones named damaged replaced by a few bytes of text: a pack a parent or an artist has broken.
inline void linkPack(const std::string& pack, const ScratchDirectory& folder,
                     const std::vector<std::string>& missing, const std::vector<std::string>& damaged = {}) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(pack)) {
        const std::string name = entry.path().filename().string();
        if (std::find(missing.begin(), missing.end(), name) != missing.end()) continue;
        if (std::find(damaged.begin(), damaged.end(), name) != damaged.end()) {
            folder.write(name, "<html>moved</html>");
            continue;
        }
        fs::create_symlink(entry.path(), folder / name);
    }
}
