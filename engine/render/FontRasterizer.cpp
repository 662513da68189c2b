/*
 * Turns UTF-8 text into a white picture whose alpha is the glyph coverage. A render call resolves
 * the font name to a file, opens or reuses its FreeType face, decodes the text and splits it into
 * lines. Each line is then walked twice: once to measure the picture, once to blit into it. Paths
 * and faces are cached in the object across calls, so a render sets the pixel size anew before it
 * reads metrics or loads glyphs.
 */
#include "engine/render/FontRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace stage {
namespace {

// Decodes UTF-8; a malformed byte stands for itself so a stray Latin-1 label still shows.
std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        // The last byte of the sequence must lie inside the text, so one cut off at the end counts
        // as malformed.
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        // Keeps the payload bits of the lead byte. For 0xC3 0xA9, extra is 1 and the mask 0x1F,
        // leaving 3; the loop then makes (3 << 6) | 0x29 = 0xE9.
        char32_t cp = extra <= 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(lead);
            // Steps over the lead byte alone, so the bytes after it are decoded afresh.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// What a pack may call the font of a name: the name itself, or NAME.ttf for a bare family name.
std::vector<std::string> packNamesFor(std::string_view fontName) {
    // No candidates, so pathFor falls through to the default font.
    if (fontName.empty()) return {};
    std::vector<std::string> names{std::string(fontName)};
    if (fontName.find('.') == std::string_view::npos) names.push_back(std::string(fontName) + ".ttf");
    return names;
}

const FileUtils& noSearchPaths() {
    // Lives until the program ends, because Impl keeps only a reference to it.
    static const FileUtils files;
    return files;
}

// Converts FreeType's 26.6 fixed point to whole pixels, rounding up: 64 gives 1, 65 gives 2.
int fromFixed(FT_Pos value) {
    return static_cast<int>((value + 63) >> 6);
}

}  // namespace

struct FontRasterizer::Impl {
    explicit Impl(const FileUtils& fileUtils) : files(fileUtils) {}

    // Held by reference, so a caller's FileUtils must outlive the rasterizer.
    const FileUtils& files;
    FT_Library library = nullptr;
    bool libraryFailed = false;
    // Font names already resolved to a file, so the disk is searched once per name.
    std::unordered_map<std::string, std::string> paths;
    // nullptr marks a font that failed to open, so it is reported only once.
    std::unordered_map<std::string, FT_Face> faces;

    ~Impl() {
        // Faces belong to the library and have to go before it.
        for (auto& [path, face] : faces) {
            if (face != nullptr) FT_Done_Face(face);
        }
        if (library != nullptr) FT_Done_FreeType(library);
    }

    // The returned reference points into the map and survives later insertions, since
    // unordered_map does not move its elements when it rehashes.
    const std::string& pathFor(std::string_view fontName) {
        const std::string name(fontName);
        if (const auto found = paths.find(name); found != paths.end()) return found->second;
        std::string path = STAGE_DEFAULT_FONT;
        for (const std::string& packName : packNamesFor(fontName)) {
            if (std::string inPack = files.fullPathForFilename(packName); !inPack.empty()) {
                path = std::move(inPack);
                break;
            }
        }
        return paths.emplace(name, std::move(path)).first->second;
    }

    // Faces are keyed by path, not by name, so names that resolve to the same file share one face.
    FT_Face face(std::string_view fontName) {
        const std::string& path = pathFor(fontName);
        if (const auto found = faces.find(path); found != faces.end()) return found->second;
        // The flag keeps a failed start from being tried and logged again for the next font.
        if (library == nullptr && !libraryFailed && FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            libraryFailed = true;
            logLine("font", "cannot start FreeType");
        }
        FT_Face opened = nullptr;
        if (library != nullptr && FT_New_Face(library, path.c_str(), 0, &opened) != 0) {
            opened = nullptr;
            logLine("font", "cannot open font " + path);
        }
        faces.emplace(path, opened);
        return opened;
    }
};

