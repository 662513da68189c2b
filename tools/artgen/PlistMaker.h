#pragma once

#include <span>
#include <string>
#include <string_view>

#include "tools/artgen/ManifestParser.h"

namespace artgen {

// Writes a particle description in the XML property-list form: the preset's numbers and the
// entry's texture, blended additively.
class PlistMaker {
public:
    [[nodiscard]] static std::string make(const AssetEntry& entry);
    // Every number key a description holds, in the order written.
    [[nodiscard]] static std::span<const std::string_view> numberKeys();
};

}  // namespace artgen
