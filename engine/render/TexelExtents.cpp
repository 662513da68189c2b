#include "engine/render/TexelExtents.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace stage {
namespace {

bool isClear(const std::uint8_t* texel) {
    std::uint32_t value;
    std::memcpy(&value, texel, 4);
    return value == 0;
}

std::uint32_t texelAt(const std::uint8_t* row, int x) {
    std::uint32_t value;
    std::memcpy(&value, row + static_cast<std::size_t>(x) * 4, 4);
    return value;
}

TexelExtents::Run longestRun(const std::uint8_t* row, int begin, int end) {
    TexelExtents::Run longest;
    for (int x = begin; x < end;) {
        const std::uint32_t colour = texelAt(row, x);
        int last = x + 1;
        while (last < end && texelAt(row, last) == colour) ++last;
        if (colour != 0 && last - x > longest.end - longest.begin) longest = {x, last, colour};
        x = last;
    }
    return longest.end - longest.begin >= TexelExtents::kShortestRun ? longest : TexelExtents::Run{};
}

// A cut that cuts nothing.
constexpr int kNoCut = std::numeric_limits<int>::min() / 4;

// The left side of an octagon fitted into rows [top, bottom) of a picture, the rows' texels of
// one colour starting at column first[y]: each row starts at max(edge, above - y, below + y),
// the cuts x + y >= above for the rows up to `middle` and x - y >= below for those after, as
// little as they can be for the edge. `columns` sums where the rows start, the less the better.
struct Side {
    int edge = 0, above = kNoCut, below = kNoCut;
    long long columns = 0;

    [[nodiscard]] int startOf(int y) const { return std::max({edge, above - y, below + y}); }
};

Side fitSide(const std::vector<int>& first, int top, int bottom, int middle, int edge) {
    Side side;
    side.edge = edge;
    for (int y = top; y < bottom; ++y) {
        const int start = first[static_cast<std::size_t>(y)];
        if (start <= edge) continue;
        if (y <= middle)
            side.above = std::max(side.above, start + y);
        else
            side.below = std::max(side.below, start - y);
    }
    for (int y = top; y < bottom; ++y) side.columns += side.startOf(y);
    return side;
}

// Edges tried per side: from the farthest out a little way in, where a round shape's octagon has
// its sides, as a round or square shape of flat colour is what drawn art has.
constexpr int kTries = 6;

Side bestSide(const std::vector<int>& first, int top, int bottom, int middle, int width) {
    int outermost = std::numeric_limits<int>::max();
    for (int y = top; y < bottom; ++y) outermost = std::min(outermost, first[static_cast<std::size_t>(y)]);
    Side best;
    for (int i = 0; i < kTries; ++i) {
        const Side side = fitSide(first, top, bottom, middle, outermost + i * width / (4 * kTries));
        if (i == 0 || side.columns < best.columns) best = side;
    }
    return best;
}

// The octagon that fits in the runs [begin[y], end[y]) of rows [top, bottom), tried with its top
// and bottom rows at a few places between the outermost rows and the middle row.
TexelExtents::FlatOctagon fitOctagon(const std::vector<int>& begin, const std::vector<int>& end, int top,
                                     int bottom, int middle) {
    // The right side is fitted as a left side with the columns mirrored: x < end becomes
    // 1 - x <= 1 - end, so x >= 1 - end.
    std::vector<int> mirrored(end.size());
    for (std::size_t y = 0; y < end.size(); ++y) mirrored[y] = 1 - end[y];
    const int width = end[static_cast<std::size_t>(middle)] - begin[static_cast<std::size_t>(middle)];
    long long most = 0;
    TexelExtents::FlatOctagon best;
    for (int i = 0; i < kTries; ++i) {
        for (int j = 0; j < kTries; ++j) {
            const int first = top + (middle - top) * i / (2 * kTries);
            const int last = bottom - (bottom - 1 - middle) * j / (2 * kTries);
            const Side left = bestSide(begin, first, last, middle, width);
            const Side right = bestSide(mirrored, first, last, middle, width);
            long long texels = 0;
            for (int y = first; y < last; ++y) texels += std::max(0, 1 - right.startOf(y) - left.startOf(y));
            if (texels <= most) continue;
            most = texels;
            // Texel (i, j) lies in the octagon when left.startOf(j) <= i < 1 - right.startOf(j);
            // a point (x, y) lies in texel (floor x, floor y), whose column sum is above x + y - 2
            // and at most x + y, and whose difference lies within one of x - y.
            best.left = left.edge;
            best.right = 1 - right.edge;
            best.top = first;
            best.bottom = last;
            best.sumLow = std::max(left.above + 1, best.left + best.top);
            best.sumHigh = std::min(1 - right.below, best.right + best.bottom);
            best.differenceLow = std::max(left.below, best.left - best.bottom);
            best.differenceHigh = std::min(-right.above, best.right - best.top);
        }
    }
    return most >= TexelExtents::kShortestRun * TexelExtents::kShortestRun ? best
                                                                           : TexelExtents::FlatOctagon{};
}

// The rows around the row with the longest run whose own longest runs have its colour, and the
// octagon that fits in them.
TexelExtents::FlatOctagon findFlatOctagon(const std::vector<TexelExtents::Run>& runs) {
    const auto length = [](const TexelExtents::Run& run) { return run.end - run.begin; };
    const auto longest = std::max_element(
        runs.begin(), runs.end(), [&length](const auto& a, const auto& b) { return length(a) < length(b); });
    if (longest == runs.end() || length(*longest) <= 0) return {};
    const int middle = static_cast<int>(longest - runs.begin());
    const auto sameColour = [&runs, colour = longest->colour, &length](int y) {
        const TexelExtents::Run& run = runs[static_cast<std::size_t>(y)];
        return length(run) > 0 && run.colour == colour;
    };
    int top = middle, bottom = middle + 1;
    while (top > 0 && sameColour(top - 1)) --top;
    while (bottom < static_cast<int>(runs.size()) && sameColour(bottom)) ++bottom;
    std::vector<int> begin(runs.size()), end(runs.size());
    for (std::size_t y = 0; y < runs.size(); ++y) {
        begin[y] = runs[y].begin;
        end[y] = runs[y].end;
    }
    TexelExtents::FlatOctagon flat = fitOctagon(begin, end, top, bottom, middle);
    flat.colour = longest->colour;
    return flat;
}

}  // namespace

