#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/artgen/Canvas.h"

namespace artgen {

// Coverage of a laid-out piece of text: the glyphs and a thicker copy of them for the outline.
struct TextBlock {
    int width = 0;
    int height = 0;
    std::vector<float> fill;
    std::vector<float> outline;
};

// Lays text out with FreeType, as large as it fits a box, and paints it outlined onto a canvas.
// One painter per thread: a FreeType library instance must not be shared between threads.
class TextPainter {
public:
    explicit TextPainter(const std::string& fontPath);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    [[nodiscard]] bool hasFont() const;

    // The text wrapped at blanks in the largest size, up to maxPixels, whose block fits the box;
    // nothing when not even a legible size fits or no font could be opened.
    [[nodiscard]] std::optional<TextBlock> fit(std::string_view text, int boxWidth, int boxHeight,
                                               int maxPixels);

    static void paint(Canvas& canvas, const TextBlock& block, int left, int top, Rgb fill, Rgb outline);

private:
    struct Face;
    [[nodiscard]] int lineWidth(const std::u32string& line) const;
    [[nodiscard]] std::optional<std::vector<std::u32string>> wrap(const std::vector<std::u32string>& words,
                                                                  int width) const;
    [[nodiscard]] TextBlock render(const std::vector<std::u32string>& lines, int outlineRadius) const;

    std::unique_ptr<Face> m_face;
};

}  // namespace artgen
