#pragma once

#include <string>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/ManifestParser.h"
#include "tools/artgen/TextPainter.h"

namespace artgen {

// Draws the placeholder for a picture or background entry: a shape in the colour of its name
// with its name written on it, or a soft gradient with the name in a corner.
class PictureMaker {
public:
    explicit PictureMaker(const std::string& fontPath);

    [[nodiscard]] Canvas make(const AssetEntry& entry);

private:
    void paintBackground(Canvas& canvas, const AssetEntry& entry);
    void paintPicture(Canvas& canvas, const AssetEntry& entry);
    enum class Align { Centre, Left };
    void paintLabel(Canvas& canvas, const AssetEntry& entry, int left, int top, int width, int height,
                    int maxPixels, Align align = Align::Centre);

    TextPainter m_text;
};

}  // namespace artgen
