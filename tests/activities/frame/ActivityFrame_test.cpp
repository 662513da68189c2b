/*
 * Tests the behaviour that activities inherit from ActivityFrame by opening a bare subclass,
 * ProbeFrame, in a simulated game and driving it with taps, keys and stepped time. A test builds a
 * PackGame, opens the probe with the FrameConfig under test and, where touches matter, first
 * advances past the registration delay, because earlier taps are ignored. Results come from the
 * probe's own counters and from the game's record of sounds, platform calls and scenes shown. Next
 * and Retry stay at scale 0 until a completion is shown, so tests that need them visible trigger
 * one and let time pass. The level lives in the global whichLevel, which a test must set itself
 * before a tap that depends on it.
 */
#include "activities/frame/ActivityFrame.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/GameGlobals.h"
#include "common/LevelChange.h"
#include "common/SceneHelpers.h"
#include "engine/core/Vec2.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Engine.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "menus/LevelTable.h"
#include "menus/LoadingScreen.h"
#include "tests/support/PackGame.h"

using stage::Vec2;

namespace {

// An activity with nothing of its own: the frame, and a count of what reaches the activity.
class ProbeFrame final : public ActivityFrame {
public:
    explicit ProbeFrame(const FrameConfig& config) : ActivityFrame(config) {}
    [[nodiscard]] std::string_view typeName() const override { return "ProbeFrame"; }

    // The base must succeed before the top bar is built on it. Without the scheduled registration
    // no touch would reach onTouchBegan, and every tap in these tests would be lost.
    bool init() override {
        if (!ActivityFrame::init()) return false;
        CreateTopBar();
        scheduleTouchRegistration();
        return true;
    }
    // The frame judges the touch first, and the verdict is recorded whatever it is. Only Passed
    // counts as a touch for the activity, so activityTouches equals the number of Passed entries
    // in frameTouches.
    bool onTouchBegan(stage::Touch& touch) override {
        const FrameTouch frame = handleFrameTouch(touch);
        frameTouches.push_back(frame);
        if (frame == FrameTouch::Passed) ++activityTouches;
        return true;
    }
    void onKeyReleased(stage::KeyCode /*key*/) override { ++keys; }

    using ActivityFrame::showCompletion;
    using ActivityFrame::showCompletionOnce;

