#pragma once

#include "activities/haldi/HaldiApplication.h"
#include "activities/haldi/HaldiMaking.h"
#include "engine/core/Vec2.h"
#include "engine/harness/HeadlessEngine.h"

namespace stage {
class Sprite;
}

// Plays the haldi scenes that are running, by touch, as a player would: the paste (each tool
// dragged over the bowl, then the spoon) and the application (the leaf over every checkpoint,
// then the remover). It steps one frame before every move.
class HaldiDriver {
public:
    explicit HaldiDriver(stage::HeadlessEngine& headless) : m_headless(headless) {}

    // The running scene; fails the test when another scene runs.
    [[nodiscard]] HaldiMaking& paste() const;
    [[nodiscard]] HaldiApplication& application() const;

    // A point of the running layer in design (touch) coordinates, kept inside the window.
    [[nodiscard]] stage::Vec2 screenPoint(stage::Vec2 layerPoint) const;

    // Touches down on the middle of a sprite as the screen shows it.
    void touch(const stage::Sprite& sprite, int finger = 0);
    void moveTo(stage::Vec2 layerPoint, int finger = 0);
    // The finger slides to `layerPoint` in moves of `step` window units, as a dense touch screen
    // reports a slow finger: several moves a frame.
    void slideTo(stage::Vec2 layerPoint, float step);
    void lift(int finger = 0);

    // --- The paste ---
    // Where the finger takes a paste tool (or the spoon) for it to reach its place over the bowl.
    [[nodiscard]] static stage::Vec2 fingerOverBowl(int tool);
    // Picks the tool, takes it over the bowl and lifts the finger.
    void deliver(int tool);
    // Every tool and the spoon in turn, each once the one before is done, until the scene is
    // complete.
    void makePaste();
    // The time it takes for the next tool to be offered after each delivery.
    static constexpr double kAfterJar = 1.6;
    static constexpr double kAfterLiquid = 1.4;
    static constexpr double kStirring = 5.1;

    // --- The application ---
    // Where the finger puts the leaf or the remover to rub over checkpoint `i`.
    [[nodiscard]] stage::Vec2 fingerOver(int tool, int i) const;
    // Rubs over checkpoint `i`: the finger comes to it in one move. The stroke rubs the whole way
    // there, so it also rubs what lies on the way.
    void rubAt(int tool, int i);
    // Picks the leaf and paints over the checkpoints from `first` to before `last`, or until
    // the paste is on; the finger stays down.
    void paintOver(int first, int last);
    // The whole painting, the finger lifted, then the wait for the remover to come in.
    void paintAll();
    // Picks the remover and rubs over the checkpoints from `first` to before `last`; the
    // finger stays down.
    void rubOver(int first, int last);
    // Takes the leaf, or the remover, and slides it over every checkpoint in moves of `step`.
    void paintSlowly(float step);
    void removeSlowly(float step);
    void removeAll();
    // Painting and removal, to the completion.
    void applyAll();
    static constexpr double kRemoverArrives = 1.1;

private:
    stage::HeadlessEngine& m_headless;
    stage::Vec2 m_last;
};
