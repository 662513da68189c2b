/*
 * Fits text into a box with FreeType and blends it onto a canvas with an outline. The text is
 * decoded and split into words, then sizes are tried from large to small until the wrapped lines
 * fit, and the glyphs are drawn into coverage maps that paint can use without the font. Measuring
 * and rendering share one face whose pixel size is state, so both depend on the size that was set
 * last. When no font could be loaded, fit returns nothing before the null face is reached.
 */
#include "tools/artgen/TextPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

constexpr int kSmallestLegiblePixels = 8;

// Enough of UTF-8 for labels; a broken sequence reads as a question mark.
std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length of the sequence; a continuation byte
        // found in lead position gives 0.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // Only one byte is skipped, so decoding picks up again at the next valid lead. A
        // three-byte sequence cut off after two bytes gives two question marks.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out += U'?';
            ++i;
            continue;
        }
        // The shift leaves the payload bits of the lead: 0x1F, 0x0F or 0x07 for lengths 2, 3 and
        // 4. Bytes C3 A9 give 3, then 3 * 64 + 0x29 = 0xE9.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        out += code;
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Runs of spaces, and spaces at either end, produce no empty words. Only the plain space splits; a
// tab or newline stays inside its word.
std::vector<std::u32string> splitWords(const std::u32string& text) {
    std::vector<std::u32string> words;
    std::u32string word;
    for (char32_t c : text) {
        if (c == U' ') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

}  // namespace

// Owns the FreeType handles. The face is released before the library, because closing the library
// destroys its remaining faces and would leave the face pointer dangling.
struct TextPainter::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int pixels = 0;

    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    void setPixels(int size) {
        if (size == pixels) return;
        pixels = size;
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    }
    // FreeType gives these metrics in 1/64 pixel, so the shift by 6 turns them into whole pixels.
    // They are valid for the size set last.
    [[nodiscard]] int lineHeight() const { return static_cast<int>(face->size->metrics.height >> 6); }
    [[nodiscard]] int ascender() const { return static_cast<int>(face->size->metrics.ascender >> 6); }
};

// A failed step leaves the face null instead of throwing; hasFont reports the result.
TextPainter::TextPainter(const std::string& fontPath) : m_face(std::make_unique<Face>()) {
    if (FT_Init_FreeType(&m_face->library) != 0) {
        m_face->library = nullptr;
        return;
    }
    if (FT_New_Face(m_face->library, fontPath.c_str(), 0, &m_face->face) != 0) m_face->face = nullptr;
}

// Defined here because the unique_ptr needs the complete Face type to delete it.
TextPainter::~TextPainter() = default;

bool TextPainter::hasFont() const {
    return m_face->face != nullptr;
}

// Adds up the advances in 1/64 pixel and rounds up, so 130 units count as 3 pixels. A character
// that fails to load adds nothing, just as render skips it.
int TextPainter::lineWidth(const std::u32string& line) const {
    long width = 0;
    for (char32_t c : line) {
        if (FT_Load_Char(m_face->face, c, FT_LOAD_DEFAULT) == 0) width += m_face->face->glyph->advance.x;
    }
    return static_cast<int>((width + 63) >> 6);
}

// Greedy wrapping: each word joins the last line if it still fits there, and otherwise starts a
// new one. Words are never broken, so a single word wider than the line rejects the whole size.
std::optional<std::vector<std::u32string>> TextPainter::wrap(const std::vector<std::u32string>& words,
                                                             int width) const {
    std::vector<std::u32string> lines;
    for (const std::u32string& word : words) {
        if (!lines.empty()) {
            std::u32string longer = lines.back() + U' ' + word;
            if (lineWidth(longer) <= width) {
                lines.back() = std::move(longer);
                continue;
            }
        }
        if (lineWidth(word) > width) return std::nullopt;
        lines.push_back(word);
    }
    return lines;
}

std::optional<TextBlock> TextPainter::fit(std::string_view text, int boxWidth, int boxHeight, int maxPixels) {
    if (!hasFont()) return std::nullopt;
    const std::vector<std::u32string> words = splitWords(decodeUtf8(text));
    if (words.empty()) return std::nullopt;
    // Each step takes off about a sixteenth and at least one pixel: 200 goes to 187, and 10 to 9.
    // A maxPixels below the smallest legible size gives no block at all.
    for (int pixels = maxPixels; pixels >= kSmallestLegiblePixels;
         pixels = std::min(pixels - 1, pixels * 15 / 16)) {
        m_face->setPixels(pixels);
        // The outline grows with the letters: 1 pixel below size 24, 4 at size 48. It needs room
        // on both sides, hence the doubled radius in the width and height tests.
        const int outline = std::max(1, pixels / 12);
        const auto lines = wrap(words, boxWidth - 2 * outline);
        if (!lines) continue;
        if (static_cast<int>(lines->size()) * m_face->lineHeight() + 2 * outline > boxHeight) continue;
        return render(*lines, outline);
    }
    return std::nullopt;
}