    using ActivityFrame::FrameTouch;
    std::vector<FrameTouch> frameTouches;
    int activityTouches = 0;
    int keys = 0;
    // Raised by the camera hook, so it shows whether a second tap on the camera was answered or
    // ignored.
    int flashes = 0;

protected:
    // Used by the NextRoute::Custom case. It returns another ProbeFrame, so the scene that case
    // expects to be shown is "ProbeFrame" instead of the loading screen.
    std::shared_ptr<stage::Scene> createCustomNextScene() override {
        return createLayerScene<ProbeFrame>(FrameConfig{.layout = TopBarLayout::A});
    }
    void onCameraFlash() override { ++flashes; }
};

// A spot no top-bar button covers in any arrangement.
constexpr Vec2 kEmptySpot{512, 300};

// The returned pointer does not own the frame, which belongs to the opened scene. The test that
// leaves the scene therefore reads nothing through it once the next scene is up.
ProbeFrame* openProbe(PackGame& game, const FrameConfig& config) {
    game.open(createLayerScene<ProbeFrame>(config));
    return game.layer<ProbeFrame>();
}

// Goes 0.05 s past the delay, so registration has happened when this returns: a delay of 2 s means
// advancing 2.05 s. A config that sets no delay uses the default of FrameConfig.
ProbeFrame* openInteractive(PackGame& game, const FrameConfig& config) {
    ProbeFrame* frame = openProbe(game, config);
    game.engine().advance(config.registrationDelay + 0.05);
    return frame;
}

// Allows 0.01 of a unit for the rounding that scaling brings; the label tells which button was
// misplaced.
void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

// A window size and arrangement with the button positions they must give. The positions are in the
// frame's own coordinates, as position() reports them, not on the screen: where the frame is
// squeezed the two differ, so x = -73 is still visible on a phone.
struct TopBarCase {
    int width;
    int height;
    TopBarLayout layout;
    // Varied between 100 and 10000 so that a frame ignoring the configured order would fail.
    int z;
    Vec2 menu;
    Vec2 next;
    Vec2 retry;
};

// 1920x1080 is a phone: edge buttons move out by 128 design units. 1080x1920 is a portrait phone,
// squeezed vertically: its buttons move up by 128 instead, sideways they would leave the screen.
constexpr std::array kTopBars{
    TopBarCase{1024, 768, TopBarLayout::A, 100, {55, 713}, {969, 608}, {969, 713}},
    TopBarCase{768, 1024, TopBarLayout::A, 100, {55, 969}, {713, 864}, {713, 969}},
    TopBarCase{1920, 1080, TopBarLayout::A, 10000, {-73, 713}, {1097, 608}, {1097, 713}},
    TopBarCase{1024, 768, TopBarLayout::B, 10000, {55, 713}, {969, 713}, {864, 713}},
    TopBarCase{768, 1024, TopBarLayout::B, 100, {55, 969}, {713, 969}, {608, 969}},
    TopBarCase{1920, 1080, TopBarLayout::B, 100, {-73, 713}, {1097, 713}, {992, 713}},
    TopBarCase{1024, 768, TopBarLayout::C, 100, {969, 713}, {969, 608}, {864, 713}},
    TopBarCase{768, 1024, TopBarLayout::C, 100, {713, 969}, {713, 864}, {608, 969}},
    TopBarCase{1920, 1080, TopBarLayout::C, 100, {1097, 713}, {1097, 608}, {992, 713}},
    TopBarCase{1024, 768, TopBarLayout::D, 100, {300, 713}, {724, 713}, {614, 713}},
    TopBarCase{768, 1024, TopBarLayout::D, 100, {260, 969}, {468, 969}, {358, 969}},
    TopBarCase{1920, 1080, TopBarLayout::D, 100, {172, 713}, {852, 713}, {742, 713}},
    TopBarCase{1080, 1920, TopBarLayout::A, 100, {55, 1097}, {713, 992}, {713, 1097}},
    TopBarCase{1080, 1920, TopBarLayout::D, 100, {260, 1097}, {468, 1097}, {358, 1097}},
};

}  // namespace

// Only Menu is usable from the start: it has full scale, while Next and Retry are in place but at
// scale 0. No camera button may exist, since the configuration does not ask for one.
TEST(ActivityFrame, PlacesTheTopBarOfEachArrangement) {
    for (const TopBarCase& c : kTopBars) {
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << " arrangement " << static_cast<int>(c.layout));
        PackGame game(c.width, c.height);
        const ProbeFrame* frame = openProbe(game, {.layout = c.layout, .topBarZ = c.z});
        expectNear(frame->menuButton()->position(), c.menu, "Menu");
        expectNear(frame->nextButton()->position(), c.next, "Next");
        expectNear(frame->retryButton()->position(), c.retry, "Retry");
        for (const stage::Sprite* button : {frame->menuButton(), frame->nextButton(), frame->retryButton()}) {
            EXPECT_EQ(button->localZOrder(), c.z);
        }
        EXPECT_FLOAT_EQ(frame->menuButton()->scale(), 1.0f);
        EXPECT_FLOAT_EQ(frame->nextButton()->scale(), 0.0f);
        EXPECT_FLOAT_EQ(frame->retryButton()->scale(), 0.0f);
        EXPECT_EQ(frame->cameraButton(), nullptr);
    }
}

