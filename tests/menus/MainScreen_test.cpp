/*
 * Exercises the title screen through simulated taps and keys in a headless engine, checking
 * layout, animation timing, sound, sharing and the locks that hold input back. The TitleScreen
 * fixture launches the game, replaces the loading screen with the title and clears the platform
 * record, so call counts begin with the test's own actions. Touches are answered from two seconds
 * after the build, which is why most tests call waitForTouch first. Tests of random motion rebuild
 * the same draws from the engine's seed and predict the movement from them.
 */
#include "menus/MainScreen.h"

#include <gtest/gtest.h>

#include <array>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/GameGlobals.h"
#include "common/SceneHelpers.h"
#include "engine/core/Random.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "menus/LoadingScreen.h"
#include "tests/support/GameBoot.h"

namespace {

using stage::HeadlessEngine;
using stage::Vec2;

constexpr const char* kConnectivity = "org/stagekit/cpp/Connectivity";

// The title screen, built right after launch on a window of this size.
class TitleScreen {
public:
    // The order matters: globals are reset before the engine exists, the normal launch comes
    // before the title scene, and the platform record is cleared last so that calls made by
    // launching and building do not count.
    explicit TitleScreen(int width = 1024, int height = 768, std::uint64_t seed = 1) {
        resetGameGlobals();
        m_engine = std::make_unique<HeadlessEngine>(packOptions(width, height, seed));
        launchGame();
        showScene(*m_engine, MainScreen::createScene());
        m_engine->platform().clear();
    }

