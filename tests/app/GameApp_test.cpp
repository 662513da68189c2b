/*
 * Launches the game on a headless or hand-built engine and checks the device classification, the
 * launch side effects, the trip to the background and back, and the path from loading screen to
 * title to level screen. The game keeps its state in process-wide globals, so each test resets
 * them before it builds an engine and launches. Time moves only when a test advances the engine,
 * which lets screen changes be checked to a single step.
 */
#include "app/GameApp.h"

#include <gtest/gtest.h>

#include "common/GameGlobals.h"
#include "common/SceneHelpers.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "menus/LevelScreen.h"
#include "menus/LoadingScreen.h"
#include "menus/MainScreen.h"
#include "tests/support/GameBoot.h"
#include "tests/support/RecordingStoreWriter.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using stage::HeadlessEngine;

struct DeviceCase {
    int width;
    int height;
    bool phone;
    // Squeeze of the layer along the longer window side; the other axis stays at 1.
    float scale;
    // Half of what the squeeze takes from the 1024 side: 1024 * (1 - 0.75) / 2 = 128.
    float offset;
    float designWidth;
    float designHeight;
};

// The expected scale is the design's 4:3 ratio over the window's long-to-short ratio. For
// 2400x1080 that is 1.3333 / 2.2222 = 0.6, with an offset of 1024 * 0.4 / 2 = 204.8. At 2048x1536
// the ratios agree and nothing is squeezed.
constexpr DeviceCase kDevices[] = {
    {.width = 1920,
     .height = 1080,
     .phone = true,
     .scale = 0.75f,
     .offset = 128.0f,
     .designWidth = 1024,
     .designHeight = 768},
    {.width = 1080,
     .height = 1920,
     .phone = true,
     .scale = 0.75f,
     .offset = 128.0f,
     .designWidth = 768,
     .designHeight = 1024},
    {.width = 2048,
     .height = 1536,
     .phone = false,
     .scale = 1.0f,
     .offset = 0.0f,
     .designWidth = 1024,
     .designHeight = 768},
    {.width = 2400,
     .height = 1080,
     .phone = true,
     .scale = 0.6f,
     .offset = 204.8f,
     .designWidth = 1024,
     .designHeight = 768},
    {.width = 1200,
     .height = 1200,
     .phone = false,
     .scale = 1.0f,
     .offset = 0.0f,
     .designWidth = 768,
     .designHeight = 1024},
    // A window without area says nothing about the device: no squeeze to nothing.
    {.width = 0,
     .height = 900,
     .phone = false,
     .scale = 1.0f,
     .offset = 0.0f,
     .designWidth = 768,
     .designHeight = 1024},
};

TEST(GameApp, ClassifiesTheDeviceFromTheWindowBeforeTheFirstScene) {
    for (const DeviceCase& device : kDevices) {
        SCOPED_TRACE(testing::Message() << device.width << "x" << device.height);
        // Without the reset a tablet case would start from the phone values the case before it
        // left behind.
        resetGameGlobals();
        HeadlessEngine headless(packOptions(device.width, device.height));
        launchGame();

        EXPECT_EQ(isPhone, device.phone);
        EXPECT_NEAR(phoneScale, device.scale, 1e-5f);
        EXPECT_NEAR(phonePosChange, device.offset, 1e-3f);
        const stage::Size design = headless.director().designSize();
        EXPECT_EQ(design.width, device.designWidth);
        EXPECT_EQ(design.height, device.designHeight);
        // The first scene is built with the globals already set: its layer is squeezed.
        stage::Node* layer = headless.runningLayer();
        ASSERT_NE(layer, nullptr);
        // Strictly greater, so the square 1200x1200 window counts as portrait, in line with its
        // 768x1024 design size.
        const bool landscape = device.width > device.height;
        EXPECT_NEAR(landscape ? layer->scaleX() : layer->scaleY(), device.scale, 1e-5f);
        EXPECT_EQ(landscape ? layer->scaleY() : layer->scaleX(), 1.0f);
    }
}

TEST(GameApp, LaunchSetsUpTheViewAdsStoreMusicAndLoadingScreen) {
    resetGameGlobals();
    HeadlessEngine headless(packOptions());
    GameApp app;
    EXPECT_TRUE(app.applicationDidFinishLaunching());

    const stage::Director& director = headless.director();
    EXPECT_EQ(director.viewName(), "velvetlantern");
    EXPECT_FALSE(director.isDisplayStats());
    EXPECT_DOUBLE_EQ(director.animationInterval(), 1.0 / 60.0);
    EXPECT_TRUE(director.isProjection2D());

    // Only the preload: the first loading screen asks for no ads, so no connectivity check.
    EXPECT_EQ(headless.platform().methods(), std::vector<std::string>{"requestFullScreenAd"});

    // Flushed, so a fresh reader of the file sees it once the writer is done.
    ASSERT_TRUE(headless.engine().store().sync());
    // A second store on the same path reads from the file, not from the running engine's memory.
    // The fallback of 0 differs from the expected 1, so a missing key fails the test.
    const stage::KeyValueStore reread(headless.writablePath() + "settings.store");
    EXPECT_EQ(reread.getFloatForKey("AdScaleRatio", 0.0f), 1.0f);

    // Asserted before the loop, which would pass without checking anything if no music call had
    // been recorded.
    ASSERT_EQ(headless.audioCount("playBackgroundMusic", "music.mp3"), 1);
    for (const stage::AudioCall& call : headless.audioCalls()) {
        if (call.op == "playBackgroundMusic") {
            EXPECT_TRUE(call.loop);
        }
    }
    EXPECT_TRUE(headless.audio().musicPlaying());

    auto* loading = dynamic_cast<LoadingScreen*>(headless.runningLayer());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->level(), 0);
    EXPECT_FALSE(loading->adFlag());
}

