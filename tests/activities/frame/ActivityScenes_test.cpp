// Every activity scene of the game through what the frame gives all of them: the top bar of its
// arrangement, touch registration and gating, the ignored back key, the busy guard, the
// completion signal, and Menu, Next and Retry leading where they should.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <utility>

#include "activities/decoration/DecorationScene.h"
#include "activities/decoration/DoliView.h"
#include "activities/decoration/PhotoShoot.h"
#include "activities/decoration/RoomDecoration.h"
#include "activities/frame/ActivityFrame.h"
#include "activities/handfoot/HandOrnamentView.h"
#include "activities/handfoot/LegOrnamentView.h"
#include "activities/handfoot/Manicure_Daddy.h"
#include "activities/handfoot/Manicure_Girl.h"
#include "activities/handfoot/OrnamentScene.h"
#include "activities/styling/DressupView.h"
#include "activities/styling/MakeupView.h"
#include "activities/styling/ManDressUp.h"
#include "common/GameGlobals.h"
#include "common/LevelChange.h"
#include "engine/scene/Engine.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "menus/LoadingScreen.h"
#include "tests/support/ManicureDriver.h"
#include "tests/support/PackGame.h"
#include "tests/support/PhotoShootDriver.h"
#include "tests/support/StylingDriver.h"

using stage::Vec2;

// Counts heap allocations while a test asks for it; the rest of the time this is plain malloc.
namespace {
bool g_counting = false;
int g_allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// The standard library's temporary buffers (a stable sort's) come from the non-throwing form; it
// must take the same heap as the others, or freeing them would mix two allocators.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (g_counting) ++g_allocations;
    return std::malloc(size == 0 ? 1 : size);
}
// GCC takes the free() inside a replacement delete for a mismatch with new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

// Steps and draws `frames` frames with no input; the heap allocations they made.
int allocationsOver(PackGame& game, int frames) {
    g_allocations = 0;
    g_counting = true;
    for (int frame = 0; frame < frames; ++frame) {
        game.engine().step();
        if (frame % 5 == 0) (void)game.engine().render();
    }
    g_counting = false;
    return g_allocations;
}

// Menu, Next and Retry of each arrangement in a 1024 x 768 window.
struct Arrangement {
    Vec2 menu;
    Vec2 next;
    Vec2 retry;
};
constexpr Arrangement kA{{55, 713}, {969, 608}, {969, 713}};
constexpr Arrangement kB{{55, 713}, {969, 713}, {864, 713}};
constexpr Arrangement kC{{969, 713}, {969, 608}, {864, 713}};
constexpr Arrangement kD{{300, 713}, {724, 713}, {614, 713}};

void tapEveryCategory(PackGame& game, const ItemPanel& panel) {
    for (int category = 0; category < panel.categoryCount(); ++category) {
        game.tapOn(*panel.button(category));
        game.engine().advance(0.25);
    }
}

void completeDecoration(PackGame& game) {
    tapEveryCategory(game, game.layer<DecorationScene>()->itemPanel());
}

void completeOrnaments(PackGame& game) {
    tapEveryCategory(game, game.layer<OrnamentScene>()->itemPanel());
}

void completeManicure(PackGame& game) {
    ManicureDriver play(game.engine());
    play.prepareLaterTools();
    for (int tool = ManicureScene::kCutter; tool <= ManicureScene::kMask; ++tool) {
        play.doStep(tool);
        game.engine().advance(2.5);
    }
}

void completeStyling(PackGame& game) {
    StylingDriver(game.engine()).chooseEveryCategory();
}

// The photo shoot lets the player go on from the first change of backdrop.
void completePhotoShoot(PackGame& game) {
    PhotoShootDriver(game.engine()).changeBackdrop();
}

struct SceneCase {
    const char* type;
    std::shared_ptr<stage::Scene> (*create)();
    int level;
    Arrangement topBar;
    int topBarZ;
    float registration;
    TouchGating gating;
    bool stopsEffects;
    bool hidesBanner;
    // Plays the running scene to its completion by touch, as a player would.
    void (*complete)(PackGame&);
    int nextLevel;
    // The photo shoot never shows Retry.
    bool revealsRetry = true;
};