// Expects the face to be still at the size the lines were wrapped for. The block has a margin of
// one outline radius on every side, so that the spread outline has room around the text.
TextBlock TextPainter::render(const std::vector<std::u32string>& lines, int outlineRadius) const {
    TextBlock block;
    int widest = 0;
    for (const auto& line : lines) widest = std::max(widest, lineWidth(line));
    block.width = widest + 2 * outlineRadius;
    block.height = static_cast<int>(lines.size()) * m_face->lineHeight() + 2 * outlineRadius;
    const auto cells = static_cast<std::size_t>(block.width) * static_cast<std::size_t>(block.height);
    block.fill.assign(cells, 0.0f);
    block.outline.assign(cells, 0.0f);

    for (std::size_t row = 0; row < lines.size(); ++row) {
        const int baseline =
            outlineRadius + m_face->ascender() + static_cast<int>(row) * m_face->lineHeight();
        // Each line is centred in the block.
        long pen = static_cast<long>(outlineRadius + (widest - lineWidth(lines[row])) / 2) << 6;
        for (char32_t c : lines[row]) {
            if (FT_Load_Char(m_face->face, c, FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot glyph = m_face->face->glyph;
            const FT_Bitmap& bitmap = glyph->bitmap;
            const int left = static_cast<int>(pen >> 6) + glyph->bitmap_left;
            // bitmap_top counts upwards from the baseline while rows count downwards, so it is
            // subtracted.
            const int top = baseline - glyph->bitmap_top;
            for (unsigned y = 0; y < bitmap.rows; ++y) {
                for (unsigned x = 0; x < bitmap.width; ++x) {
                    const int bx = left + static_cast<int>(x);
                    const int by = top + static_cast<int>(y);
                    if (bx < 0 || by < 0 || bx >= block.width || by >= block.height) continue;
                    // Bitmap rows lie pitch bytes apart, which can be more than the width because
                    // of padding.
                    const float value =
                        static_cast<float>(bitmap.buffer[y * static_cast<unsigned>(bitmap.pitch) + x]) /
                        255.0f;
                    float& cell =
                        block.fill[static_cast<std::size_t>(by) * static_cast<std::size_t>(block.width) +
                                   static_cast<std::size_t>(bx)];
                    // The larger value is kept, so where neighbouring glyphs overlap neither
                    // erases the other and coverage stays within 1.
                    cell = std::max(cell, value);
                }
            }
            pen += glyph->advance.x;
        }
    }

    // The outline is the glyph coverage spread over a disc of the outline radius.
    const int r = outlineRadius;
    for (int y = 0; y < block.height; ++y) {
        for (int x = 0; x < block.width; ++x) {
            float best = 0.0f;
            for (int dy = -r; dy <= r; ++dy) {
                for (int dx = -r; dx <= r; ++dx) {
                    // The extra r rounds the small discs: radius 1 takes in the diagonals (2 <=
                    // 2), while radius 2 keeps the offset 2,1 (5 <= 6) and drops the corner 2,2 (8
                    // > 6).
                    if (dx * dx + dy * dy > r * r + r) continue;
                    const int sx = x + dx;
                    const int sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= block.width || sy >= block.height) continue;
                    best = std::max(
                        best,
                        block.fill[static_cast<std::size_t>(sy) * static_cast<std::size_t>(block.width) +
                                   static_cast<std::size_t>(sx)]);
                }
            }
            block.outline[static_cast<std::size_t>(y) * static_cast<std::size_t>(block.width) +
                          static_cast<std::size_t>(x)] = best;
        }
    }
    return block;
}

void TextPainter::paint(Canvas& canvas, const TextBlock& block, int left, int top, Rgb fill, Rgb outline) {
    for (int y = 0; y < block.height; ++y) {
        for (int x = 0; x < block.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(block.width) +
                                   static_cast<std::size_t>(x);
            // The outline map covers the inside of the letters too, so it has to go down first; in
            // the other order it would hide the fill.
            canvas.blend(left + x, top + y, outline, block.outline[at]);
            canvas.blend(left + x, top + y, fill, block.fill[at]);
        }
    }
}

}  // namespace artgen
