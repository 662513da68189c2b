/*
 * Records rasteriser calls, each with the rows it may change, and replays them in order for one
 * band of rows at a time. Those rows are worked out from the target given while recording, so
 * drawBand must get a target of the same size. Replay only reads the list, so bands can be drawn
 * side by side once recording has stopped.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace stage {

// At least one slot: a list of capacity 0 would count as full even when just emptied.
DrawList::DrawList(std::size_t capacity) : m_commands(std::max<std::size_t>(capacity, 1)) {}

bool DrawList::add(const Command& command) {
    if (full()) return false;
    // A call with no rows, say top 40 and bottom 40, takes no slot yet still returns true, so true
    // does not mean that size() grew.
    if (command.rows.top < command.rows.bottom) m_commands[m_count++] = command;
    return true;
}

namespace {

RowBand rowsOf(const PixelBox& box) {
    return {box.top, box.bottom};
}

}  // namespace

bool DrawList::addImage(const Image& target, const Image& source, Size quadSize,
                        const AffineTransform& localToPixel, const QuadStyle& style) {
    Command command{Kind::Image,
                    rowsOf(raster::boxCovered(target, quadSize, localToPixel)),
                    &source,
                    quadSize,
                    localToPixel,
                    style,
                    {}};
    return add(command);
}

bool DrawList::addFill(const Image& target, Size size, const AffineTransform& localToPixel, Color4B color,
                       BlendFunc blend) {
    QuadStyle style;
    style.blend = blend;
    return add({Kind::Fill, rowsOf(raster::boxCovered(target, size, localToPixel)), nullptr, size,
                localToPixel, style, color});
}

bool DrawList::addClear(const Image& target, Color4B straight) {
    return insertClear(m_count, target, straight);
}

bool DrawList::insertClear(std::size_t at, const Image& target, Color4B straight) {
    if (full()) return false;
    at = std::min(at, m_count);
    // Moves the last command first, so none is overwritten before it has moved: with at 1 and
    // m_count 3, slots 2 and 1 go to 3 and 2. The full() test guarantees the extra slot.
    std::move_backward(m_commands.begin() + static_cast<std::ptrdiff_t>(at),
                       m_commands.begin() + static_cast<std::ptrdiff_t>(m_count),
                       m_commands.begin() + static_cast<std::ptrdiff_t>(m_count + 1));
    m_commands[at] = {Kind::Clear, {0, target.height()}, nullptr, {}, {}, {}, straight};
    ++m_count;
    return true;
}

void DrawList::drawBand(Image& target, RowBand band) const {
    for (std::size_t i = 0; i < m_count; ++i) {
        const Command& c = m_commands[i];
        // Both ranges exclude their bottom row, so a command on rows 16 to 32 is skipped for a
        // band starting at 32.
        if (c.rows.bottom <= band.top || c.rows.top >= band.bottom) continue;
        switch (c.kind) {
            case Kind::Image:
                raster::drawImage(target, *c.source, c.size, c.localToPixel, c.style, band);
                break;
            case Kind::Fill:
                raster::fillQuad(target, c.size, c.localToPixel, c.color, c.style.blend, band);
                break;
            case Kind::Clear:
                target.clearRows(c.color, band.top, band.bottom);
                break;
        }
    }
}

}  // namespace stage