// Every button of a complete activity can be told apart: none covers part of another, where the
// one drawn on top would not be the one that takes the touch.
TEST(ActivityFrame, NoTwoTopBarButtonsOverlap) {
    for (const TopBarCase& c : kTopBars) {
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << " arrangement " << static_cast<int>(c.layout));
        PackGame game(c.width, c.height);
        ProbeFrame* frame = openProbe(game, {.layout = c.layout, .topBarZ = c.z});
        // The completion has to come first: at scale 0 Next and Retry have no area, and the
        // overlap check would say nothing about the buttons a player sees. The half second lets
        // them grow.
        frame->showCompletion();
        game.engine().advance(0.5);
        const std::array<const stage::Sprite*, 3> buttons{frame->menuButton(), frame->nextButton(),
                                                          frame->retryButton()};
        for (std::size_t a = 0; a < buttons.size(); ++a) {
            // Starting at a + 1 compares each pair once and no button with itself: 0-1, 0-2 and
            // 1-2.
            for (std::size_t b = a + 1; b < buttons.size(); ++b) {
                EXPECT_FALSE(buttons[a]->boundingBox().intersectsRect(buttons[b]->boundingBox()))
                    << "buttons " << a << " and " << b;
            }
        }
    }
}

TEST(ActivityFrame, PlacesTheCameraAtTheLeftEdge) {
    struct Case {
        int width;
        int height;
        Vec2 camera;
    };
    // On the phone the camera moves out by the same 128 units as the other edge buttons: 160 - 128
    // = 32.
    for (const Case& c :
         {Case{1024, 768, {160, 713}}, Case{768, 1024, {160, 969}}, Case{1920, 1080, {32, 713}}}) {
        PackGame game(c.width, c.height);
        const ProbeFrame* frame = openProbe(game, {.layout = TopBarLayout::B, .hasCamera = true});
        ASSERT_NE(frame->cameraButton(), nullptr);
        expectNear(frame->cameraButton()->position(), c.camera, "Camera");
        EXPECT_FLOAT_EQ(frame->cameraButton()->scale(), 1.0f);
    }
}

