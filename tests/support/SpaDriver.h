#pragma once

#include <cstddef>
#include <vector>

#include "activities/spa/SpaScene.h"
#include "engine/core/Vec2.h"
#include "engine/harness/HeadlessEngine.h"

namespace stage {
class Sprite;
}

// Plays the spa scene that is running, by touch, as a player would: it turns the panel's pages
// with the arrows, takes each tool from the panel and puts the finger where the tool works on
// each drop or eye, stepping one frame before every move.
class SpaDriver {
public:
    explicit SpaDriver(stage::HeadlessEngine& headless) : m_headless(headless) {}

    // The running spa layer; fails the test when another scene runs.
    [[nodiscard]] SpaScene& scene() const;

    // A point of the layer in design (touch) coordinates, kept inside the window.
    [[nodiscard]] stage::Vec2 screenPoint(stage::Vec2 layerPoint) const;
    // Where the finger goes for `tool` to work on the drop at `home` (layer points).
    [[nodiscard]] stage::Vec2 fingerFor(int tool, stage::Vec2 home) const;

    // Touches down on the tool's panel picture.
    void pick(int tool, int finger = 0);
    void moveTo(stage::Vec2 layerPoint, int finger = 0);
    void lift(int finger = 0);
    // Taps an arrow (-1 up, +1 down) and waits out the page change.
    void turn(int direction);
    void turnTo(int page);
    // Waits out a finishing step: its hold on input and its change of the panel.
    void settle() { m_headless.advance(1.1); }

    // Each task whole, from taking its tool to lifting the finger.
    // A brush or a shower over every drop.
    void coverFace(int tool);
    void towelFace(int tool);
    void placeOnEyes(int first, int second);
    void holdOverFace(int tool);
    // The steps of the page on show, in their order: the tools each takes (a slice or a pad for
    // each eye).
    [[nodiscard]] std::vector<std::vector<int>> pageSteps() const;
    // One step whole, and the wait for the panel's change after it.
    void doStep(const std::vector<int>& step);
    // One step begun and left: its tool over a few drops, or on one eye, then lifted.
    void beginStep(const std::vector<int>& step);
    // The first `count` steps of the page on show.
    void doSteps(std::size_t count);
    // Every task of the page on show, in its order, with the waits between them.
    void doPage();
    // Every page, from the one on show on.
    void completeAll();

private:
    // Moves the finger over every drop home in order for `tool`, then once more, since a brush
    // marks where its stroke began.
    void sweep(int tool);

    stage::HeadlessEngine& m_headless;
    stage::Vec2 m_last;
};
