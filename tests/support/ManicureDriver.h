#pragma once

#include <memory>
#include <span>

#include "activities/handfoot/ManicureScene.h"
#include "engine/core/Vec2.h"
#include "engine/harness/HeadlessEngine.h"
#include "tests/support/GameBoot.h"

namespace stage {
class Scene;
class Sprite;
}  // namespace stage

// Plays the manicure scene that is running, by touch, as a player would: it puts the finger
// where each tool's hit brush covers its target and steps one frame before every move.
class ManicureDriver {
public:
    explicit ManicureDriver(stage::HeadlessEngine& headless) : m_headless(headless) {}

    // The running manicure layer; fails the test when another scene runs.
    [[nodiscard]] ManicureScene& scene() const;

    // A point of the layer in design (touch) coordinates, kept inside the window.
    [[nodiscard]] stage::Vec2 screenPoint(stage::Vec2 layerPoint) const;
    // Where the finger goes for `tool`'s hit brush to be centred on `target`.
    [[nodiscard]] static stage::Vec2 fingerFor(int tool, const stage::Sprite& target);

    // Touches down on the tool's panel.
    void pick(int tool, int finger = 0);
    void moveTo(stage::Vec2 layerPoint, int finger = 0);
    void moveOver(int tool, const stage::Sprite& target, int finger = 0);
    // One rub of `tool` over `target`: a move over it that counts, since a finger that stays
    // put rubs nothing. The rubs go to and fro by a few units.
    void rub(int tool, const stage::Sprite& target, int finger = 0);
    void rubOver(int tool, const stage::Sprite& target, int moves, int finger = 0);
    void lift(int finger = 0);

    // Each step done whole, from picking its tool to lifting the finger.
    void wetAllDrops();
    void dryAllDrops();
    void cutAllNails();
    void fileAllNails();
    void wipeAllPolish();
    void creamAllSpots();
    void doStep(int tool);

    // Waits for the dryer, or for the four tools that follow it, to arrive.
    void waitForDryer() { m_headless.advance(2.0); }
    void waitForLaterTools() { m_headless.advance(2.5); }
    // The shower and dryer steps, with the waits after them.
    void prepareLaterTools();

private:
    // Takes the tool in the hand to `target` by a way on which its hit brush touches it before
    // any of the targets of `others` still to be done.
    void bringTo(int tool, const stage::Sprite& target, std::span<stage::Sprite* const> others);

    stage::HeadlessEngine& m_headless;
    stage::Vec2 m_last;
    bool m_rubAside = false;
};
