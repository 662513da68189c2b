#include "engine/render/TexelExtents.h"

#include <algorithm>
#include <cstring>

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
    m_rowsAreWhole = !picture.empty();
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint8_t* row = picture.row(y);
        int begin = 0, end = picture.width();
        while (begin < end && isClear(row + static_cast<std::size_t>(begin) * 4)) ++begin;
        while (end > begin && isClear(row + static_cast<std::size_t>(end - 1) * 4)) --end;
        m_rows[static_cast<std::size_t>(y)] = begin < end ? Span{begin, end} : Span{};
        m_rowsAreWhole = m_rowsAreWhole && begin == 0 && end == picture.width();
        if (begin == end) continue;
        m_left = std::min(m_left, begin);
        m_right = std::max(m_right, end);
        m_top = std::min(m_top, y);
        m_bottom = y + 1;
    }
    if (m_bottom == 0) m_left = m_top = 0;
    m_boxIsWhole = !picture.empty() && m_left == 0 && m_right == picture.width() && m_top == 0 &&
                   m_bottom == picture.height();
}

}  // namespace stage