// A scene laid out for landscape alone is fitted into the middle of a portrait window; its top bar
// goes to the window's own top edge, where every other scene has it, and not to the top of the
// fitted picture, halfway down a tall window.
TEST(ActivityFrame, ALandscapeSceneInAPortraitWindowHasItsTopBarAtTheWindowsTop) {
    struct Case {
        int width;
        int height;
        // Where Menu, Next and Retry of arrangement A show on the screen.
        Vec2 menu;
        Vec2 next;
        Vec2 retry;
    };
    // The expected places are those of a portrait scene as seen on the screen. For 1080x1920 that
    // is the kTopBars height squeezed about the middle: 512 + 0.75 * (1097 - 512) = 950.75 for
    // Menu and Retry, and 512 + 0.75 * (992 - 512) = 872 for Next.
    for (const Case& c : {Case{768, 1024, {55, 969}, {713, 864}, {713, 969}},
                          Case{1080, 1920, {55, 950.75f}, {713, 872}, {713, 950.75f}}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        PackGame game(c.width, c.height);
        ProbeFrame* frame =
            openProbe(game, {.layout = TopBarLayout::A, .sceneLayout = SceneLayout::LandscapeOnly});
        // A scale below 1 proves that the landscape scene really was fitted into the window;
        // otherwise the positions below would not test the case at all.
        ASSERT_LT(frame->scaleX(), 1.0f);
        // Measured in world coordinates because the frame itself is scaled, so position() would
        // not tell where the button appears.
        expectNear(stage::HeadlessEngine::worldCentre(*frame->menuButton()), c.menu, "Menu");
        frame->showCompletion();
        game.engine().advance(0.5);
        expectNear(stage::HeadlessEngine::worldCentre(*frame->nextButton()), c.next, "Next");
        expectNear(stage::HeadlessEngine::worldCentre(*frame->retryButton()), c.retry, "Retry");
    }
}

TEST(ActivityFrame, PhoneMenuIsDrawnNearTheLeftScreenEdge) {
    PackGame game(1920, 1080);
    const ProbeFrame* frame = openProbe(game, {.layout = TopBarLayout::A});
    // The outward shift applies to phones only, so the numbers below mean nothing unless this
    // window size was recognised as one.
    ASSERT_TRUE(isPhone);
    EXPECT_FLOAT_EQ(frame->scaleX(), 0.75f);
    EXPECT_FLOAT_EQ(frame->scaleY(), 1.0f);
    EXPECT_FLOAT_EQ(frame->menuButton()->position().x, -73.0f);
    // Squeezed about the middle: 512 + 0.75 * (-73 - 512).
    const Vec2 onScreen = stage::HeadlessEngine::worldCentre(*frame->menuButton());
    EXPECT_NEAR(onScreen.x, 73.25f, 0.01f);
    const stage::Rect box = frame->menuButton()->boundingBox();
    // The centre being on the screen is not enough: the left edge of the button's box must not be
    // cut off either.
    EXPECT_GE(frame->convertToWorldSpace(box.origin).x, 0.0f);
}

TEST(ActivityFrame, IgnoresTouchesUntilRegistered) {
    for (const float delay : {1.0f, 2.0f}) {
        SCOPED_TRACE(delay);
        PackGame game;
        ProbeFrame* frame = openProbe(game, {.registrationDelay = delay});
        // The two checks enclose the registration moment: taps are ignored 0.05 s before the delay
        // ends and heard 0.05 s after it. Running both 1 s and 2 s shows that the configured value
        // is used, not a fixed one.
        game.engine().advance(delay - 0.05);
        game.tapOn(*frame->menuButton());
        game.engine().tap(kEmptySpot);
        EXPECT_EQ(game.engine().audioCount("playEffect", "TapButton.mp3"), 0);
        // Opacity 255 means the frame has not answered a button; an answered tap leaves Menu at
        // 254, as the scene change test checks.
        EXPECT_EQ(frame->menuButton()->opacity(), 255);
        EXPECT_EQ(frame->activityTouches, 0);

        game.engine().advance(0.1);
        game.engine().tap(kEmptySpot);
        EXPECT_EQ(frame->activityTouches, 1);
    }
}

// A button at scale 0 must not claim touches at its position, or the activity would have dead
// spots in its corner before completion. Both taps therefore count for the activity, with no
// button sound.
TEST(ActivityFrame, HiddenNextAndRetryLetTapsThroughToTheActivity) {
    PackGame game;
    ProbeFrame* frame = openInteractive(game, {.layout = TopBarLayout::A});
    game.engine().tap(frame->nextButton()->position());
    game.engine().tap(frame->retryButton()->position());
    EXPECT_EQ(frame->activityTouches, 2);
    EXPECT_EQ(frame->menuButton()->opacity(), 255);
    EXPECT_EQ(game.engine().audioCount("playEffect", "TapButton.mp3"), 0);
}

namespace {

// Names a button before any frame exists, so that the case table can refer to it; buttonOf finds
// the real sprite once a case has opened its own frame.
enum class Button { Menu, Next, Retry };

// One way to leave an activity and what must follow. The level given to the loading screen and the
// level left in whichLevel are separate: from level 15, Menu loads 20 but keeps 15, Next gives 16
// for both, and Retry gives 15 for both.
struct LeaveCase {
    const char* what;
    Button button;
    NextRoute route = NextRoute::FollowingLevel;
    bool bannerOnLeave = false;
    int startLevel = 0;
    std::string_view nextScene = "LoadingScreen";
    int loadingLevel = 0;  // when the next scene is the loading screen
    int levelAfter = 0;
    // Banner requests made after the tap. With bannerOnLeave set, Menu and Next make one, while
    // Retry makes none.
    int banners = 0;
};

const std::array kLeaves{
    LeaveCase{.what = "Menu", .button = Button::Menu, .startLevel = 15, .loadingLevel = 20, .levelAfter = 15},
    LeaveCase{.what = "Next", .button = Button::Next, .startLevel = 15, .loadingLevel = 16, .levelAfter = 16},
    LeaveCase{
        .what = "Retry", .button = Button::Retry, .startLevel = 15, .loadingLevel = 15, .levelAfter = 15},
    LeaveCase{.what = "Next after the last level",
              .button = Button::Next,
              .startLevel = lastActivityLevel(),
              .loadingLevel = kFirstActivityLevel,
              .levelAfter = kFirstActivityLevel},
    LeaveCase{.what = "Next of its own",
              .button = Button::Next,
              .route = NextRoute::Custom,
              .startLevel = 7,
              .nextScene = "ProbeFrame",
              .levelAfter = 7},
    LeaveCase{.what = "Menu with banner",
              .button = Button::Menu,
              .bannerOnLeave = true,
              .startLevel = 1,
              .loadingLevel = 20,
              .levelAfter = 1,
              .banners = 1},
    LeaveCase{.what = "Next with banner",
              .button = Button::Next,
              .bannerOnLeave = true,
              .startLevel = 5,
              .loadingLevel = 6,
              .levelAfter = 6,
              .banners = 1},
    LeaveCase{.what = "Retry with banner",
              .button = Button::Retry,
              .bannerOnLeave = true,
              .startLevel = 5,
              .loadingLevel = 5,
              .levelAfter = 5},
};

stage::Sprite* buttonOf(const ProbeFrame& frame, Button button) {
    switch (button) {
        case Button::Menu:
            return frame.menuButton();
        case Button::Next:
            return frame.nextButton();
        case Button::Retry:
            return frame.retryButton();
    }
    return nullptr;
}

}  // namespace

TEST(ActivityFrame, TopBarTapLeadsToExactlyOneSceneChange) {
    for (const LeaveCase& c : kLeaves) {
        SCOPED_TRACE(c.what);
        PackGame game;
        ProbeFrame* frame = openInteractive(
            game, {.layout = TopBarLayout::B, .showBannerOnLeave = c.bannerOnLeave, .next = c.route});
        // Set after opening and before the tap, because the tap is what reads and changes the
        // level: Next from 15 must leave 16, and from the last activity it wraps round to the
        // first.
        whichLevel = c.startLevel;
        frame->showCompletion();
        // Gives Next and Retry time to grow from scale 0, as a tap on a hidden button would pass
        // through to the activity.
        game.engine().advance(0.6);
        // Taken as a baseline so that only requests caused by leaving are counted.
        const int bannersBefore = game.engine().platform().count("showBannerAd");

        game.tapOn(*buttonOf(*frame, c.button));
        EXPECT_EQ(frame->frameTouches, std::vector{ProbeFrame::FrameTouch::Answered});
        EXPECT_EQ(whichLevel, c.levelAfter) << "the level changes at the tap";
        // Menu carries this mark whichever button was tapped, so it stands for the whole frame
        // being busy and not for the look of the tapped button.
        EXPECT_EQ(frame->menuButton()->opacity(), 254);
        // Every further tap while the button pulses is swallowed.
        for (int i = 0; i < 4; ++i) {
            // Lets a few frames pass between rounds, so the guard is tested during the pulse and
            // not just in the frame of the first tap.
            game.engine().step(4);
            for (Button other : {Button::Menu, Button::Next, Button::Retry})
                game.tapOn(*buttonOf(*frame, other));
            game.engine().tap(kEmptySpot);
        }
        // Four rounds of three buttons and one empty spot make 16 touches, and none of them may be
        // Answered or Passed.
        EXPECT_EQ(std::count(frame->frameTouches.begin(), frame->frameTouches.end(),
                             ProbeFrame::FrameTouch::Swallowed),
                  16);
        game.engine().advance(1.5);

        // The opened scene itself is not in this list, so a size of one means a single change. A
        // second answered tap would show up here as another scene.
        ASSERT_EQ(game.scenesShown().size(), 1u);
        EXPECT_EQ(game.scenesShown().front(), c.nextScene);
        // The custom route shows a ProbeFrame, so there is no loading screen to ask and its
        // loadingLevel is left unused.
        if (const auto* loading = game.layer<LoadingScreen>()) {
            EXPECT_EQ(loading->level(), c.loadingLevel);
        }
        EXPECT_EQ(whichLevel, c.levelAfter);
        EXPECT_EQ(game.engine().audioCount("playEffect", "TapButton.mp3"), 1);
        EXPECT_EQ(game.engine().platform().count("showBannerAd") - bannersBefore, c.banners);
    }
}

// Both gatings stop touches, but Listener leaves keys working while Dispatcher silences them as
// well. A key pressed while off is lost, not kept for later: after EnableTouch and a second press
// the counts are 2 for Listener and 1 for Dispatcher.
TEST(ActivityFrame, GatingDecidesWhetherKeysAreSilencedToo) {
    struct Case {
        TouchGating gating;
        bool keyHeardWhileOff;
    };
    for (const Case& c : {Case{TouchGating::Listener, true}, Case{TouchGating::Dispatcher, false}}) {
        SCOPED_TRACE(static_cast<int>(c.gating));
        PackGame game;
        ProbeFrame* frame = openInteractive(game, {.gating = c.gating});
        frame->DisableTouch();
        game.engine().tap(kEmptySpot);
        game.engine().keyBack();
        EXPECT_EQ(frame->activityTouches, 0);
        EXPECT_EQ(frame->keys, c.keyHeardWhileOff ? 1 : 0);

        frame->EnableTouch();
        game.engine().tap(kEmptySpot);
        game.engine().keyBack();
        EXPECT_EQ(frame->activityTouches, 1);
        EXPECT_EQ(frame->keys, c.keyHeardWhileOff ? 2 : 1);
    }
}

// A new hold must cancel the earlier timer, whether that one would have ended later or sooner.
// With 2.0 then 0.5, the second hold starts at 0.2 s and ends at 0.7 s; with 0.5 then 2.0 it ends
// at 2.2 s, and the first must not switch touch on at 0.5 s.
TEST(ActivityFrame, SecondHoldTouchOffReplacesThePendingReenable) {
    struct Case {
        float first;
        float second;
    };
    for (const Case& c : {Case{2.0f, 0.5f}, Case{0.5f, 2.0f}}) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
        for (const TouchGating gating : {TouchGating::Listener, TouchGating::Dispatcher}) {
            PackGame game;
            ProbeFrame* frame = openInteractive(game, {.gating = gating});
            frame->HoldTouchOFF(c.first);
            game.engine().advance(0.2);
            frame->HoldTouchOFF(c.second);
            // The taps fall 0.05 s before and after the end of the second hold, for example at
            // 0.65 s and 0.75 s when it lasts 0.5 s.
            game.engine().advance(c.second - 0.05);
            game.engine().tap(kEmptySpot);
            EXPECT_EQ(frame->activityTouches, 0);
            game.engine().advance(0.1);
            game.engine().tap(kEmptySpot);
            EXPECT_EQ(frame->activityTouches, 1);
            // The earlier re-enable never comes back to switch anything.
            frame->DisableTouch();
            // Long enough to pass the moment when the first hold would have ended: with 2.0 then
            // 0.5 the clock goes from 0.75 s to 3.25 s, beyond the 2 s mark. Touch must still be
            // off.
            game.engine().advance(2.5);
            game.engine().tap(kEmptySpot);
            EXPECT_EQ(frame->activityTouches, 1);
        }
    }
}

