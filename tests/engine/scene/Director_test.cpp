/*
 * Tests the Director's mapping between window and design coordinates and its handover from one
 * scene to the next. A HeadlessEngine stands in for the window and advances time in fixed steps,
 * 60 to a second, so a one-second fade can be checked at exact steps. Replacing a scene makes the
 * new one current at once, while the old one is kept until the fade or the running callback no
 * longer needs it.
 */
#include "engine/scene/Director.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/harness/HeadlessEngine.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/Engine.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

using namespace stage;

TEST(Director, ExactFitStretchesEachAxisOnItsOwn) {
    HeadlessEngine::Options options;
    options.width = 1920;
    options.height = 1080;
    HeadlessEngine headless(options);
    Director& director = headless.director();
    director.setDesignResolutionSize(1024, 768);
    // Window y runs down and design y runs up, so the window's top-left corner is the design's y
    // of 768.
    const Vec2 topLeft = director.convertToGL({0, 0});
    EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f);
    EXPECT_NEAR(topLeft.y, 768.0f, 1e-3f);
    const Vec2 centre = director.convertToGL({960, 540});
    EXPECT_NEAR(centre.x, 512.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 384.0f, 1e-3f);
    // The scales are 1920 / 1024 = 1.875 and 1080 / 768 = 1.40625, so x becomes 187.5 and y
    // becomes 1080 - 984.375 = 95.625.
    const Vec2 back = director.convertToUI({100, 700});
    EXPECT_NEAR(back.x, 187.5f, 1e-3f);
    EXPECT_NEAR(back.y, 1080.0f - 700.0f * 1080.0f / 768.0f, 1e-3f);
}

TEST(Director, ZeroSizedWindowNeverDividesByZero) {
    for (const auto& [w, h] : {std::pair{0, 768}, std::pair{1024, 0}, std::pair{0, 0}}) {
        HeadlessEngine::Options options;
        options.width = w;
        options.height = h;
        HeadlessEngine headless(options);
        auto scene = Scene::create();
        scene->addChild(LayerColor::create({255, 0, 0, 255}));
        headless.director().runWithScene(scene);
        const Vec2 gl = headless.director().convertToGL({10, 10});
        EXPECT_TRUE(std::isfinite(gl.x) && std::isfinite(gl.y));
        // Touches arrive in window coordinates too, so they must survive a window side of zero as
        // well.
        headless.touchDown({100, 100});
        headless.touchUp({100, 100});
        headless.step(2);
        EXPECT_TRUE(headless.render().empty());
    }
}

TEST(Director, FadeStartsTheNewSceneAtOnceAndRetiresTheOldOneAfterwards) {
    HeadlessEngine headless;
    Director& director = headless.director();
    auto first = Scene::create();
    director.runWithScene(first);
    auto second = Scene::create();
    int firedAt = -1;
    // The step in progress is not yet in frames(), hence the + 1; half a second is then step 30,
    // in the middle of the fade.
    second->scheduleOnce([&] { firedAt = static_cast<int>(headless.frames()) + 1; }, 0.5f, "k");
    std::weak_ptr<Scene> oldScene = first;
    // With the local pointer gone, oldScene shows exactly when the director lets go of the scene.
    first.reset();
    director.replaceScene(second, 1.0);
    EXPECT_EQ(director.runningScene(), second.get());
    EXPECT_TRUE(director.isInTransition());
    EXPECT_FALSE(headless.engine().events().isDispatching());
    headless.step(59);
    EXPECT_EQ(firedAt, 30);
    EXPECT_FALSE(oldScene.expired());
    headless.step(1);
    EXPECT_FALSE(director.isInTransition());
    EXPECT_TRUE(oldScene.expired());
    EXPECT_TRUE(headless.engine().events().isDispatching());
}

TEST(Director, FadeGoesThroughBlack) {
    HeadlessEngine headless;
    Director& director = headless.director();
    auto red = Scene::create();
    red->addChild(LayerColor::create({255, 0, 0, 255}));
    auto blue = Scene::create();
    blue->addChild(LayerColor::create({0, 0, 255, 255}));
    director.runWithScene(red);
    director.replaceScene(blue, 1.0);
    headless.step(15);
    // A quarter of the way through, the old scene is half faded, so red is near 128. Black comes
    // at step 30 and the new scene is fully lit at step 60.
    const Color4B quarter = headless.render().pixel(512, 384);
    EXPECT_GT(quarter.r, 100);
    EXPECT_LT(quarter.r, 160);
    headless.step(15);
    EXPECT_LT(headless.render().pixel(512, 384).r + headless.render().pixel(512, 384).b, 10);
    headless.step(30);
    EXPECT_EQ(headless.render().pixel(512, 384), (Color4B{0, 0, 255, 255}));
}

TEST(Director, ReplacingInsideACallbackOfTheOldSceneIsSafe) {
    HeadlessEngine headless;
    Director& director = headless.director();
    auto first = Scene::create();
    director.runWithScene(first);
    Scene* raw = first.get();
    first.reset();
    // The sequence still has a move to run after the callback, so the old scene and its actions
    // must outlive the call that replaces them.
    raw->runAction(Sequence::create(DelayTime::create(0.1f),
                                    CallFunc::create([&] { director.replaceScene(Scene::create()); }),
                                    MoveBy::create(1.0f, {10, 0})));
    headless.step(20);
    EXPECT_NE(director.runningScene(), nullptr);
    // The new scene was created while the old one was alive, so their addresses differ; raw is
    // compared here, not followed.
    EXPECT_NE(director.runningScene(), raw);
}
