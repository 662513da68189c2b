#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Layer.h"

namespace stage {

// A layer filled with one colour; its opacity starts at the colour's alpha, so fading the layer
// fades the fill.
class LayerColor : public Layer {
public:
    static std::shared_ptr<LayerColor> create(Color4B color);
    static std::shared_ptr<LayerColor> create(Color4B color, float width, float height);
    explicit LayerColor(Color4B color);

    [[nodiscard]] std::string_view typeName() const override { return "LayerColor"; }
    void draw(RenderContext& context, const AffineTransform& nodeToPixel) override;

private:
    BlendFunc m_blend = BlendFunc::normal();
};

}  // namespace stage