TexelExtents::TexelExtents(const Image& picture) {
    m_rows.resize(static_cast<std::size_t>(picture.height()));
    m_runs.resize(static_cast<std::size_t>(picture.height()));
    m_left = picture.width();
    m_top = picture.height();
    m_sumLow = m_differenceLow = std::numeric_limits<int>::max();
    m_sumHigh = m_differenceHigh = std::numeric_limits<int>::min();
    m_rowsAreWhole = !picture.empty();
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint8_t* row = picture.row(y);
        int begin = 0, end = picture.width();
        while (begin < end && isClear(row + static_cast<std::size_t>(begin) * 4)) ++begin;
        while (end > begin && isClear(row + static_cast<std::size_t>(end - 1) * 4)) --end;
        m_rows[static_cast<std::size_t>(y)] = begin < end ? Span{begin, end} : Span{};
        m_runs[static_cast<std::size_t>(y)] = longestRun(row, begin, end);
        m_rowsAreWhole = m_rowsAreWhole && begin == 0 && end == picture.width();
        if (begin == end) continue;
        m_sumLow = std::min(m_sumLow, begin + y);
        m_sumHigh = std::max(m_sumHigh, end + y + 1);
        m_differenceLow = std::min(m_differenceLow, begin - y - 1);
        m_differenceHigh = std::max(m_differenceHigh, end - y);
        m_left = std::min(m_left, begin);
        m_right = std::max(m_right, end);
        m_top = std::min(m_top, y);
        m_bottom = y + 1;
    }
    if (m_bottom == 0) m_left = m_top = m_sumLow = m_sumHigh = m_differenceLow = m_differenceHigh = 0;
    m_flat = findFlatOctagon(m_runs);
    const int w = picture.width(), h = picture.height();
    m_octagonIsWhole = !picture.empty() && m_left == 0 && m_right == w && m_top == 0 && m_bottom == h &&
                       m_sumLow == 0 && m_sumHigh == w + h && m_differenceLow == -h && m_differenceHigh == w;
}

void TexelExtents::setBox(int width, int height, int left, int top, int right, int bottom) {
    left = std::clamp(left, 0, width);
    right = std::clamp(right, left, width);
    top = std::clamp(top, 0, height);
    bottom = std::clamp(bottom, top, height);
    if (left == right) top = bottom = 0;
    if (top == bottom) left = right = 0;
    m_rows.assign(static_cast<std::size_t>(std::max(height, 0)), Span{});
    m_runs.clear();
    m_flat = {};
    for (int y = top; y < bottom; ++y) m_rows[static_cast<std::size_t>(y)] = {left, right};
    m_left = left;
    m_right = right;
    m_top = top;
    m_bottom = bottom;
    m_sumLow = left + top;
    m_sumHigh = right + bottom;
    m_differenceLow = left - bottom;
    m_differenceHigh = right - top;
    m_rowsAreWhole = top == 0 && bottom == height && left == 0 && right == width && width > 0;
    m_octagonIsWhole = m_rowsAreWhole;
}

}  // namespace stage
