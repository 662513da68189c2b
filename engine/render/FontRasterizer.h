#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

namespace stage {

class FileUtils;

// Renders one line (or several, split at '\n') of text with FreeType into a white-on-transparent
// picture. A font that cannot be opened logs once with the tag "font" and renders nothing.
class FontRasterizer {
public:
    // A font name is looked for along the game's search paths in `files`, as it is and, without
    // an extension, as NAME.ttf; a name found nowhere ("arial" and every other system font)
    // resolves to the metric-compatible stand-in STAGE_DEFAULT_FONT. The working directory is
    // never searched. Without `files` only absolute paths and the stand-in are used.
    explicit FontRasterizer(const FileUtils* files = nullptr);
    ~FontRasterizer();
    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;

    // White glyphs with premultiplied alpha; the picture is as tall as the font's line height times
    // the number of lines and as wide as the widest line. Empty text gives an empty image.
    [[nodiscard]] Image render(std::string_view fontName, float pixelSize, std::string_view text);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace stage