TEST(ActivityFrame, CameraFlashKeepsTheSceneBusyForOneSecond) {
    PackGame game;
    ProbeFrame* frame = openInteractive(game, {.layout = TopBarLayout::B, .hasCamera = true});
    game.tapOn(*frame->cameraButton());
    EXPECT_EQ(frame->flashes, 1);
    EXPECT_EQ(game.engine().audioCount("playEffect", "TapButton.mp3"), 1);
    EXPECT_EQ(game.engine().audioCount("playEffect", "camera.mp3"), 1);

    // At 0.95 s both the empty spot and the camera are still refused; the further 0.1 s crosses
    // the one second limit, and the next tap reaches the activity.
    game.engine().advance(0.95);
    game.engine().tap(kEmptySpot);
    game.tapOn(*frame->cameraButton());
    EXPECT_EQ(frame->activityTouches, 0);
    EXPECT_EQ(frame->flashes, 1);

    game.engine().advance(0.1);
    game.engine().tap(kEmptySpot);
    EXPECT_EQ(frame->activityTouches, 1);
    EXPECT_EQ(game.scenesShown().size(), 0u) << "the flash stays in the scene";
}

TEST(ActivityFrame, CameraFlashIsGoneAfterHalfASecond) {
    PackGame game;
    ProbeFrame* frame = openInteractive(game, {.layout = TopBarLayout::B, .hasCamera = true});
    // Looks the layer up afresh on each call, because the flash is removed while the test runs and
    // a kept pointer could outlive it.
    const auto flash = [&] { return game.engine().findByType("LayerColor", frame); };
    game.tapOn(*frame->cameraButton());
    ASSERT_NE(flash(), nullptr);
    EXPECT_EQ(flash()->localZOrder(), 1000);
    EXPECT_FLOAT_EQ(flash()->scale(), 5.0f);
    EXPECT_EQ(flash()->opacity(), 255);

    // The flash must still exist at 0.50 s and be gone by 0.55 s, well before the scene accepts
    // touches again at 1 s.
    game.engine().advance(0.50);
    EXPECT_NE(flash(), nullptr);
    game.engine().advance(0.05);
    EXPECT_EQ(flash(), nullptr);
}

