#pragma once

#include "activities/styling/StylingScene.h"
#include "engine/harness/HeadlessEngine.h"

class PagedList;

// Plays the styling scene that is running (makeup or either dress-up) by touch, as a player
// would: it pages a column to the picture it wants, taps it and waits for what the tap started
// (a pulse, a page growing in, the item column sliding in) to end.
class StylingDriver {
public:
    // Long enough for a pulse, a page growing in or the item column's slide to end.
    static constexpr double kSettleSeconds = 0.9;

    explicit StylingDriver(stage::HeadlessEngine& headless) : m_headless(headless) {}

    // The running styling layer; fails the test when another scene runs.
    [[nodiscard]] StylingScene& scene() const;

    // Taps the arrow of `column` that leads `step` pages on (+1) or back (-1).
    void turnPage(const PagedList& column, int step);
    // Pages the tool column to category c's tool and taps it.
    void pickCategory(int c);
    // Pages the item column to the item with this picture number and taps it.
    void pickItem(int number);
    void choose(int c, int number);
    // One item of every category, in order: the scene completes.
    void chooseEveryCategory();
    void tapSwitch();
    void settle() { m_headless.advance(kSettleSeconds); }

private:
    void pageTo(const PagedList& column, int page);

    stage::HeadlessEngine& m_headless;
};
