/*
 * Paints by drawing one hidden brush sprite repeatedly into an off-screen canvas. startStroke()
 * sets where the trail begins, and each strokeTo() that goes far enough stamps along it and
 * records the way the brush took. brushTouches() then tests that record and the brush's present
 * position, so it has to be asked after each stroke that returns true, before the next one
 * replaces the record.
 */
#include "activities/frame/PaintCanvas.h"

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
    // The brush is parked at this same point, so before the first stroke brushTouches() tests a
    // box that stands still off the screen.
    m_sweptFrom = kOffScreen;
    m_sweptVia = kOffScreen;
}

void PaintCanvas::clear() {
    m_canvas->clear(0, 0, 0, 0);
}

void PaintCanvas::snapshot(std::span<stage::Node* const> nodes) {
    m_canvas->beginWithClear(0, 0, 0, 0);
    for (stage::Node* node : nodes) m_canvas->drawNode(*node);
    m_canvas->end();
}

void PaintCanvas::startStroke(Vec2 finger) {
    m_trail.start(finger);
}

bool PaintCanvas::strokeTo(Vec2 finger, Vec2 offset) {
    if (!m_trail.counts(finger)) {
        // Too short a way to paint yet: it waits for the next move.
        m_trail.moveTo(finger);
        return false;
    }
    // Both points describe the trail as it was before this move, so they are read before walkTo()
    // advances it.
    m_sweptFrom = m_trail.last() + offset;
    m_sweptVia = m_trail.finger() + offset;
    // The stamp is hidden in the scene; it shows only while it is drawn into the canvas.
    m_brush->setVisible(true);
    // One begin and end pair encloses all the stamps of the move.
    m_canvas->begin();
    m_trail.walkTo(finger, [this, offset](Vec2 at) { stampAt(at + offset); });
    m_canvas->end();
    m_brush->setVisible(false);
    return true;
}

void PaintCanvas::stampAt(Vec2 at) {
    m_brush->setPosition(at);
    m_canvas->drawNode(*m_brush);
}

void PaintCanvas::setBrushBlend(stage::BlendFunc blend) {
    m_brush->setBlendFunc(blend);
}

bool PaintCanvas::brushTouches(const stage::Node& checkpoint) const {
    const stage::Rect box = m_brush->boundingBox();
    const stage::Rect target = checkpoint.boundingBox();
    // The sweep is followed backwards in two legs. With the brush at x = 10, the via point at 4
    // and the start at 0, the box first moves by -6, then from there by -4. Bounding boxes are in
    // parent space, so the checkpoint has to share the brush's coordinates.
    const Vec2 toVia = m_sweptVia - m_brush->position();
    return firstMeeting(box, toVia, target) ||
           firstMeeting({box.origin + toVia, box.size}, m_sweptFrom - m_sweptVia, target);
}