TEST(ActivityFrame, CompletionShowsNextAndRetryOnce) {
    PackGame game;
    ProbeFrame* frame = openInteractive(game, {.layout = TopBarLayout::A});
    EXPECT_TRUE(frame->showCompletionOnce());
    // The second call reports false and must have no effect, which is why one sound and one burst
    // are expected below after two calls.
    EXPECT_FALSE(frame->showCompletionOnce());
    EXPECT_EQ(frame->tag(), kCompletionTag);
    EXPECT_EQ(game.engine().audioCount("playEffect", "ViewDone.mp3"), 1);
    ASSERT_EQ(game.celebrations().size(), 1u);
    expectNear(game.celebrations().front()->position(), {512, 384}, "burst");

    game.engine().advance(0.5);
    EXPECT_FLOAT_EQ(frame->retryButton()->scale(), 1.0f);
    // Next keeps pulsing between 0.9 and 1.
    float smallest = 1.0f;
    // Starts below any expected scale, as the minimum starts at the top of the range, so both
    // values must come from sampled frames. The samples may miss the exact turning points, hence
    // the tolerance of 0.01.
    float largest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        game.engine().step();
        smallest = std::min(smallest, frame->nextButton()->scale());
        largest = std::max(largest, frame->nextButton()->scale());
    }
    EXPECT_NEAR(smallest, 0.9f, 0.01f);
    EXPECT_NEAR(largest, 1.0f, 0.01f);
    // The pulse has no end of its own, so an action must still be running after the 120 sampled
    // frames.
    EXPECT_GT(frame->nextButton()->numberOfRunningActions(), 0);
}

