#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/TextPainter.h"

namespace artgen {

// A picture read back from a PNG file, straight RGBA, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

[[nodiscard]] std::optional<Picture> readPng(const std::string& path);

// Joins pictures into one sheet: a grid of cells, each picture shrunk to fit its cell over a
// checkerboard (so that transparent parts show) with its caption below it.
class ContactSheet {
public:
    struct Cell {
        Picture picture;
        std::string caption;
    };

    ContactSheet(int columns, int cellWidth, int cellHeight);

    [[nodiscard]] Canvas join(std::span<const Cell> cells, TextPainter& text) const;

private:
    void place(Canvas& sheet, const Picture& picture, int left, int top) const;

    int m_columns;
    int m_cellWidth;
    int m_cellHeight;
};

}  // namespace artgen
