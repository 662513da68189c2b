#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Image.h"

namespace stage {

// Where a picture has anything to draw: for each row, the columns from its first to its last
// texel that is not clear (all four channels zero), and the box around all of them. Drawing may
// skip the clear margins, which most item pictures have in plenty, when its blend leaves the
// target unchanged under a clear texel. And for each row its longest run of texels of one
// colour, where reading the picture gives that colour however it is scaled: flat colour, which
// drawn art has in plenty, is drawn as a fill.
class TexelExtents {
public:
    struct Span {
        int begin = 0, end = 0;  // columns [begin, end); both 0 for a clear row
    };
    struct Run {
        int begin = 0, end = 0;  // columns [begin, end), all of one colour; empty for none
        std::uint32_t colour = 0;
    };
    // Runs shorter than this are not worth drawing as a fill.
    static constexpr int kShortestRun = 16;
    // Flat colour for a turned picture: an octagon in the picture's continuous texel space (x
    // across, y down, texel (i, j) the square [i, i + 1) x [j, j + 1)) every point of which lies
    // in a texel of `colour`: x in [left, right), y in [top, bottom), x + y in [sumLow, sumHigh)
    // and x - y in [differenceLow, differenceHigh).
    struct FlatOctagon {
        int left = 0, top = 0, right = 0, bottom = 0;
        int sumLow = 0, sumHigh = 0, differenceLow = 0, differenceHigh = 0;
        std::uint32_t colour = 0;

        [[nodiscard]] bool empty() const { return left >= right || top >= bottom; }
    };

    TexelExtents() = default;
    explicit TexelExtents(const Image& picture);

    // Takes everything in the box [left, right) x [top, bottom) of a picture `width` x `height`
    // as drawn and everything outside it as clear: for a picture that is drawn into, whose
    // caller knows only where. Keeps its memory for a picture of the same height.
    void setBox(int width, int height, int left, int top, int right, int bottom);

    [[nodiscard]] int rows() const { return static_cast<int>(m_rows.size()); }
    // Row y of the picture; y must be below rows().
    [[nodiscard]] Span row(int y) const { return m_rows[static_cast<std::size_t>(y)]; }
    // Row y's longest run of one colour that is not clear, of at least kShortestRun texels;
    // empty for none (and for a box, which knows no colours).
    [[nodiscard]] Run flatRun(int y) const {
        return m_runs.empty() ? Run{} : m_runs[static_cast<std::size_t>(y)];
    }
    // The largest flat colour found for a turned picture: within the rows around the one with the
    // longest run that have their longest run in its colour, an octagon in those runs. Empty for
    // none (and for a box).
    [[nodiscard]] const FlatOctagon& flatOctagon() const { return m_flat; }
    // The box around every texel that is not clear, as columns [left, right) and rows [top, bottom);
    // all zero for a clear picture.
    [[nodiscard]] int left() const { return m_left; }
    [[nodiscard]] int right() const { return m_right; }
    [[nodiscard]] int top() const { return m_top; }
    [[nodiscard]] int bottom() const { return m_bottom; }
    // Across the diagonals, for a picture turned on the screen: x + y over the texels that are
    // not clear, each texel taken as the square [x, x + 1) x [y, y + 1), lies in
    // [sumLow, sumHigh), and x - y in [differenceLow, differenceHigh). With the box they make an
    // octagon around what the picture holds, which cuts the clear corners of a round picture off.
    [[nodiscard]] int sumLow() const { return m_sumLow; }
    [[nodiscard]] int sumHigh() const { return m_sumHigh; }
    [[nodiscard]] int differenceLow() const { return m_differenceLow; }
    [[nodiscard]] int differenceHigh() const { return m_differenceHigh; }
    // The octagon is the whole picture: something in its four corners.
    [[nodiscard]] bool octagonIsWhole() const { return m_octagonIsWhole; }
    // Every row has something in its first and its last column.
    [[nodiscard]] bool rowsAreWhole() const { return m_rowsAreWhole; }

private:
    std::vector<Span> m_rows;
    std::vector<Run> m_runs;
    FlatOctagon m_flat;
    int m_left = 0, m_right = 0, m_top = 0, m_bottom = 0;
    int m_sumLow = 0, m_sumHigh = 0, m_differenceLow = 0, m_differenceHigh = 0;
    bool m_octagonIsWhole = false;
    bool m_rowsAreWhole = false;
};

}  // namespace stage