TEST(ActivityFrame, BuildTimeExtrasFollowTheConfiguration) {
    struct Case {
        FrameConfig config;
        int stops;
        int hides;
        bool purged;
    };
    // The first case asks for nothing and the others set one flag each, so an extra that runs
    // unasked or triggers another one shows up in the wrong column.
    const std::array cases{
        Case{{}, 0, 0, false},
        Case{{.stopEffectsOnBuild = true}, 1, 0, false},
        Case{{.purgeTexturesOnBuild = true}, 0, 0, true},
        Case{{.hideBannerOnBuild = true}, 0, 1, false},
    };
    for (const Case& c : cases) {
        PackGame game;
        stage::TextureCache& textures = game.engine().engine().textures();
        (void)textures.addImage("star1.png");
        // Counted as a difference, so that stops made before the probe opens do not matter. The
        // texture is put in the cache before opening too, so that there is something to purge.
        const int stopsBefore = game.engine().audioCount("stopAllEffects");
        openProbe(game, c.config);
        EXPECT_EQ(game.engine().audioCount("stopAllEffects") - stopsBefore, c.stops);
        EXPECT_EQ(game.engine().platform().count("hideBannerAd"), c.hides);
        // The lookup must find nothing exactly when purging was configured; in the other cases the
        // picture has to survive the build.
        EXPECT_EQ(textures.find("star1.png") == nullptr, c.purged);
    }
}
