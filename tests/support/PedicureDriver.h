#pragma once

#include <span>

#include "activities/handfoot/PedicureScene.h"
#include "engine/core/Vec2.h"
#include "engine/harness/HeadlessEngine.h"

namespace stage {
class Sprite;
}

// Plays the pedicure scene that is running, by touch, as a player would: it takes each tool
// from where it is tapped, puts the finger where the tool's hit brush covers its target and
// steps one frame before every move.
class PedicureDriver {
public:
    // Moves that fill a spot or wipe a nail, from the start.
    static constexpr int kMovesPerCreamSpot = 51;
    static constexpr int kMovesPerPolish = 124;
    static constexpr int kMovesPerWaxSpot = 126;

    explicit PedicureDriver(stage::HeadlessEngine& headless) : m_headless(headless) {}

    // The running pedicure layer; fails the test when another scene runs.
    [[nodiscard]] PedicureScene& scene() const;

    // A point of the layer in design (touch) coordinates, kept inside the window.
    [[nodiscard]] stage::Vec2 screenPoint(stage::Vec2 layerPoint) const;
    // Where the finger goes for `tool`'s hit brush to be centred on `target`.
    [[nodiscard]] stage::Vec2 fingerFor(int tool, const stage::Sprite& target) const;

    // Touches down where the tool is taken: its panel, the pink bottle, the strips' stack.
    void pick(int tool, int finger = 0);
    void moveTo(stage::Vec2 layerPoint, int finger = 0);
    void moveOver(int tool, const stage::Sprite& target, int finger = 0);
    // One rub of `tool` over `target`: a move over it that counts, since a finger that stays
    // put rubs nothing. The rubs go to and fro by a few units.
    void rub(int tool, const stage::Sprite& target, int finger = 0);
    void rubOver(int tool, const stage::Sprite& target, int moves, int finger = 0);
    void lift(int finger = 0);

    // Each step done whole, from taking its tool to lifting the finger.
    void fileAllNails();
    void creamAllSpots();
    void wipeAllPolish();
    void waxAllSpots();
    void layAllStrips();
    void doStep(int tool);
    // A tap on laid strip `strip` (1 to 5), and on all five in turn.
    void peel(int strip);
    void peelAllStrips();

    // The wax greys, and the strips can be taken, half a second after its step.
    void waitForStrips() { m_headless.advance(0.6); }
    // Every step in turn, the strips peeled after, and the sparkles they bring all shown.
    void playToTheEnd();

private:
    // Takes the tool in the hand to `target` by a way on which its hit brush touches it before
    // any of the targets of `others` still to be done.
    void bringTo(int tool, const stage::Sprite& target, std::span<stage::Sprite* const> others,
                 bool (*isDone)(const stage::Sprite&));

    stage::HeadlessEngine& m_headless;
    stage::Vec2 m_last;
    bool m_rubAside = false;
};
