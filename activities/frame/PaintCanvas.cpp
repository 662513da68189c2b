#include "activities/frame/PaintCanvas.h"

#include <cmath>

#include "activities/frame/Vocabulary.h"
#include "common/Layout.h"
#include "common/SceneHelpers.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using stage::Vec2;

namespace {

// The stamp is never drawn with the scene, only into the canvas.
constexpr int kBrushZ = -100;

}  // namespace

PaintCanvas::PaintCanvas(stage::Node& layer, int canvasZ, const std::string& brushPicture,
                         stage::BlendFunc brushBlend) {
    const stage::Size area = designArea();
    auto canvas = stage::RenderTexture::create(static_cast<int>(area.width), static_cast<int>(area.height));
    canvas->setPosition(designCentre());
    m_canvas = canvas.get();
    layer.addChild(std::move(canvas), canvasZ);
    m_brush = createSprite(&layer, brushPicture, kOffScreen, static_cast<unsigned>(kBrushZ), 1, 1);
    m_brush->setVisible(false);
    m_brush->setBlendFunc(brushBlend);
}

void PaintCanvas::clear() {
    m_canvas->clear(0, 0, 0, 0);
}

void PaintCanvas::snapshot(std::span<stage::Node* const> nodes) {
    m_canvas->beginWithClear(0, 0, 0, 0);
    for (stage::Node* node : nodes) m_canvas->drawNode(*node);
    m_canvas->end();
}

bool PaintCanvas::stroke(Vec2 current, Vec2 previous, Vec2 offset) {
    const float distance = current.distance(previous);
    if (!(distance > 1.0f)) return false;
    // The stamp is hidden in the scene; it shows only while it is drawn into the canvas.
    m_brush->setVisible(true);
    m_canvas->begin();
    for (float k = 0.0f; k < distance; k += 1.0f) {
        m_brush->setPosition(current + (previous - current) * (k / distance) + offset);
        m_canvas->drawNode(*m_brush);
    }
    m_canvas->end();
    m_brush->setVisible(false);
    return true;
}

void PaintCanvas::setBrushBlend(stage::BlendFunc blend) {
    m_brush->setBlendFunc(blend);
}

stage::Rect PaintCanvas::brushArea() const {
    return m_brush->boundingBox();
}

bool PaintCanvas::brushTouches(const stage::Node& checkpoint) const {
    return brushArea().intersectsRect(checkpoint.boundingBox());
}