const std::array kScenes{
    SceneCase{"Manicure_Girl", &Manicure_Girl::createScene, 1, kB, 10000, 2.0f, TouchGating::Dispatcher,
              false, true, completeManicure, 2},
    SceneCase{"HandOrnamentView", &HandOrnamentView::createScene, 2, kC, 100, 1.0f, TouchGating::Listener,
              true, false, completeOrnaments, 3},
    SceneCase{"LegOrnamentView", &LegOrnamentView::createScene, 4, kC, 100, 1.0f, TouchGating::Listener, true,
              false, completeOrnaments, 5},
    SceneCase{"Manicure_Daddy", &Manicure_Daddy::createScene, 5, kB, 10000, 2.0f, TouchGating::Dispatcher,
              false, true, completeManicure, 6},
    SceneCase{"MakeupView", &MakeupView::createScene, 11, kD, 100, 1.0f, TouchGating::Listener, true, false,
              completeStyling, 12},
    SceneCase{"DressupView", &DressupView::createScene, 12, kD, 100, 1.0f, TouchGating::Listener, true, false,
              completeStyling, 13},
    SceneCase{"ManDressUp", &ManDressUp::createScene, 13, kD, 100, 1.0f, TouchGating::Listener, true, false,
              completeStyling, 14},
    SceneCase{"PhotoShoot", &PhotoShoot::createScene, 14, kB, 100, 2.0f, TouchGating::Listener, false, false,
              completePhotoShoot, 15, false},
    SceneCase{"DoliView", &DoliView::createScene, 15, kA, 100, 1.0f, TouchGating::Listener, true, false,
              completeDecoration, 16},
    SceneCase{"RoomDecoration", &RoomDecoration::createScene, 16, kA, 100, 1.0f, TouchGating::Listener, true,
              false, completeDecoration, 17},
};

void PrintTo(const SceneCase& c, std::ostream* out) {
    *out << c.type;
}

class ActivityScene : public ::testing::TestWithParam<SceneCase> {
protected:
    ActivityFrame* open(PackGame& game) const {
        whichLevel = GetParam().level;
        game.open(GetParam().create());
        return game.layer<ActivityFrame>();
    }

    ActivityFrame* openInteractive(PackGame& game) const {
        ActivityFrame* frame = open(game);
        game.engine().advance(GetParam().registration + 0.05);
        return frame;
    }
};

}  // namespace

TEST_P(ActivityScene, BuildsTheTopBarOfItsArrangementAndItsBuildTimeExtras) {
    const SceneCase& c = GetParam();
    PackGame game;
    game.engine().platform().clear();
    const ActivityFrame* frame = open(game);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->typeName(), c.type);
    EXPECT_EQ(frame->menuButton()->position(), c.topBar.menu);
    EXPECT_EQ(frame->nextButton()->position(), c.topBar.next);
    EXPECT_EQ(frame->retryButton()->position(), c.topBar.retry);
    EXPECT_EQ(frame->menuButton()->localZOrder(), c.topBarZ);
    EXPECT_FLOAT_EQ(frame->nextButton()->scale(), 0.0f);
    EXPECT_FLOAT_EQ(frame->retryButton()->scale(), 0.0f);
    EXPECT_EQ(game.engine().audioCount("stopAllEffects") > 0, c.stopsEffects);
    EXPECT_EQ(game.engine().platform().count("hideBannerAd"), c.hidesBanner ? 1 : 0);
}

TEST_P(ActivityScene, IgnoresTouchesUntilRegisteredThenGatesAsItSays) {
    const SceneCase& c = GetParam();
    PackGame game;
    ActivityFrame* frame = open(game);
    game.engine().advance(c.registration - 0.05);
    game.tapOn(*frame->menuButton());
    EXPECT_FALSE(frame->isBusy());
    EXPECT_EQ(game.engine().audioCount("playEffect", "TapButton.mp3"), 0);

    game.engine().advance(0.1);
    frame->DisableTouch();
    EXPECT_EQ(stage::engine().events().isEnabled(), c.gating == TouchGating::Listener);
    game.tapOn(*frame->menuButton());
    EXPECT_FALSE(frame->isBusy());
    frame->EnableTouch();
    game.tapOn(*frame->menuButton());
    EXPECT_TRUE(frame->isBusy());
}

