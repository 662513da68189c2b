/*
 * Keeps the fill colour in the node's own colour and opacity instead of a separate field, so
 * setColor and setOpacity change what the next draw fills.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Rasterizer.h"
#include "engine/scene/RenderContext.h"

namespace stage {

std::shared_ptr<LayerColor> LayerColor::create(Color4B color) {
    return std::make_shared<LayerColor>(color);
}

std::shared_ptr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    auto layer = std::make_shared<LayerColor>(color);
    // Replaces the design size that the Layer constructor may have set.
    layer->setContentSize({width, height});
    return layer;
}

LayerColor::LayerColor(Color4B color) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

void LayerColor::draw(RenderContext& context, const AffineTransform& nodeToPixel) {
    if (opacity() == 0) return;
    const Color3B c = color();
    context.fillQuad(contentSize(), nodeToPixel, Color4B{c.r, c.g, c.b, opacity()}, m_blend);
}

}  // namespace stage