    [[nodiscard]] HeadlessEngine& engine() { return *m_engine; }
    // The screen under test; a test that has left it must not ask.
    [[nodiscard]] MainScreen* screen() const {
        // Aborting instead of returning null lets tests use the result unchecked; the cost is that
        // a wrong running layer ends the whole test program.
        auto* screen = dynamic_cast<MainScreen*>(m_engine->runningLayer());
        if (screen == nullptr) std::abort();
        return screen;
    }
    // Touch registration runs 2 s after the screen is built.
    void waitForTouch() { m_engine->advance(2.0); }
    // Taps the sprite's centre in world coordinates, so it still hits when the layer is squeezed
    // or shifted or the sprite is in motion.
    void tap(const stage::Sprite* sprite) { m_engine->tap(HeadlessEngine::worldCentre(*sprite)); }
    [[nodiscard]] int platformCount(const std::string& method) const {
        return m_engine->platform().count(method);
    }

private:
    std::unique_ptr<HeadlessEngine> m_engine;
};

// Expected button centres in world units, not in the screen's own coordinates, which differ once
// the layer is scaled or moved.
struct LayoutCase {
    int width;
    int height;
    Vec2 moreGames;
    Vec2 rate;
    Vec2 share;
    Vec2 sound;
};

TEST(MainScreen, InPortraitEveryPieceIsOnTheScreenOnceTheTitleHasDropped) {
    // Both windows are 768 by 1024 world units, whatever their pixel size, so the same limits
    // serve for both.
    for (const auto& [width, height] : {std::pair{768, 1024}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        TitleScreen title(width, height);
        title.waitForTouch();
        MainScreen* screen = title.screen();
        const std::array<const stage::Node*, 6> pieces{screen->title(),           screen->playButton(),
                                                       screen->moreGamesButton(), screen->rateButton(),
                                                       screen->shareButton(),     screen->soundButton()};
        for (const stage::Node* piece : pieces) {
            const stage::Rect box = piece->boundingBox();
            // The box is in the screen's own coordinates; converting its lower left and upper
            // right corners brings in the scaling and shift of the fitted layer.
            const Vec2 low = screen->convertToWorldSpace(box.origin);
            const Vec2 high = screen->convertToWorldSpace(box.origin + Vec2{box.size.width, box.size.height});
            // A unit of slack: the small buttons rock, which swells their boxes a little.
            EXPECT_GE(low.x, -1.0f);
            EXPECT_LE(high.x, 769.0f);
            EXPECT_GE(low.y, -1.0f);
            EXPECT_LE(high.y, 1025.0f);
        }
    }
}

// The buttons in the window's top right corner, as the screen shows them: pushed to the edge on
// a landscape phone; in portrait, where the title keeps its landscape layout fitted into the
// middle of the window, up to the window's own corner and not the corner of the fitted picture.
TEST(MainScreen, ResetsTheLevelAndPutsTheSmallButtonsInTheWindowsTopRightCorner) {
    // At 1024x768 the first button is 55 from the top and right edges, and its neighbours are 105
    // apart. A 1920x1080 window squeezes x by 0.75, so the gap becomes 105 * 0.75 = 78.75, as in
    // 950.75 - 872. Squeezing alone would put the first button at 512 + 457 * 0.75 = 854.75; the
    // push to the edge adds 96. In the tall phone window the same happens to y.
    const LayoutCase kCases[] = {
        {1024, 768, {969, 713}, {969, 608}, {864, 713}, {759, 713}},
        {1920, 1080, {950.75f, 713}, {950.75f, 608}, {872, 713}, {793.25f, 713}},
        {768, 1024, {713, 969}, {713, 864}, {608, 969}, {503, 969}},
        {1080, 1920, {713, 950.75f}, {713, 872}, {608, 950.75f}, {503, 950.75f}},
    };
    for (const LayoutCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        whichLevel = 7;
        TitleScreen title(c.width, c.height);
        MainScreen* screen = title.screen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(whichLevel, 1);
        const auto onScreen = [screen](const stage::Node* button) {
            return screen->convertToWorldSpace(button->position());
        };
        EXPECT_TRUE(onScreen(screen->moreGamesButton()).distance(c.moreGames) < 0.01f);
        EXPECT_TRUE(onScreen(screen->rateButton()).distance(c.rate) < 0.01f);
        EXPECT_TRUE(onScreen(screen->shareButton()).distance(c.share) < 0.01f);
        EXPECT_TRUE(onScreen(screen->soundButton()).distance(c.sound) < 0.01f);
        EXPECT_EQ(screen->soundButton()->fileName(), "setting_Sound_On.png");
        // Local coordinates, hence equal for each window: the title starts above the 768-high
        // screen and the play button below it, ready for their entrance.
        EXPECT_EQ(screen->title()->position(), Vec2(736, 1050));
        EXPECT_EQ(screen->playButton()->position(), Vec2(245, -500));
    }
}

TEST(MainScreen, TitleDropsAndPlayJumpsIntoPlaceInTheFirstSecond) {
    TitleScreen title;
    MainScreen* screen = title.screen();
    EXPECT_EQ(screen->title()->anchorPoint(), Vec2(0.475f, 0.06f));
    EXPECT_EQ(screen->playButton()->anchorPoint(), Vec2(0.5f, 1.0f));
    const std::vector<stage::Node*> parts = {title.engine().findByFile("MS_TitlePart1.png"),
                                             title.engine().findByFile("MS_TitlePart2.png")};
    ASSERT_NE(parts[0], nullptr);
    ASSERT_NE(parts[1], nullptr);
    EXPECT_EQ(parts[0]->parent(), screen->title());
    EXPECT_EQ(parts[0]->position(), Vec2(243, 448));
    EXPECT_EQ(parts[1]->position(), Vec2(241, 327));
    stage::Node* ray = title.engine().findByFile("MS_ray.png");
    ASSERT_NE(ray, nullptr);
    EXPECT_EQ(ray->parent(), screen->playButton());
    EXPECT_EQ(ray->localZOrder(), -7);
    EXPECT_EQ(ray->position(), Vec2(110, 60));

    // By the end of this second the title has come down from 1050 to 50 and the play button up
    // from -500 to 445.
    title.engine().advance(1.0);
    EXPECT_NEAR(screen->title()->positionX(), 736.0f, 1e-3f);
    EXPECT_NEAR(screen->title()->positionY(), 50.0f, 1e-3f);
    EXPECT_NEAR(screen->playButton()->positionX(), 245.0f, 1e-3f);
    EXPECT_NEAR(screen->playButton()->positionY(), 445.0f, 1e-3f);
    // The ray turns a full circle every 6 s.
    title.engine().advance(0.5);
    // The ray has turned since the screen was built: 1.5 s of 6 s is a quarter circle.
    EXPECT_NEAR(ray->rotation(), 90.0f, 1e-2f);
}

TEST(MainScreen, IgnoresTouchesForTwoSecondsThenPlayIsAccepted) {
    TitleScreen title;
    MainScreen* screen = title.screen();
    // One frame short of touch registration. The play button has been in place since 1 s, so the
    // ignored tap is due to registration and not to a miss.
    title.engine().advance(2.0 - HeadlessEngine::kStep);
    title.tap(screen->playButton());
    EXPECT_FALSE(screen->isBusy());
    title.engine().step();
    title.tap(screen->playButton());
    EXPECT_TRUE(screen->isBusy());
}

TEST(MainScreen, PlayBurstsAtTheFingerAndOpensTheLevelScreenWithAds) {
    TitleScreen title;
    // Must be set before the tap leads to the loading screen, which asks for connectivity while it
    // is being made; the ad flag checked at the end depends on this answer.
    title.engine().platform().setBooleanAnswer(kConnectivity, "isConnectedToInternet", true);
    title.waitForTouch();
    MainScreen* screen = title.screen();
    // Kept from before the tap, so the comparison does not depend on what the tap does to the
    // button.
    const Vec2 finger = HeadlessEngine::worldCentre(*screen->playButton());
    title.engine().tap(finger);

    auto* burst = dynamic_cast<stage::ParticleSystem*>(title.engine().findByType("ParticleSystem"));
    ASSERT_NE(burst, nullptr);
    // The burst's position is in the screen's coordinates, so the world point of the finger is
    // converted before comparing.
    EXPECT_NEAR(burst->position().x, screen->convertToNodeSpace(finger).x, 1e-3f);
    EXPECT_EQ(burst->totalParticles(), 50);
    // Leaving: no other button answers any more.
    title.engine().advance(0.5);
    title.tap(screen->rateButton());
    EXPECT_EQ(title.platformCount("rateUs"), 0);

    // Together with the half second above this is one frame short of 1 s; the next step must swap
    // the screens.
    title.engine().advance(0.5 - HeadlessEngine::kStep);
    EXPECT_EQ(title.engine().runningLayer(), screen);
    title.engine().step();
    auto* loading = dynamic_cast<LoadingScreen*>(title.engine().runningLayer());
    ASSERT_NE(loading, nullptr);
    // The same level number with which the loading screen's timeline test reaches the level
    // screen.
    EXPECT_EQ(loading->level(), 20);
    EXPECT_TRUE(loading->adFlag());
    EXPECT_TRUE(title.engine().director().isInTransition());
}

// The getter is stored instead of a sprite because each case builds its own screen, so no button
// exists yet when the table is made.
struct SmallButtonCase {
    const char* method;
    stage::Sprite* (MainScreen::*button)() const;
};

TEST(MainScreen, SmallButtonsCallTheActivityAndHoldTheScreenForOneSecond) {
    const SmallButtonCase kCases[] = {{"moreApps", &MainScreen::moreGamesButton},
                                      {"rateUs", &MainScreen::rateButton}};
    for (const SmallButtonCase& c : kCases) {
        SCOPED_TRACE(c.method);
        TitleScreen title;
        title.waitForTouch();
        MainScreen* screen = title.screen();
        stage::Sprite* button = (screen->*c.button)();
        title.tap(button);
        EXPECT_EQ(title.platformCount(c.method), 1);
        EXPECT_EQ(title.engine().audioCount("playEffect", "TapButton.mp3"), 1);
        // The press animation has the button at nine tenths of its size 0.2 s after the tap.
        title.engine().advance(0.2);
        EXPECT_NEAR(button->scale(), 0.9f, 1e-3f);

        // Everything waits out the second: the button again, Play, the back key.
        title.engine().advance(0.75);
        // 0.95 s after the tap. The unchanged counts and running layer below show that the lock
        // covers the whole screen, not just the tapped button.
        title.tap(button);
        title.tap(screen->playButton());
        title.engine().keyBack();
        EXPECT_EQ(title.platformCount(c.method), 1);
        EXPECT_EQ(title.platformCount("exitGameAdPopup"), 0);
        EXPECT_EQ(title.engine().runningLayer(), screen);

        // 0.2 + 0.75 + 0.05 makes the full second, after which the same button must answer again.
        title.engine().advance(0.05);
        title.tap(button);
        EXPECT_EQ(title.platformCount(c.method), 2);
    }
}

TEST(MainScreen, SoundSwitchMutesAndRestoresWithoutMakingTheScreenBusy) {
    TitleScreen title;
    title.waitForTouch();
    MainScreen* screen = title.screen();
    const stage::RecordingAudioBackend& audio = title.engine().audio();

    // One tap must change three things together: the Music global, the button's picture and both
    // volumes.
    title.tap(screen->soundButton());
    EXPECT_EQ(Music, 0);
    EXPECT_EQ(screen->soundButton()->fileName(), "setting_Sound_Off.png");
    EXPECT_EQ(audio.musicVolume(), kMutedVolume);
    EXPECT_EQ(audio.effectsVolume(), kMutedVolume);
    // The click comes after the muting, so it is not heard.
    ASSERT_FALSE(title.engine().audioCalls().empty());
    EXPECT_EQ(title.engine().audioCalls().back().op, "playEffect");
    EXPECT_EQ(title.engine().audioCalls().back().file, "TapButton.mp3");
    EXPECT_FALSE(screen->isBusy());

    // Follows with no wait, which works because the switch does not lock the screen as the other
    // small buttons do.
    title.tap(screen->soundButton());
    EXPECT_EQ(Music, 1);
    EXPECT_EQ(screen->soundButton()->fileName(), "setting_Sound_On.png");
    EXPECT_EQ(audio.musicVolume(), 1.0f);
    EXPECT_EQ(audio.effectsVolume(), 1.0f);
}

TEST(MainScreen, SoundStaysOffWhenTheScreenIsBuiltAgain) {
    TitleScreen title;
    title.waitForTouch();
    title.tap(title.screen()->soundButton());
    ASSERT_EQ(Music, 0);

    // A new screen on the same engine without resetting the globals: Music is still 0, and the new
    // button has to take its picture from it.
    showScene(title.engine(), MainScreen::createScene());
    MainScreen* again = title.screen();
    EXPECT_EQ(again->soundButton()->fileName(), "setting_Sound_Off.png");
    // The wait for touch registration starts over with each new screen.
    title.waitForTouch();
    title.tap(again->soundButton());
    EXPECT_EQ(Music, 1);
    EXPECT_EQ(again->soundButton()->fileName(), "setting_Sound_On.png");
}

// Loads the picture the share button wrote to the engine's writable folder. One that does not
// decode comes back as a default Image, so check the size before reading pixels.
stage::Image readShare(HeadlessEngine& headless) {
    const std::string path = headless.writablePath() + "imageNameToSave.png";
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. Stream buffer iterators copy the raw bytes, whitespace included.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    auto image = stage::decodePng(bytes, path);
    return image ? *image : stage::Image{};
}

// A flat colour unlike the background's lets a single pixel tell whether the couple or the
// background was drawn there.
constexpr stage::Color4B kCouple{10, 10, 200, 255};

// The title screen again with a plain couple on a plain background, ready for touches.
void showPlainTitle(TitleScreen& title) {
    // The screen already built still shows the old pictures; the new ones count from the rebuild
    // further down.
    title.engine().writePicture("MS_character.png", 400, 600, kCouple);
    title.engine().writePicture("MS_background.png", 1024, 768, kMarkedColour);
    // Once no screen holds the old pictures, the purge makes the next screen read the new ones.
    showScene(title.engine(), stage::Scene::create());
    title.engine().step();
    title.engine().engine().textures().removeAllTextures();
    showScene(title.engine(), MainScreen::createScene());
    // Building the second title may leave platform calls behind; dropping them lets the share test
    // expect exactly one call.
    title.engine().platform().clear();
    title.waitForTouch();
}

TEST(MainScreen, ShareOnAPhoneShowsTheUnsqueezedScreenWithoutTheSmallButtons) {
    TitleScreen title(1920, 1080);
    showPlainTitle(title);
    MainScreen* screen = title.screen();
    title.tap(screen->shareButton());

    ASSERT_EQ(title.platformCount("shareImage"), 1);
    // The activity receives the bare file name, while readShare adds the writable folder to find
    // the same file.
    EXPECT_EQ(title.engine().platform().calls().back().argument, "imageNameToSave.png");
    const stage::Image shared = readShare(title.engine());
    ASSERT_EQ(shared.width(), 1024);
    ASSERT_EQ(shared.height(), 768);
    // Where the top row of buttons sits, squeezed or not, only the background shows.
    for (const Vec2 at : {Vec2{887, 713}, Vec2{992, 713}, Vec2{872, 713}, Vec2{793, 713}, Vec2{1020, 713}}) {
        // Share and sound stand at 872 and 793 on the squeezed screen and, undone, at 512 + 360 /
        // 0.75 = 992 and 512 + 281.25 / 0.75 = 887. Image rows count from the top and world
        // heights from the bottom, so height 713 is row 55.
        EXPECT_EQ(shared.pixel(static_cast<int>(at.x), 768 - static_cast<int>(at.y)), kMarkedColour)
            << at.x << "," << at.y;
    }
    // Unsqueezed: the couple reaches x = 81, which the squeezed layer would draw at 189.
    EXPECT_EQ(shared.pixel(120, 768 - 150), kCouple);
    EXPECT_EQ(shared.pixel(0, 384), kMarkedColour);

    // Removing the squeeze and hiding the buttons lasts just for the picture: after the tap the
    // player's view must be as it was.
    EXPECT_FLOAT_EQ(screen->scaleX(), 0.75f);
    EXPECT_FLOAT_EQ(screen->scaleY(), 1.0f);
    for (stage::Sprite* button :
         {screen->moreGamesButton(), screen->rateButton(), screen->shareButton(), screen->soundButton()}) {
        EXPECT_TRUE(button->isVisible());
    }
    EXPECT_TRUE(screen->isBusy());
}

// In a portrait window the title is fitted into the window's width, and the picture shows the
// whole window as the player sees it, unsqueezed on a phone.
TEST(MainScreen, ShareInAPortraitWindowShowsTheFittedScreen) {
    // Expected size and pixels are the same for both windows, since the picture is measured in
    // world units and shows no squeeze.
    for (const stage::Size window : {stage::Size{768, 1024}, stage::Size{1080, 1920}}) {
        SCOPED_TRACE(testing::Message() << window.width << "x" << window.height);
        TitleScreen title(static_cast<int>(window.width), static_cast<int>(window.height));
        showPlainTitle(title);
        MainScreen* screen = title.screen();
        title.tap(screen->shareButton());

        const stage::Image shared = readShare(title.engine());
        ASSERT_EQ(shared.width(), 768);
        ASSERT_EQ(shared.height(), 1024);
        // A point of the landscape screen lands 0.75 times as far from the middle of the window.
        const auto pixelOf = [&shared](Vec2 onTitle) {
            // The factor is 768 / 1024, and the middle moves from (512, 384) to (384, 512). The
            // point (120, 150) lands at (384 - 392 * 0.75, 512 - 234 * 0.75) = (90, 336.5), which
            // is read from row 688.
            const Vec2 at = (onTitle - Vec2{512, 384}) * 0.75f + Vec2{384, 512};
            return shared.pixel(static_cast<int>(at.x), 1024 - static_cast<int>(at.y));
        };
        EXPECT_EQ(pixelOf({120, 150}), kCouple);
        // Left of x = 81, where the couple begins, so the background must show.
        EXPECT_EQ(pixelOf({20, 150}), kMarkedColour);
        EXPECT_EQ(pixelOf({887, 713}), kMarkedColour) << "no small button";
        // The bands above and below the fitted screen show the background's copies.
        for (const int y : {0, 100, 1023}) EXPECT_EQ(shared.pixel(384, y), kMarkedColour) << y;
        // The layer is scaled about its middle, so its position is just the shift between the two
        // middles: 384 - 512 = -128 and 512 - 384 = 128.
        EXPECT_EQ(screen->position(), (Vec2{-128, 128}));
    }
}

// The point is in the title's own coordinates, so the cases hold wherever the title stands on the
// screen.
struct TitleTapCase {
    Vec2 inTitle;
    bool sparkles;
};

TEST(MainScreen, OnlyTheTitlesTapAreaStartsTheSparkleTrail) {
    // Inside and outside points bracket each edge of the area: x between 30 and 36 on the left and
    // 454 and 460 on the right, y between 275 and 285 at the bottom and 549 and 555 at the top.
    // Each miss is off in one direction only, so it tests a single edge.
    constexpr TitleTapCase kCases[] = {
        {{100, 400}, true},  {{36, 549}, true},   {{454, 285}, true},  {{30, 400}, false},
        {{460, 400}, false}, {{100, 275}, false}, {{100, 555}, false},
    };
    for (const TitleTapCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.inTitle.x << "," << c.inTitle.y);
        TitleScreen title;
        title.waitForTouch();
        MainScreen* screen = title.screen();
        title.engine().tap(screen->title()->convertToWorldSpace(c.inTitle));
        const bool trail = title.engine().findByFile("ToolCompletion.plist") != nullptr;
        EXPECT_EQ(trail, c.sparkles);
        EXPECT_EQ(title.engine().audioCount("playEffect", "TitleTap.mp3"), c.sparkles ? 1 : 0);
        // An opacity of 254 goes with a running lock on the title and 255 with a title free to be
        // tapped; the next test sees it return to 255 after 3 s.
        EXPECT_EQ(screen->title()->opacity(), c.sparkles ? 254 : 255);
        EXPECT_FALSE(screen->isBusy());
    }
}

TEST(MainScreen, TheSparkleTrailCirclesTheTitleInTwoSecondsAndLocksItForThree) {
    TitleScreen title;
    title.waitForTouch();
    MainScreen* screen = title.screen();
    // Converts the point anew at each tap, so it hits the title wherever it stands at that moment.
    const auto tapTitle = [&] { title.engine().tap(screen->title()->convertToWorldSpace({200, 400})); };
    tapTitle();
    auto* trail = dynamic_cast<stage::ParticleSystem*>(title.engine().findByFile("ToolCompletion.plist"));
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->parent(), screen);
    EXPECT_EQ(trail->localZOrder(), 100);
    EXPECT_FLOAT_EQ(trail->scale(), 0.3f);
    EXPECT_EQ(trail->totalParticles(), 150);
    // A negative duration means the emitter does not end by itself, so the screen has to stop it
    // when the circle closes; the inactive check after 2 s covers that.
    EXPECT_EQ(trail->duration(), -1.0f);
    EXPECT_EQ(trail->description().startColor, (stage::Color4F{1, 1, 1, 1}));
    EXPECT_EQ(trail->description().finishColorVariance, (stage::Color4F{1, 1, 1, 1}));

