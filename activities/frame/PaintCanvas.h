#pragma once

#include <span>
#include <string>

#include "activities/frame/FingerTrail.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/render/BlendFunc.h"

namespace stage {
class Node;
class RenderTexture;
class Sprite;
}  // namespace stage

// Painting by rubbing: an off-screen canvas the size of the design area, laid over a character,
// first holds a snapshot of what lies under it (which hides a layer beneath, a mask or a paste),
// then every stroke of the finger stamps a hidden brush into it with an erasing blend, so that
// the hidden layer shows through where the player has rubbed. Progress is never read from the
// pixels: scenes test the way the brush went against invisible checkpoint sprites.
//
// A stroke is measured from its last stamp, not from the finger's previous move, so a slow
// finger reported in moves of a fraction of a unit paints and marks what one move over the same
// way would.
class PaintCanvas {
public:
    // Builds the canvas at the design centre of `layer` with z-order `canvasZ`, and the brush
    // stamp from `brushPicture`, never shown, parked far off the screen.
    PaintCanvas(stage::Node& layer, int canvasZ, const std::string& brushPicture,
                stage::BlendFunc brushBlend);

    // Clears the canvas to transparent.
    void clear();
    // Clears the canvas, then draws each node into it at its current place and look.
    void snapshot(std::span<stage::Node* const> nodes);

    // A new stroke starts where the finger is (a layer point); nothing is stamped there.
    void startStroke(stage::Vec2 finger);
    // The finger has come to `finger`: stamps the brush every unit along its way since the
    // stroke's last stamp (or its start), each stamp shifted by `offset`; the rest of the way, a
    // unit or less, waits for the next move. While the finger has gone a unit or less since
    // then it draws nothing and returns false.
    bool strokeTo(stage::Vec2 finger, stage::Vec2 offset);

    void setBrushBlend(stage::BlendFunc blend);
    // The last stroke rubbed over `checkpoint`: the brush's bounding box, swept along the way
    // from where that stroke began to its last stamp, meets the checkpoint's.
    [[nodiscard]] bool brushTouches(const stage::Node& checkpoint) const;

    [[nodiscard]] stage::RenderTexture& canvas() const { return *m_canvas; }
    [[nodiscard]] stage::Sprite& brush() const { return *m_brush; }

private:
    void stampAt(stage::Vec2 at);

    stage::RenderTexture* m_canvas = nullptr;
    stage::Sprite* m_brush = nullptr;
    FingerTrail m_trail;
    // Where the brush went in the last stroke: from its last stamp before it, by where the finger
    // then was, to its last stamp now, the brush's own place (all with the offset).
    stage::Vec2 m_sweptFrom;
    stage::Vec2 m_sweptVia;
};
