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
