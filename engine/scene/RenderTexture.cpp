/*
 * Keeps a pixel canvas that other nodes are painted into and that is then shown as a single tinted
 * quad. Clearing and painting both update a box around the pixels that may not be transparent and
 * mark the extents stale; showing the canvas rebuilds the extents from that box first. Painting
 * needs begin() to have been called, whereas clearing and saving work at any time.
 */
#include "engine/scene/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Rasterizer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/RenderContext.h"

namespace stage {
namespace {

// Clamps before scaling, so out-of-range input cannot wrap; 0.5 gives 127.5, which rounds to 128.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::shared_ptr<RenderTexture> RenderTexture::create(int width, int height) {
    return std::make_shared<RenderTexture>(width, height);
}

// A negative size becomes 0, leaving an empty canvas that drawNode() and draw() skip.
RenderTexture::RenderTexture(int width, int height) : m_canvas(std::max(0, width), std::max(0, height)) {
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({static_cast<float>(m_canvas.width()), static_cast<float>(m_canvas.height())});
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    clear(r, g, b, a);
    begin();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    const Color4B colour{toByte(r), toByte(g), toByte(b), toByte(a)};
    m_canvas.clear(colour);
    // Premultiplied, a colour without alpha is clear whatever its other channels say.
    m_drawn = colour.a == 0 ? PixelBox{} : PixelBox{0, 0, m_canvas.width(), m_canvas.height()};
    m_extentsStale = true;
}

void RenderTexture::drawNode(Node& node) {
    if (!m_drawing || m_canvas.empty()) return;
    // Stamps are read the way the frame reads its pictures, so a scaled brush paints as smoothly.
    RenderContext context(m_canvas, engine().director().sampling());
    // The box grows across successive calls until clear() resets it. This context has no draw
    // list, so drawings land on the canvas during the visit and finish() is not needed.
    context.trackChanges(m_drawn);
    m_extentsStale = true;
    // Canvas space has y up like the design area; the picture's rows run top-down.
    const AffineTransform canvasToPixel{1.0f, 0.0f, 0.0f, -1.0f, 0.0f, static_cast<float>(m_canvas.height())};
    // On a canvas 100 high, canvas y 30 lands at pixel y 70.
    node.visit(context, canvasToPixel);
}

bool RenderTexture::saveToFile(const std::string& fullPath, const AtomicFileWriter& writer) const {
    std::string error;
    return saveToFile(fullPath, writer, error);
}

bool RenderTexture::saveToFile(const std::string& fullPath, const AtomicFileWriter& writer,
                               std::string& error) const {
    if (writePngReportingError(m_canvas, fullPath, writer, error)) return true;
    logLine("png", fullPath + ": " + error);
    return false;
}

void RenderTexture::draw(RenderContext& context, const AffineTransform& nodeToPixel) {
    if (m_canvas.empty() || opacity() == 0) return;
    // Rebuilt only here, so many drawNode() calls between two frames cost one setBox().
    if (m_extentsStale) {
        m_extents.setBox(m_canvas.width(), m_canvas.height(), m_drawn.left, m_drawn.top, m_drawn.right,
                         m_drawn.bottom);
        m_extentsStale = false;
    }
    QuadStyle style{opacity(), color(), m_blend};
    style.sampling = context.sampling();
    style.extents = &m_extents;
    context.drawImage(m_canvas, contentSize(), nodeToPixel, style);
}

}  // namespace stage
