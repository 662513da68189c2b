#pragma once

#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/ManifestParser.h"
#include "tools/artgen/TextPainter.h"

namespace artgen {

// Draws a picture or background entry with the shape or scene it names, on the body it names.
class PictureMaker {
public:
    PictureMaker(const std::string& fontPath, const std::vector<BodyEntry>& bodies);

    [[nodiscard]] Canvas make(const AssetEntry& entry);

private:
    TextPainter m_text;
    const std::vector<BodyEntry>& m_bodies;
};

}  // namespace artgen
