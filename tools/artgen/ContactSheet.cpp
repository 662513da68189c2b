/*
 * Decodes PNG files into RGBA buffers and lays such pictures out as a captioned grid on one
 * canvas. The grid is worked out from the number of cells, then the background is painted, and
 * then each cell gets its shrunken picture and its caption. Later painting covers earlier
 * painting, so background, checkerboard and picture have to keep that order. The sheet object
 * holds just the grid measures, while the caller lends the text painter.
 */
#include "tools/artgen/ContactSheet.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace artgen {

namespace {

constexpr int kCaptionHeight = 26;
constexpr int kGap = 10;
constexpr Rgb kSheetColour{250, 247, 242};
constexpr Rgb kCheckLight{238, 238, 238};
constexpr Rgb kCheckDark{214, 214, 214};
constexpr Rgb kCaptionColour{60, 40, 44};

}  // namespace

std::optional<Picture> readPng(const std::string& path) {
    png_image image;
    // libpng's simplified API expects the struct zeroed and its version set before the read
    // begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    // Setting the format between begin and finish makes libpng convert any PNG to 8-bit RGBA,
    // which is why place() can step four bytes per pixel.
    image.format = PNG_FORMAT_RGBA;
    // Screenshots are at most a few thousand pixels a side; anything larger is not one of ours.
    if (image.width == 0 || image.height == 0 || image.width > 8192 || image.height > 8192) {
        // Giving up between begin and finish leaves libpng's read state allocated, so it is freed
        // here. The finish call releases it itself, even when it fails.
        png_image_free(&image);
        return std::nullopt;
    }
    Picture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) return std::nullopt;
    return picture;
}

// The minimums keep join() from dividing by zero columns and give place() a cell of at least 8 by
// 8 pixels.
ContactSheet::ContactSheet(int columns, int cellWidth, int cellHeight)
    : m_columns(std::max(1, columns)),
      m_cellWidth(std::max(8, cellWidth)),
      m_cellHeight(std::max(8, cellHeight)) {}

Canvas ContactSheet::join(std::span<const Cell> cells, TextPainter& text) const {
    const int count = static_cast<int>(cells.size());
    // With fewer cells than columns the sheet narrows to fit them. An empty list still counts as
    // one column, so the division below is valid.
    const int columns = std::min(m_columns, std::max(1, count));
    // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows. No cells give 0 rows, which the
    // canvas size raises to one blank row.
    const int rows = (count + columns - 1) / columns;
    const int pitchX = m_cellWidth + kGap;
    const int pitchY = m_cellHeight + kCaptionHeight + kGap;
    Canvas sheet(columns * pitchX + kGap, std::max(1, rows) * pitchY + kGap);
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) sheet.blend(x, y, kSheetColour, 1.0f);
    }
    for (int i = 0; i < count; ++i) {
        // Cells fill row by row: with 3 columns, cell 4 lands in column 1 of row 1, both counted
        // from 0.
        const int left = kGap + (i % columns) * pitchX;
        const int top = kGap + (i / columns) * pitchY;
        place(sheet, cells[static_cast<std::size_t>(i)].picture, left, top);
        const auto block =
            text.fit(cells[static_cast<std::size_t>(i)].caption, m_cellWidth, kCaptionHeight - 4, 16);
        // A caption for which fit() gives no block is left out, and its picture stays.
        if (block)
            TextPainter::paint(sheet, *block, left + (m_cellWidth - block->width) / 2, top + m_cellHeight + 2,
                               kCaptionColour, kSheetColour);
    }
    return sheet;
}

// Shrinks by averaging the source pixels under each sheet pixel, so that screenshots stay smooth.
void ContactSheet::place(Canvas& sheet, const Picture& picture, int left, int top) const {
    if (picture.width <= 0 || picture.height <= 0) return;
    // The 1.0 stops small pictures from being enlarged. A 1920x1080 picture in a 240x240 cell gets
    // scale 0.125 and becomes 240x135, centred with 52 pixels above it.
    const float scale =
        std::min({static_cast<float>(m_cellWidth) / static_cast<float>(picture.width),
                  static_cast<float>(m_cellHeight) / static_cast<float>(picture.height), 1.0f});
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.width) * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.height) * scale)));
    const int x0 = left + (m_cellWidth - width) / 2;
    const int y0 = top + (m_cellHeight - height) / 2;
    for (int y = 0; y < height; ++y) {
        // Neighbouring spans share their borders, so no source row is skipped or counted twice: 10
        // rows shrunk to 4 split at 0, 2, 5, 7 and 10. The max keeps a span from being empty.
        const int sy0 = y * picture.height / height;
        const int sy1 = std::max(sy0 + 1, (y + 1) * picture.height / height);
        for (int x = 0; x < width; ++x) {
            const int sx0 = x * picture.width / width;
            const int sx1 = std::max(sx0 + 1, (x + 1) * picture.width / width);
            float sum[4] = {0, 0, 0, 0};
            for (int sy = sy0; sy < sy1; ++sy) {
                for (int sx = sx0; sx < sx1; ++sx) {
                    const std::uint8_t* p =
                        &picture
                             .rgba[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(picture.width) +
                                    static_cast<std::size_t>(sx)) *
                                   4];
                    const float a = static_cast<float>(p[3]) / 255.0f;
                    // Colours are weighted by alpha so that hidden colours of transparent pixels
                    // don't tint the edges. One opaque red and one transparent black pixel give
                    // pure red at opacity 0.5, not dark red.
                    for (int c = 0; c < 3; ++c) sum[c] += static_cast<float>(p[c]) * a;
                    sum[3] += a;
                }
            }
            const float n = static_cast<float>((sy1 - sy0) * (sx1 - sx0));
            const bool light = ((x / 8) + (y / 8)) % 2 == 0;
            sheet.blend(x0 + x, y0 + y, light ? kCheckLight : kCheckDark, 1.0f);
            // With nothing visible under this pixel the checkerboard stays, and the divisions by
            // sum[3] below are avoided.
            if (sum[3] <= 0.0f) continue;
            const Rgb colour{static_cast<unsigned char>(std::lround(sum[0] / sum[3])),
                             static_cast<unsigned char>(std::lround(sum[1] / sum[3])),
                             static_cast<unsigned char>(std::lround(sum[2] / sum[3]))};
            sheet.blend(x0 + x, y0 + y, colour, sum[3] / n);
        }
    }
}

}  // namespace artgen