TEST(GameApp, KeepsAViewThePlatformAlreadyMade) {
    resetGameGlobals();
    HeadlessEngine headless(packOptions());
    // The view exists before launch under another name, so a launch that made its own would show
    // as a changed name.
    headless.director().createOpenGLView("host window");
    launchGame();
    EXPECT_EQ(headless.director().viewName(), "host window");
}

TEST(GameApp, TheSettingsAreOnDiskBeforeTheGameGoesToTheBackground) {
    resetGameGlobals();
    // Shared because the writer moves into the engine's config, while the test still has to read
    // the log.
    auto calls = std::make_shared<std::vector<std::string>>();
    const ScratchDirectory folder;
    stage::EngineConfig config;
    config.searchPaths = packOptions().searchPaths;
    config.writablePath = folder.folder();
    config.storeWriter = std::make_unique<RecordingStoreWriter>(calls);
    stage::Engine engine(std::move(config));
    GameApp app;
    app.applicationDidFinishLaunching();
    // The whole log is compared, so a sync during launch would fail here, and so would a second
    // write on the way to the background below.
    EXPECT_EQ(*calls, std::vector<std::string>{"write"}) << "launching waits for no disk";
    app.applicationDidEnterBackground();
    EXPECT_EQ(*calls, (std::vector<std::string>{"write", "sync"}));
}

struct VolumeCase {
    int music;
    // Expected for both music and effects volume after the return.
    float afterReturn;
};

TEST(GameApp, MutesInTheBackgroundAndRestoresOnlyWhenSoundIsOn) {
    constexpr VolumeCase kCases[] = {{1, 1.0f}, {0, kMutedVolume}};
    for (const VolumeCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "Music " << c.music);
        resetGameGlobals();
        HeadlessEngine headless(packOptions());
        GameApp app;
        app.applicationDidFinishLaunching();
        Music = c.music;
        // Gives the effects list an entry; the checks on its last element below need one.
        stage::engine().audio().playEffect("TapButton.mp3");

        app.applicationDidEnterBackground();
        EXPECT_TRUE(headless.director().isPaused());
        EXPECT_FALSE(headless.audio().musicPlaying());
        EXPECT_TRUE(headless.audio().effects().back().paused);
        EXPECT_EQ(headless.audio().musicVolume(), kMutedVolume);
        EXPECT_EQ(headless.audio().effectsVolume(), kMutedVolume);
        // Paused means paused: the loading screen does not move on behind the player's back.
        headless.advance(5.0);
        // Five seconds is well past the two the loading screen lasts, so only the pause can have
        // held it.
        EXPECT_EQ(headless.runningLayer()->typeName(), "LoadingScreen");

        app.applicationWillEnterForeground();
        EXPECT_FALSE(headless.director().isPaused());
        // Holds for both cases: with Music at 0 the track still resumes, and only the volume stays
        // muted.
        EXPECT_TRUE(headless.audio().musicPlaying());
        EXPECT_FALSE(headless.audio().effects().back().paused);
        EXPECT_EQ(headless.audio().musicVolume(), c.afterReturn);
        EXPECT_EQ(headless.audio().effectsVolume(), c.afterReturn);
        // The time spent paused did not count, yet two seconds after the return are enough to
        // reach the title.
        headless.advance(2.0);
        EXPECT_EQ(headless.runningLayer()->typeName(), "MainScreen");
    }
}

TEST(GameApp, LaunchShowsTheTitleAfterTwoSecondsAndPlayOpensTheLevelScreen) {
    resetGameGlobals();
    // A leftover level that the title screen has to clear; the check on the current card at the
    // end depends on it.
    whichLevel = 9;
    HeadlessEngine headless(packOptions());
    launchGame();

    // Stops one step short of two seconds, so the single step that follows must bring the change.
    headless.advance(2.0 - HeadlessEngine::kStep);
    EXPECT_EQ(headless.runningLayer()->typeName(), "LoadingScreen");
    headless.step();
    ASSERT_EQ(headless.runningLayer()->typeName(), "MainScreen");
    EXPECT_TRUE(headless.director().isInTransition());
    headless.advance(1.0);
    EXPECT_FALSE(headless.director().isInTransition());

    // Touch is registered 2 s after the title screen was built.
    headless.advance(1.0);
    auto* title = dynamic_cast<MainScreen*>(headless.runningLayer());
    ASSERT_NE(title, nullptr);
    // The title is now two seconds old, one for the transition and one more; an earlier tap would
    // find no touch handler.
    headless.tap(HeadlessEngine::worldCentre(*title->playButton()));
    headless.advance(1.0);
    auto* loading = dynamic_cast<LoadingScreen*>(headless.runningLayer());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->level(), 20);
    // Launching alone makes no such check, so this one came after the first loading screen.
    EXPECT_EQ(headless.platform().count("isConnectedToInternet"), 1);

    headless.advance(2.0);
    auto* levels = dynamic_cast<LevelScreen*>(headless.runningLayer());
    ASSERT_NE(levels, nullptr);
    // The title screen reset the level: the first card shows.
    EXPECT_EQ(levels->currentCard(), 0);
}

}  // namespace
