#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/artgen/ManifestParser.h"

namespace artgen {

struct PackResult {
    std::array<int, 6> made{};  // by AssetKind
    std::vector<std::string> failures;
    int removedStale = 0;

    [[nodiscard]] int total() const;
};

// Generates every entry into one folder, spread over worker threads. Each file depends only on
// its entry, so the pack comes out byte for byte the same whatever the number of workers. Files
// of the pack's kinds that the manifest no longer names are removed, so nothing stale is shipped.
class PackBuilder {
public:
    PackBuilder(std::filesystem::path folder, std::string fontPath, int workers);

    // Pictures drawn on a body (body=NAME) find it among `bodies`.
    [[nodiscard]] PackResult build(const std::vector<AssetEntry>& entries,
                                   const std::vector<BodyEntry>& bodies = {}) const;

private:
    void removeStale(const std::vector<AssetEntry>& entries, PackResult& result) const;

    std::filesystem::path m_folder;
    std::string m_fontPath;
    int m_workers;
};

}  // namespace artgen