TEST_P(ActivityScene, TheBackKeyDoesNothing) {
    PackGame game;
    openInteractive(game);
    const std::size_t sounds = game.engine().audioCalls().size();
    const std::size_t platformCalls = game.engine().platform().methods().size();
    game.engine().keyBack();
    game.engine().advance(2.0);
    EXPECT_EQ(game.runningType(), GetParam().type);
    EXPECT_TRUE(game.scenesShown().empty());
    EXPECT_EQ(game.engine().audioCalls().size(), sounds);
    EXPECT_EQ(game.engine().platform().methods().size(), platformCalls);
}

TEST_P(ActivityScene, MenuIsAnsweredOnceAndLeadsToTheLevelScreen) {
    PackGame game;
    ActivityFrame* frame = openInteractive(game);
    game.tapOn(*frame->menuButton());
    game.engine().advance(0.1);
    game.tapOn(*frame->menuButton());
    game.engine().tap({512, 384});
    EXPECT_EQ(game.engine().audioCount("playEffect", "TapButton.mp3"), 1);
    ASSERT_TRUE(game.advanceUntil("LoadingScreen", 1.0));
    EXPECT_EQ(game.layer<LoadingScreen>()->level(), kLevelScreenLevel);
    EXPECT_TRUE(game.advanceUntil("LevelScreen", 3.5));
    EXPECT_EQ(game.scenesShown(), (std::vector<std::string>{"LoadingScreen", "LevelScreen"}));
}

TEST_P(ActivityScene, RetryAfterCompletionBuildsTheSameLevelAfresh) {
    const SceneCase& c = GetParam();
    PackGame game;
    openInteractive(game);
    c.complete(game);
    const ActivityFrame* frame = game.layer<ActivityFrame>();
    ASSERT_NE(frame, nullptr);
    game.engine().advance(0.5);
    if (!c.revealsRetry) {
        EXPECT_FLOAT_EQ(frame->retryButton()->scale(), 0.0f);
        return;
    }
    game.tapOn(*frame->retryButton());
    ASSERT_TRUE(game.advanceUntil("LoadingScreen", 1.0));
    EXPECT_EQ(game.layer<LoadingScreen>()->level(), c.level);
    ASSERT_TRUE(game.advanceUntil(c.type, 3.5));
    const ActivityFrame* fresh = game.layer<ActivityFrame>();
    EXPECT_EQ(whichLevel, c.level);
    EXPECT_FLOAT_EQ(fresh->nextButton()->scale(), 0.0f);
}

// From its loading screen to the completion signal by touch alone, then on through Next, in a
// tablet's two orientations and on a phone.
TEST_P(ActivityScene, PlaysToItsCompletionAndNextLeadsOn) {
    const SceneCase& c = GetParam();
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{768, 1024}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        PackGame game(width, height);
        whichLevel = c.level;
        game.open(LoadingScreen::createScene(c.level, true));
        ASSERT_TRUE(game.advanceUntil(c.type, 3.0));
        game.engine().advance(c.registration + 0.05);
        c.complete(game);
        EXPECT_EQ(game.engine().audioCount("playEffect", "ViewDone.mp3"), 1);
        EXPECT_EQ(game.celebrations().size(), 1u);

        game.engine().advance(0.5);
        const ActivityFrame* frame = game.layer<ActivityFrame>();
        EXPECT_FLOAT_EQ(frame->retryButton()->scale(), c.revealsRetry ? 1.0f : 0.0f);
        game.tapOn(*frame->nextButton());
        EXPECT_EQ(whichLevel, c.nextLevel);
        ASSERT_TRUE(game.advanceUntil("LoadingScreen", 1.0));
        EXPECT_EQ(game.layer<LoadingScreen>()->level(), c.nextLevel);
    }
}

// Idle, and with the celebration's particles flying, a frame's update and drawing take nothing
// from the heap.
TEST_P(ActivityScene, FramesAllocateNothing) {
    const SceneCase& c = GetParam();
    PackGame game;
    openInteractive(game);
    (void)game.engine().render();
    game.engine().advance(3.0);
    EXPECT_EQ(allocationsOver(game, 120), 0);
    c.complete(game);
    game.engine().step();
    (void)game.engine().render();
    EXPECT_EQ(allocationsOver(game, 60), 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ActivityScene, ::testing::ValuesIn(kScenes),
                         [](const auto& named) { return std::string(named.param.type); });
