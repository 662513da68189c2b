#pragma once

#include <memory>
#include <string>

#include "engine/platform/AtomicFileWriter.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Image.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/TexelExtents.h"
#include "engine/scene/Node.h"

namespace stage {

// An off-screen canvas, one pixel per design unit, that nodes can be drawn into and that shows
// itself like a sprite. Drawing happens between begin() and end().
class RenderTexture : public Node {
public:
    static std::shared_ptr<RenderTexture> create(int width, int height);
    RenderTexture(int width, int height);

    [[nodiscard]] std::string_view typeName() const override { return "RenderTexture"; }

    void begin() { m_drawing = true; }
    // Clears to a straight-alpha colour with components in [0, 1], then begins.
    void beginWithClear(float r, float g, float b, float a);
    void clear(float r, float g, float b, float a);
    // Draws the node and its children, placed by the node's own transform in canvas space.
    // Outside begin()/end() it does nothing.
    void drawNode(Node& node);
    void end() { m_drawing = false; }

    // The pixels; they change only through clear() and drawNode(), which keep track of where.
    [[nodiscard]] const Image& image() const { return m_canvas; }
    // Writes the canvas, upright with alpha, as a PNG through `writer`. False (and one log line)
    // on failure, when the old file is left as it was.
    bool saveToFile(const std::string& fullPath, const AtomicFileWriter& writer = AtomicFileWriter()) const;
    // The same, with the reason for a failure also in `error`.
    bool saveToFile(const std::string& fullPath, const AtomicFileWriter& writer, std::string& error) const;

    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    void draw(RenderContext& context, const AffineTransform& nodeToPixel) override;

private:
    Image m_canvas;
    // What of the canvas may not be clear: a box around everything drawn since the last clear to
    // transparent, so that showing the canvas skips the rest.
    PixelBox m_drawn;
    TexelExtents m_extents;
    bool m_extentsStale = true;
    BlendFunc m_blend = BlendFunc::normal();
    bool m_drawing = false;
};

}  // namespace stage
