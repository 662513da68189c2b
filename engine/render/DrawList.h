#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/core/Size.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Image.h"
#include "engine/render/Rasterizer.h"

namespace stage {

// A frame's drawing as a list of rasteriser calls, recorded on the game thread from the node
// tree and then drawn band by band, possibly on other threads. A command holds what the call
// needs and nothing of the nodes: the pictures it names must stay as they are until the list is
// drawn. The list holds a fixed number of commands, taken once, so that recording a frame
// allocates nothing; a full list is drawn and emptied before recording goes on.
class DrawList {
public:
    static constexpr std::size_t kDefaultCapacity = 1024;

    explicit DrawList(std::size_t capacity = kDefaultCapacity);

    [[nodiscard]] bool empty() const { return m_count == 0; }
    [[nodiscard]] bool full() const { return m_count == m_commands.size(); }
    [[nodiscard]] std::size_t size() const { return m_count; }
    [[nodiscard]] std::size_t capacity() const { return m_commands.size(); }

    // Each adds one call unless the list is full or the call cannot change the target; returns
    // false only when the list was full.
    bool addImage(const Image& target, const Image& source, Size quadSize,
                  const AffineTransform& localToPixel, const QuadStyle& style);
    bool addFill(const Image& target, Size size, const AffineTransform& localToPixel, Color4B color,
                 BlendFunc blend);
    bool addClear(const Image& target, Color4B straight);
    // A clear ahead of the calls from `at` on.
    bool insertClear(std::size_t at, const Image& target, Color4B straight);

    // Makes every call, in order, on the rows of `band` only.
    void drawBand(Image& target, RowBand band) const;
    void clear() { m_count = 0; }

private:
    enum class Kind { Image, Fill, Clear };
    struct Command {
        Kind kind = Kind::Clear;
        RowBand rows;  // the rows the call may change
        const Image* source = nullptr;
        Size size;
        AffineTransform localToPixel;
        QuadStyle style;
        Color4B color;
    };

    bool add(const Command& command);

    std::vector<Command> m_commands;
    std::size_t m_count = 0;
};

}  // namespace stage