    title.engine().step();
    EXPECT_TRUE(trail->isActive());
    EXPECT_LT(trail->position().distance({528, 281}), 20.0f);
    title.engine().advance(1.0);
    EXPECT_GT(trail->particleCount(), 0);
    title.engine().advance(1.0);
    // The end point is close to the start, near (528, 281), which is what makes the path a closed
    // circle.
    EXPECT_LT(trail->position().distance({522, 277}), 1e-2f);
    EXPECT_FALSE(trail->isActive());

    // Still locked just before 3 s: a second tap starts no second trail.
    title.engine().advance(0.95);
    tapTitle();
    EXPECT_EQ(title.engine().findAllByFile("ToolCompletion.plist").size(), 1u);
    // Brings the time since the first tap to 3 s plus one frame, so the lock must be open.
    title.engine().advance(0.05);
    EXPECT_EQ(screen->title()->opacity(), 255);
    tapTitle();
    // The first trail has stopped but is still in the scene, so a new one makes two.
    EXPECT_EQ(title.engine().findAllByFile("ToolCompletion.plist").size(), 2u);
}

TEST(MainScreen, BackKeyAsksForTheExitDialogOnlyWhenIdle) {
    TitleScreen title;
    MainScreen* screen = title.screen();
    title.engine().keyBack();
    EXPECT_EQ(title.platformCount("exitGameAdPopup"), 0) << "before touch registration";

    title.waitForTouch();
    // Another key must do nothing even when the screen is ready, so the count that follows comes
    // from the back key itself.
    title.engine().keyReleased(stage::KeyCode::Enter);
    EXPECT_EQ(title.platformCount("exitGameAdPopup"), 0);
    title.engine().keyBack();
    EXPECT_EQ(title.platformCount("exitGameAdPopup"), 1);
    EXPECT_TRUE(screen->isBusy());
    // The first press made the screen busy, so a second one within the same second must not ask
    // again.
    title.engine().keyBack();
    EXPECT_EQ(title.platformCount("exitGameAdPopup"), 1);
    title.engine().advance(1.0);
    // Escape has to act like the back key, and the lock from the first request must be gone after
    // 1 s.
    title.engine().keyReleased(stage::KeyCode::Escape);
    EXPECT_EQ(title.platformCount("exitGameAdPopup"), 2);
}

