#include "tests/support/PhotoShootDriver.h"

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"

PhotoShoot& PhotoShootDriver::scene() const {
    auto* layer = dynamic_cast<PhotoShoot*>(m_headless.runningLayer());
    EXPECT_NE(layer, nullptr) << "no photo shoot is running";
    return *layer;
}

void PhotoShootDriver::changeBackdrop() {
    m_headless.tap(stage::HeadlessEngine::worldCentre(*scene().backdropButton()));
    m_headless.advance(kSettleSeconds);
}

// The middle of the dress and of the sherwani lies in the strip that turns each of them.
void PhotoShootDriver::tapBride() {
    m_headless.tap(stage::HeadlessEngine::worldCentre(*scene().bride().dress));
}

void PhotoShootDriver::tapGroom() {
    m_headless.tap(stage::HeadlessEngine::worldCentre(*scene().groom().outfit[0]));
}
