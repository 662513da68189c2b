#pragma once

#include <vector>

#include "engine/render/Image.h"

namespace stage {

// Where a picture has anything to draw: for each row, the columns from its first to its last
// texel that is not clear (all four channels zero), and the box around all of them. Drawing may
// skip the clear margins, which most item pictures have in plenty, when its blend leaves the
// target unchanged under a clear texel.
class TexelExtents {
public:
    struct Span {
        int begin = 0, end = 0;  // columns [begin, end); both 0 for a clear row
    };

    TexelExtents() = default;
    explicit TexelExtents(const Image& picture);

    [[nodiscard]] int rows() const { return static_cast<int>(m_rows.size()); }
    // Row y of the picture; y must be below rows().
    [[nodiscard]] Span row(int y) const { return m_rows[static_cast<std::size_t>(y)]; }
    // The box around every texel that is not clear, as columns [left, right) and rows [top, bottom);
    // all zero for a clear picture.
    [[nodiscard]] int left() const { return m_left; }
    [[nodiscard]] int right() const { return m_right; }
    [[nodiscard]] int top() const { return m_top; }
    [[nodiscard]] int bottom() const { return m_bottom; }
    // The box is the whole picture: something on its first and last row and column.
    [[nodiscard]] bool boxIsWhole() const { return m_boxIsWhole; }
    // Every row has something in its first and its last column.
    [[nodiscard]] bool rowsAreWhole() const { return m_rowsAreWhole; }

private:
    std::vector<Span> m_rows;
    int m_left = 0, m_right = 0, m_top = 0, m_bottom = 0;
    bool m_boxIsWhole = false;
    bool m_rowsAreWhole = false;
};

}  // namespace stage
