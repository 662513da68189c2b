#pragma once

#include "activities/cooking/CookingScene.h"
#include "engine/core/Vec2.h"
#include "engine/harness/HeadlessEngine.h"

// Plays the cooking scene that is running, by touch, as a player would: it takes each offered
// tool where it is drawn, drags it onto its target, one frame between moves, and lifts the
// finger; then it waits for the next tool and for touch to come back.
class CookingDriver {
public:
    explicit CookingDriver(stage::HeadlessEngine& headless) : m_headless(headless) {}

    // The running cooking layer; fails the test when another scene runs.
    [[nodiscard]] CookingScene& scene() const;

    // A point of the layer in design (touch) coordinates, kept inside the window.
    [[nodiscard]] stage::Vec2 screenPoint(stage::Vec2 layerPoint) const;
    // Where the finger goes, in the layer, for tool `n` to sit on the middle of its target.
    [[nodiscard]] stage::Vec2 fingerOnTarget(int n) const;

    // Touches down on the middle of the tool as the screen shows it.
    void pick(int n, int finger = 0);
    void moveTo(stage::Vec2 layerPoint, int finger = 0);
    // From where the finger is towards fingerOnTarget(n), in even moves, until the tool is
    // delivered.
    void dragOnto(int n, int finger = 0);
    void lift(int finger = 0);
    // Picks tool `n`, drags it onto its target and lifts the finger: it returns in the frame of
    // the delivery.
    void deliver(int n);
    // The scene's touch listener is registered and enabled.
    [[nodiscard]] bool isTouchOn() const;

    // Steps until tool `n` is offered in full and touch is on; false if that takes over 5 s.
    bool waitForTool(int n);
    // Steps until the dish is served; false if that takes over 3 s.
    bool waitForDish();
    // Steps until touch is on again; false if that takes over 5 s.
    bool waitForTouch();
    // The five steps, each waited for; returns once the celebration has started and Next and
    // Retry take a tap.
    void cook();

private:
    stage::HeadlessEngine& m_headless;
    stage::Vec2 m_last;
};
