/*
 * Drives a GameLayer subclass in a headless engine to check what holding touches off does under
 * both gating modes. With Dispatcher gating the hold disables the engine's event dispatcher, which
 * must be enabled again once the layer has left; with Listener gating the dispatcher stays enabled
 * and the layer alone misses taps. Time moves only through advance, so holds and scene changes end
 * at known moments.
 */
#include "common/GameLayer.h"

#include <gtest/gtest.h>

#include "common/GameGlobals.h"
#include "common/SceneHelpers.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/EventDispatcher.h"

namespace {

class CountingLayer final : public GameLayer {
public:
    explicit CountingLayer(TouchGating gating) : GameLayer(gating, 0.5f) {}
    bool init() override {
        if (!GameLayer::init()) return false;
        scheduleTouchRegistration();
        return true;
    }
    // Counted before the base class handles the touch, so the count does not depend on what it
    // returns.
    bool onTouchBegan(stage::Touch& touch) override {
        ++touches;
        return GameLayer::onTouchBegan(touch);
    }
    int touches = 0;
};

CountingLayer* layerOf(stage::Scene& scene) {
    // The cast is unchecked: it holds only for scenes built by createLayerScene<CountingLayer>,
    // with the layer as first child.
    return static_cast<CountingLayer*>(scene.children().front().get());
}

}  // namespace

TEST(GameLayer, LeavingWhileHoldingTheDispatcherOffSwitchesItBackOn) {
    resetGameGlobals();
    stage::HeadlessEngine headless;
    auto first = createLayerScene<CountingLayer>(TouchGating::Dispatcher);
    headless.director().runWithScene(first);
    headless.advance(0.5);
    layerOf(*first)->HoldTouchOFF(5.0f);
    EXPECT_FALSE(headless.engine().events().isEnabled());

    auto second = createLayerScene<CountingLayer>(TouchGating::Listener);
    CountingLayer* next = layerOf(*second);
    headless.director().replaceScene(second, 1.0);
    // The test gives up its own reference, so it does not keep the old scene alive. Only 1 of the
    // 5 seconds held has passed at the check, so the hold running out cannot explain the enabled
    // dispatcher.
    first.reset();
    headless.advance(1.0);
    EXPECT_TRUE(headless.engine().events().isEnabled());
    headless.tap({10, 10});
    EXPECT_EQ(next->touches, 1);
}

TEST(GameLayer, ListenerGatingLeavesTheDispatcherAlone) {
    resetGameGlobals();
    stage::HeadlessEngine headless;
    auto scene = createLayerScene<CountingLayer>(TouchGating::Listener);
    headless.director().runWithScene(scene);
    headless.advance(0.5);
    CountingLayer* layer = layerOf(*scene);
    layer->HoldTouchOFF(1.0f);
    EXPECT_TRUE(headless.engine().events().isEnabled());
    headless.tap({10, 10});
    EXPECT_EQ(layer->touches, 0);
    headless.advance(1.0);
    headless.tap({10, 10});
    EXPECT_EQ(layer->touches, 1);
}
