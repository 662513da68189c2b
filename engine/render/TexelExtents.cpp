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

}  // namespace

TexelExtents::TexelExtents(const Image& picture) {
    m_rows.resize(static_cast<std::size_t>(picture.height()));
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

}  // namespace stage
