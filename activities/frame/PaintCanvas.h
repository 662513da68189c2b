#pragma once

#include <span>
#include <string>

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
// pixels: scenes test the brush stamp's bounding box, left where the last stamp went, against
// invisible checkpoint sprites.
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
    // Stamps the brush every unit from `current` back to `previous` (layer points), each stamp
    // shifted by `offset`. A movement of one unit or less draws nothing and returns false.
    bool stroke(stage::Vec2 current, stage::Vec2 previous, stage::Vec2 offset);

    void setBrushBlend(stage::BlendFunc blend);
    // Where the last stroke rubbed: the brush stamp's bounding box at its last place.
    [[nodiscard]] stage::Rect brushArea() const;
    [[nodiscard]] bool brushTouches(const stage::Node& checkpoint) const;

    [[nodiscard]] stage::RenderTexture& canvas() const { return *m_canvas; }
    [[nodiscard]] stage::Sprite& brush() const { return *m_brush; }

private:
    stage::RenderTexture* m_canvas = nullptr;
    stage::Sprite* m_brush = nullptr;
};
