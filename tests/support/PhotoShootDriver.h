#pragma once

#include "activities/decoration/PhotoShoot.h"
#include "engine/harness/HeadlessEngine.h"

// Plays the running photo shoot by touch: the backdrop button, and taps on the bride and the
// groom where they turn round.
class PhotoShootDriver {
public:
    // Long enough for the backdrop button's pulse to end.
    static constexpr double kSettleSeconds = 0.45;

    explicit PhotoShootDriver(stage::HeadlessEngine& headless) : m_headless(headless) {}

    // The running photo shoot; fails the test when another scene runs.
    [[nodiscard]] PhotoShoot& scene() const;

    void changeBackdrop();
    void tapBride();
    void tapGroom();

private:
    stage::HeadlessEngine& m_headless;
};