// The draws made while building, in their order: the title's pause, two pauses for each title
// part, the play button's pause, then t1, t2, a1, a2 for each small button.
constexpr int kPlayPauseDraw = 5;
// One draw for the title, two for each of two title parts and one for the play button come first:
// 1 + 4 + 1 = 6.
constexpr int kFirstButtonDraw = 6;
// Share is third among the small buttons at four draws each: 6 + 2 * 4 = 14.
constexpr int kShareButtonDraw = 14;

// Replays the start of the engine's random sequence from the same seed. It matches the screen as
// long as the screen draws in the order listed above; an added or moved draw shifts the indices
// and the constants must follow.
std::vector<float> drawsOf(std::uint64_t seed, int count) {
    stage::Random random(seed);
    std::vector<float> draws;
    for (int i = 0; i < count; ++i) draws.push_back(random.uniform());
    return draws;
}

TEST(MainScreen, PlayButtonRestsForItsDrawnPauseAfterEachSwing) {
    for (std::uint64_t seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        TitleScreen title(1024, 768, seed);
        const stage::Sprite* play = title.screen()->playButton();
        // Maps a draw from 0 to 1 onto a pause of 2 to 5 s; a draw of 0.5 gives 3.5 s. One more
        // draw than the index is needed to include it.
        const float pause = 2.0f + 3.0f * drawsOf(seed, kPlayPauseDraw + 1)[kPlayPauseDraw];
        title.engine().advance(5.0);
        // The 5 s already advanced, in frames.
        int frame = 300;
        // The longest pause ends at 10 s, or frame 600, so the cap at 900 just stops the loop if
        // the button does not move at all.
        while (play->rotation() == 0.0f && frame < 900) {
            title.engine().step();
            ++frame;
        }
        const double moved = frame * HeadlessEngine::kStep;
        // Rotation is seen at whole frames, so the first movement shows up to one step after the
        // pause ends: with a pause of 3.5 s, between 8.5 s and about 8.517 s. The small extra
        // absorbs rounding.
        EXPECT_GT(moved, 5.0 + pause - 1e-6);
        EXPECT_LE(moved, 5.0 + pause + HeadlessEngine::kStep + 1e-6);
    }
}

