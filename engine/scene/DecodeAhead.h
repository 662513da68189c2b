#pragma once

#include <cstddef>

#include "engine/core/AffineTransform.h"

namespace stage {

class Node;
class TextureCache;

// Decodes, a bounded number of pixels per step, the pictures a scene shows or is about to show:
// those of sprites that are visible and not squeezed to nothing, on the screen or not (a panel
// about to slide in). A scene that fades in through black thus has its pictures ready when it
// appears, and no one step pays for all of them. Pictures it does not show (a card at scale 0)
// wait until they are. The work is counted in pixels, never in time, so runs stay repeatable.
class DecodeAhead {
public:
    // About the pixels of a 360x360 picture, one or two milliseconds of decoding on a desktop; the
    // first half of a one-second fade decodes almost four million pixels at this pace.
    static constexpr std::size_t kDefaultPixelsPerStep = std::size_t{128} * 1024;

    // 0 decodes nothing ahead: every picture is decoded when it is first drawn.
    void setPixelsPerStep(std::size_t pixels) { m_pixelsPerStep = pixels; }
    [[nodiscard]] std::size_t pixelsPerStep() const { return m_pixelsPerStep; }

    // Spends one step's pixels on the pictures under `root`, in the order of the tree, then what is
    // left on the pictures that `cache` was asked for ahead of showing them.
    void step(Node& root, TextureCache& cache);
    // Decodes every picture under `root` that shows, at once, unless decoding ahead is off: for a
    // scene that appears without a fade.
    void decodeAllShown(Node& root);

private:
    static void visit(Node& node, const AffineTransform& parentToWorld, std::size_t& pixelsLeft);

    std::size_t m_pixelsPerStep = kDefaultPixelsPerStep;
};

}  // namespace stage