namespace {

struct LineLayout {
    std::size_t begin = 0, end = 0;  // code point range
    int width = 0;
};

// Walks the glyphs of one line, calling `visit(glyphSlot, penX)` for each rendered glyph, and
// returns the width the line needs: its advance or its rightmost ink, whichever is wider.
template <class Visit>
int walkLine(FT_Face face, const std::vector<char32_t>& text, const LineLayout& line, Visit&& visit) {
    // The pen stays in 26.6 units and is rounded only for each glyph's position, so rounding
    // errors do not add up along the line.
    FT_Pos pen = 0;
    int width = 0;
    FT_UInt previous = 0;
    const bool kerning = FT_HAS_KERNING(face);
    for (std::size_t i = line.begin; i < line.end; ++i) {
        const FT_UInt glyph = FT_Get_Char_Index(face, text[i]);
        // Index 0 is the missing glyph and also marks the start of the line; neither takes part in
        // kerning.
        if (kerning && previous != 0 && glyph != 0) {
            FT_Vector delta;
            if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &delta) == 0) pen += delta.x;
        }
        previous = glyph;
        // A glyph that fails to load is left out and does not advance the pen.
        if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER) != 0) continue;
        // The face has a single slot that the next load overwrites, so `visit` must use the bitmap
        // before it returns.
        const FT_GlyphSlot slot = face->glyph;
        const int penX = fromFixed(pen);
        visit(slot, penX);
        width = std::max(width, penX + slot->bitmap_left + static_cast<int>(slot->bitmap.width));
        pen += slot->advance.x;
    }
    return std::max(width, fromFixed(pen));
}

// Ranges leave out the newline itself: "a\nb" gives [0,1) and [2,3). There is at least one line,
// and a trailing newline adds an empty one.
std::vector<LineLayout> splitLines(const std::vector<char32_t>& text) {
    std::vector<LineLayout> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != U'\n') continue;
        lines.back().end = i;
        lines.push_back({i + 1, i + 1, 0});
    }
    lines.back().end = text.size();
    return lines;
}

// Copies one glyph's coverage into the picture as white, keeping the larger value where glyphs
// overlap.
void blitGlyph(Image& image, const FT_Bitmap& bitmap, int left, int top) {
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
    for (unsigned int gy = 0; gy < bitmap.rows; ++gy) {
        const int y = top + static_cast<int>(gy);
        if (y < 0 || y >= image.height()) continue;
        // Rows are stepped by pitch, not width, as they may be padded.
        const unsigned char* in = bitmap.buffer + static_cast<std::ptrdiff_t>(gy) * bitmap.pitch;
        std::uint8_t* out = image.row(y);
        for (unsigned int gx = 0; gx < bitmap.width; ++gx) {
            const int x = left + static_cast<int>(gx);
            if (x < 0 || x >= image.width()) continue;
            std::uint8_t* p = out + static_cast<std::size_t>(x) * 4;
            // White premultiplied by its coverage has the same value in all four channels, so
            // comparing alpha alone is enough.
            const std::uint8_t value = std::max(p[3], in[gx]);
            p[0] = p[1] = p[2] = p[3] = value;
        }
    }
}

}  // namespace

FontRasterizer::FontRasterizer(const FileUtils* files)
    : m_impl(std::make_unique<Impl>(files != nullptr ? *files : noSearchPaths())) {}

FontRasterizer::~FontRasterizer() = default;

Image FontRasterizer::render(std::string_view fontName, float pixelSize, std::string_view text) {
    // Written as a negated comparison so that NaN is turned away too.
    if (text.empty() || !(pixelSize >= 1.0f)) return {};
    FT_Face face = m_impl->face(fontName);
    if (face == nullptr) return {};
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::lround(pixelSize))) != 0) return {};

    const std::vector<char32_t> codePoints = decodeUtf8(text);
    std::vector<LineLayout> lines = splitLines(codePoints);
    int width = 0;
    for (LineLayout& line : lines) {
        // Measuring uses the same walk as drawing, so both place the glyphs alike.
        line.width = walkLine(face, codePoints, line, [](FT_GlyphSlot, int) {});
        width = std::max(width, line.width);
    }
    const int lineHeight = fromFixed(face->size->metrics.height);
    const int ascender = fromFixed(face->size->metrics.ascender);
    const int height = lineHeight * static_cast<int>(lines.size());
    // A text of newlines alone has no width and ends here.
    if (width <= 0 || height <= 0) return {};

    Image image(width, height);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // With a line height of 20 and an ascender of 15, the second line's baseline is row 35; a
        // glyph with bitmap_top 12 then starts at row 23.
        const int baseline = static_cast<int>(i) * lineHeight + ascender;
        walkLine(face, codePoints, lines[i], [&](FT_GlyphSlot slot, int penX) {
            blitGlyph(image, slot->bitmap, penX + slot->bitmap_left, baseline - slot->bitmap_top);
        });
    }
    return image;
}

}  // namespace stage