struct RockCase {
    stage::Sprite* (MainScreen::*button)() const;
    int firstDraw;
    // Largest addition to the minimum angle of 1 degree: 39 allows up to 40 degrees, 29 up to 30.
    float maxExtra;
};

TEST(MainScreen, SmallButtonsRockToTheirDrawnAngleAtTheirDrawnTime) {
    const RockCase kCases[] = {{&MainScreen::moreGamesButton, kFirstButtonDraw, 39.0f},
                               {&MainScreen::shareButton, kShareButtonDraw, 29.0f}};
    for (std::uint64_t seed : {3u, 11u}) {
        for (const RockCase& c : kCases) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " draw " << c.firstDraw);
            TitleScreen title(1024, 768, seed);
            const stage::Sprite* button = (title.screen()->*c.button)();
            // Four values from firstDraw on: two times between 0.2 and 1 s, then two angles.
            const std::vector<float> u = drawsOf(seed, c.firstDraw + 4);
            const float t1 = 0.2f + 0.8f * u[c.firstDraw];
            const float t2 = 0.2f + 0.8f * u[c.firstDraw + 1];
            const float a1 = 1.0f + c.maxExtra * u[c.firstDraw + 2];
            const float a2 = 1.0f + c.maxExtra * u[c.firstDraw + 3];
            // The button turns from 0 to a1 in t1, then across to -a2 in t2; the quicker of the
            // two speeds limits how far it can move within a frame.
            const float fastest = std::max(a1 / t1, (a1 + a2) / t2);
            float peak = 0.0f;
            int peakFrame = 0;
            // 60 frames are enough to see the first peak, as t1 is at most 1 s. A strictly greater
            // test keeps the earliest frame of equal peaks.
            for (int frame = 1; frame <= 60; ++frame) {
                title.engine().step();
                if (button->rotation() > peak) {
                    peak = button->rotation();
                    peakFrame = frame;
                }
            }
            EXPECT_NEAR(peakFrame * HeadlessEngine::kStep, t1, HeadlessEngine::kStep + 1e-4);
            EXPECT_LE(peak, a1 + 1e-3f);
            // The true peak can fall between two frames, so the seen one may be short by a frame's
            // travel. With draws of 0.5 and maxExtra 39, both angles are 20.5 and both times 0.6
            // s, so fastest is 41 / 0.6 = 68.3 degrees a second and the allowance about 1.14
            // degrees.
            EXPECT_GE(peak, a1 - fastest * static_cast<float>(HeadlessEngine::kStep) - 1e-3f);
        }
    }
}

}  // namespace
