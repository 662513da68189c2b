#pragma once

#include <string>

#include "tools/artgen/ManifestParser.h"

namespace artgen {

// Writes a particle description in the XML property-list form: the preset's numbers and the
// entry's texture, blended additively.
class PlistMaker {
public:
    [[nodiscard]] static std::string make(const AssetEntry& entry);
};

}  // namespace artgen
