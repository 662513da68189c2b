// Every activity scene of the game through what the frame gives all of them: the top bar of its
// arrangement, touch registration and gating, the ignored back key, the busy guard, the
// completion signal, and Menu, Next and Retry leading where they should.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "activities/cooking/Khir.h"
#include "activities/cooking/Shiro.h"
#include "activities/decoration/DecorationScene.h"
#include "activities/decoration/DoliView.h"
#include "activities/decoration/PhotoShoot.h"
#include "activities/decoration/RoomDecoration.h"
#include "activities/frame/ActivityFrame.h"
#include "activities/haldi/Haldi.h"
#include "activities/haldi/HaldiMaking.h"
#include "activities/haldi/MenHaldi.h"
#include "activities/handfoot/HandOrnamentView.h"
#include "activities/handfoot/LegOrnamentView.h"
#include "activities/handfoot/Manicure_Daddy.h"
#include "activities/handfoot/Manicure_Girl.h"
#include "activities/handfoot/OrnamentScene.h"
#include "activities/handfoot/Pedicure_Daddy.h"
#include "activities/handfoot/Pedicure_Girl.h"
#include "activities/handfoot/Pedicure_Leg_Part_Daddy.h"
#include "activities/handfoot/Pedicure_Leg_Part_Girl.h"
#include "activities/spa/ManSpaView.h"
#include "activities/spa/SpaView.h"
#include "activities/styling/DressupView.h"
#include "activities/styling/MakeupView.h"
#include "activities/styling/ManDressUp.h"
#include "common/GameGlobals.h"
#include "common/LevelChange.h"
#include "common/LevelProgress.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "menus/LevelTable.h"
#include "menus/LoadingScreen.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/LevelPlayers.h"
#include "tests/support/PackGame.h"
#include "tests/support/PedicureDriver.h"
#include "tests/support/SpaDriver.h"

using stage::Vec2;

namespace {

// Steps and draws `frames` frames with no input; the heap allocations they made. The settings
// flushed before are written first: their writer's thread is no frame's, but its heap is the same.
int allocationsOver(PackGame& game, int frames) {
    game.engine().engine().syncStorage();
    const AllocationCounter allocations;
    for (int frame = 0; frame < frames; ++frame) {
        game.engine().step();
        if (frame % 5 == 0) (void)game.engine().render();
    }
    return allocations.count();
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
constexpr Arrangement kNoTopBar{};

// The steam flows over the face from the steamer in the hand.
void steamTheFace(PackGame& game) {
    SpaDriver play(game.engine());
    play.turnTo(3);
    play.pick(SpaTool::kSteamer);
    play.moveTo(play.fingerFor(SpaTool::kSteamer, play.scene().twin().dropHome[0]));
    EXPECT_EQ(play.scene().activeTool(), SpaTool::kSteamer);
}

// The wax spreads over the first toe from the box in the hand.
void waxTheToes(PackGame& game) {
    PedicureDriver play(game.engine());
    play.pick(PedicureScene::kWax);
    play.moveOver(PedicureScene::kWax, *play.scene().waxSpot(1));
    EXPECT_EQ(play.scene().activeTool(), PedicureScene::kWax);
}

// A makeup pick sends a sparkle trail over the face for 1.5 s.
void sendATrail(PackGame& game) {
    const StylingScene& makeup = *game.layer<StylingScene>();
    game.tapOn(*makeup.items().picture(0, 1));
    game.engine().step();
}

// The level table's row that opens `type`, or else the one whose scene hands over to it.
const LevelEntry* levelRowOf(std::string_view type) {
    const auto table = levelTable();
    auto row =
        std::find_if(table.begin(), table.end(), [type](const LevelEntry& e) { return e.scene == type; });
    if (row == table.end())
        row = std::find_if(table.begin(), table.end(),
                           [type](const LevelEntry& e) { return e.handsOverTo == type; });
    return row == table.end() ? nullptr : &*row;
}

// The activity the table lists after `level`, and the first after the last; -1 for a number that
// is no activity.
int followingLevel(int level) {
    const auto activities = activityLevels();
    const auto row = std::find_if(activities.begin(), activities.end(),
                                  [level](const LevelEntry& e) { return e.level == level; });
    if (row == activities.end()) return -1;
    return row + 1 == activities.end() ? activities.front().level : (row + 1)->level;
}

struct SceneCase {
    const char* type;
    std::shared_ptr<stage::Scene> (*create)();
    Arrangement topBar = kNoTopBar;
    int topBarZ = 100;
    float registration = 1.0f;
    TouchGating gating = TouchGating::Listener;
    bool stopsEffects = false;
    bool hidesBanner = false;
    // Puts a tool of the scene to work with a finger held down; null for a scene without tools.
    void (*atWork)(PackGame&) = nullptr;
    // Retry leads to this scene through the loading screen; null: the same scene again.
    const char* retryScene = nullptr;
    // Next opens this scene directly, without the loading screen and keeping the level; null:
    // the loading screen of the following level.
    const char* nextScene = nullptr;
    bool hasRetry = true;
    // A scene without a top bar and a completion of its own hands over to this one after
    // `handsOverAfter` seconds, keeping the level; null for a scene that is played. Its player
    // plays on through the scene it hands over to.
    const char* handsOverTo = nullptr;
    double handsOverAfter = 0.0;
    // The photo shoot has a Retry button that it never shows.
    bool revealsRetry = true;

    [[nodiscard]] bool hasTopBar() const { return handsOverTo == nullptr; }
    // The level the scene belongs to, from the level table: its own, or that of the scene that
    // opens it.
    [[nodiscard]] int level() const {
        const LevelEntry* row = levelRowOf(type);
        return row != nullptr ? row->level : -1;
    }
    // Opened by the router; a scene that another scene opens is opened directly with its level set.
    [[nodiscard]] bool routed() const {
        const LevelEntry* row = levelRowOf(type);
        return row != nullptr && row->scene == type;
    }
    [[nodiscard]] int nextLevel() const { return nextScene != nullptr ? level() : followingLevel(level()); }
};

const std::array kScenes{
    SceneCase{.type = "Manicure_Girl",
              .create = &Manicure_Girl::createScene,
              .topBar = kB,
              .topBarZ = 10000,
              .registration = 2.0f,
              .gating = TouchGating::Dispatcher,
              .hidesBanner = true},
    SceneCase{.type = "HandOrnamentView",
              .create = &HandOrnamentView::createScene,
              .topBar = kC,
              .registration = 1.0f,
              .stopsEffects = true},
    SceneCase{.type = "Pedicure_Leg_Part_Girl",
              .create = &Pedicure_Leg_Part_Girl::createScene,
              .topBarZ = 0,
              .registration = 2.0f,
              .gating = TouchGating::Dispatcher,
              .handsOverTo = "Pedicure_Girl",
              .handsOverAfter = 10.0},
    SceneCase{.type = "Pedicure_Girl",
              .create = &Pedicure_Girl::createScene,
              .topBar = kB,
              .topBarZ = 10000,
              .registration = 2.0f,
              .gating = TouchGating::Dispatcher,
              .atWork = waxTheToes,
              .retryScene = "Pedicure_Leg_Part_Girl"},
    SceneCase{.type = "LegOrnamentView",
              .create = &LegOrnamentView::createScene,
              .topBar = kC,
              .registration = 1.0f,
              .stopsEffects = true},
    SceneCase{.type = "Manicure_Daddy",
              .create = &Manicure_Daddy::createScene,
              .topBar = kB,
              .topBarZ = 10000,
              .registration = 2.0f,
              .gating = TouchGating::Dispatcher,
              .hidesBanner = true},
    SceneCase{.type = "Pedicure_Leg_Part_Daddy",
              .create = &Pedicure_Leg_Part_Daddy::createScene,
              .topBarZ = 0,
              .registration = 2.0f,
              .gating = TouchGating::Dispatcher,
              .handsOverTo = "Pedicure_Daddy",
              .handsOverAfter = 10.0},
    SceneCase{.type = "Pedicure_Daddy",
              .create = &Pedicure_Daddy::createScene,
              .topBar = kA,
              .topBarZ = 10000,
              .registration = 2.0f,
              .gating = TouchGating::Dispatcher,
              .atWork = waxTheToes,
              .retryScene = "Pedicure_Leg_Part_Daddy"},
    SceneCase{.type = "SpaView",
              .create = &SpaView::createScene,
              .topBar = kC,
              .registration = 2.0f,
              .gating = TouchGating::Dispatcher,
              .stopsEffects = true,
              .atWork = steamTheFace},
    SceneCase{.type = "ManSpaView",
              .create = &ManSpaView::createScene,
              .topBar = kC,
              .registration = 2.0f,
              .gating = TouchGating::Dispatcher,
              .stopsEffects = true,
              .atWork = steamTheFace},
    SceneCase{.type = "HaldiMaking",
              .create = &HaldiMaking::createScene,
              .topBar = kB,
              .registration = 2.0f,
              .nextScene = "Haldi",
              .hasRetry = false},
    SceneCase{.type = "Haldi",
              .create = &Haldi::createScene,
              .topBar = kB,
              .registration = 2.0f,
              .retryScene = "HaldiMaking"},
    SceneCase{.type = "MenHaldi",
              .create = &MenHaldi::createScene,
              .topBar = kB,
              .registration = 2.0f,
              .retryScene = "HaldiMaking"},
    SceneCase{.type = "MakeupView",
              .create = &MakeupView::createScene,
              .topBar = kD,
              .registration = 1.0f,
              .stopsEffects = true,
              .atWork = sendATrail},
    SceneCase{.type = "DressupView",
              .create = &DressupView::createScene,
              .topBar = kD,
              .registration = 1.0f,
              .stopsEffects = true},
    SceneCase{.type = "ManDressUp",
              .create = &ManDressUp::createScene,
              .topBar = kD,
              .registration = 1.0f,
              .stopsEffects = true},
    SceneCase{.type = "PhotoShoot",
              .create = &PhotoShoot::createScene,
              .topBar = kB,
              .registration = 2.0f,
              .revealsRetry = false},
    SceneCase{.type = "DoliView",
              .create = &DoliView::createScene,
              .topBar = kA,
              .registration = 1.0f,
              .stopsEffects = true},
    SceneCase{.type = "RoomDecoration",
              .create = &RoomDecoration::createScene,
              .topBar = kA,
              .registration = 1.0f,
              .stopsEffects = true},
    SceneCase{.type = "Khir", .create = &Khir::createScene, .topBar = kB, .registration = 2.0f},
    SceneCase{.type = "Shiro", .create = &Shiro::createScene, .topBar = kB, .registration = 2.0f},
};

void PrintTo(const SceneCase& c, std::ostream* out) {
    *out << c.type;
}

class ActivityScene : public ::testing::TestWithParam<SceneCase> {
protected:
    ActivityFrame* open(PackGame& game) const {
        whichLevel = GetParam().level();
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
    EXPECT_EQ(game.engine().audioCount("stopAllEffects") > 0, c.stopsEffects);
    EXPECT_EQ(game.engine().platform().count("hideBannerAd"), c.hidesBanner ? 1 : 0);
    if (!c.hasTopBar()) {
        EXPECT_EQ(frame->menuButton(), nullptr);
        EXPECT_EQ(frame->nextButton(), nullptr);
        EXPECT_EQ(frame->retryButton(), nullptr);
        return;
    }
    EXPECT_EQ(frame->menuButton()->position(), c.topBar.menu);
    EXPECT_EQ(frame->nextButton()->position(), c.topBar.next);
    EXPECT_EQ(frame->menuButton()->localZOrder(), c.topBarZ);
    EXPECT_FLOAT_EQ(frame->nextButton()->scale(), 0.0f);
    if (c.hasRetry) {
        EXPECT_EQ(frame->retryButton()->position(), c.topBar.retry);
        EXPECT_FLOAT_EQ(frame->retryButton()->scale(), 0.0f);
    } else {
        EXPECT_EQ(frame->retryButton(), nullptr);
    }
}

TEST_P(ActivityScene, IgnoresTouchesUntilRegisteredThenGatesAsItSays) {
    const SceneCase& c = GetParam();
    PackGame game;
    ActivityFrame* frame = open(game);
    game.engine().advance(c.registration - 0.05);
    EXPECT_EQ(frame->touchListener(), nullptr);
    if (c.hasTopBar()) {
        game.tapOn(*frame->menuButton());
        EXPECT_FALSE(frame->isBusy());
        EXPECT_EQ(game.engine().audioCount("playEffect", "TapButton.mp3"), 0);
    }

    game.engine().advance(0.1);
    EXPECT_NE(frame->touchListener(), nullptr);
    frame->DisableTouch();
    EXPECT_EQ(stage::engine().events().isEnabled(), c.gating == TouchGating::Listener);
    if (!c.hasTopBar()) return;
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
    if (!GetParam().hasTopBar()) GTEST_SKIP() << "no top bar";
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
    playerFor(c.type)(game);
    const ActivityFrame* frame = game.layer<ActivityFrame>();
    ASSERT_NE(frame, nullptr);
    if (!c.hasRetry) {
        EXPECT_EQ(frame->retryButton(), nullptr);
        return;
    }
    if (!c.revealsRetry) {
        EXPECT_FLOAT_EQ(frame->retryButton()->scale(), 0.0f);
        return;
    }
    game.engine().advance(0.5);
    game.tapOn(*frame->retryButton());
    ASSERT_TRUE(game.advanceUntil("LoadingScreen", 1.0));
    EXPECT_EQ(game.layer<LoadingScreen>()->level(), c.level());
    ASSERT_TRUE(game.advanceUntil(c.retryScene != nullptr ? c.retryScene : c.type, 3.5));
    const ActivityFrame* fresh = game.layer<ActivityFrame>();
    EXPECT_EQ(whichLevel, c.level());
    // A scene without a top bar has no Next to hide.
    const stage::Sprite* next = fresh->nextButton();
    EXPECT_TRUE(next == nullptr || next->scale() == 0.0f);
}

// From its loading screen to the completion signal by touch alone, then on through Next, in a
// tablet's two orientations and on a phone.
TEST_P(ActivityScene, PlaysToItsCompletionAndNextLeadsOn) {
    const SceneCase& c = GetParam();
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{768, 1024}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        PackGame game(width, height);
        whichLevel = c.level();
        game.open(c.routed() ? LoadingScreen::createScene(c.level(), true) : c.create());
        ASSERT_TRUE(game.advanceUntil(c.type, 3.0));
        game.engine().advance(c.registration + 0.05);
        EXPECT_FALSE(isLevelDone(c.level()));
        playerFor(c.type)(game);
        EXPECT_EQ(game.engine().audioCount("playEffect", "ViewDone.mp3"), 1);
        EXPECT_EQ(game.celebrations().size(), 1u);
        // The level screen marks the level's card, unless the level goes on in the next scene.
        EXPECT_EQ(isLevelDone(c.level()), c.nextScene == nullptr);

        game.engine().advance(0.5);
        const ActivityFrame* frame = game.layer<ActivityFrame>();
        if (c.hasRetry) {
            EXPECT_FLOAT_EQ(frame->retryButton()->scale(), c.revealsRetry ? 1.0f : 0.0f);
        }
        const std::size_t shown = game.scenesShown().size();
        game.tapOn(*frame->nextButton());
        EXPECT_EQ(whichLevel, c.nextLevel());
        if (c.nextScene != nullptr) {
            ASSERT_TRUE(game.advanceUntil(c.nextScene, 1.0));
            EXPECT_EQ(game.scenesShown().size(), shown + 1);
            continue;
        }
        ASSERT_TRUE(game.advanceUntil("LoadingScreen", 1.0));
        EXPECT_EQ(game.layer<LoadingScreen>()->level(), c.nextLevel());
    }
}

// Idle, with a tool at work, and with the celebration's particles flying, a frame's update and
// drawing take nothing from the heap.
TEST_P(ActivityScene, FramesAllocateNothing) {
    const SceneCase& c = GetParam();
    PackGame game;
    openInteractive(game);
    (void)game.engine().render();
    game.engine().advance(3.0);
    EXPECT_EQ(allocationsOver(game, 120), 0);
    if (c.atWork != nullptr) {
        c.atWork(game);
        (void)game.engine().render();
        EXPECT_EQ(allocationsOver(game, 60), 0) << "with a tool at work";
        game.engine().touchUp({0, 0});
        game.engine().advance(1.0);
    }
    playerFor(c.type)(game);
    // The completion writes the level's mark to the settings on a thread of its own; the frames
    // are counted once it is on the disk.
    game.engine().engine().syncStorage();
    // The frame that first shows a picture decodes it, once; the frames after it take nothing.
    (void)game.engine().render();
    EXPECT_EQ(allocationsOver(game, 60), 0);
}

// A new level, or a scene a level hands over to, is not left out of the cases above.
TEST(ActivityScenes, CoverEveryActivityOfTheLevelTableAndTheScenesItHandsOverTo) {
    for (const LevelEntry& level : activityLevels()) {
        for (const std::string_view scene : {level.scene, level.handsOverTo}) {
            if (scene.empty()) continue;
            EXPECT_TRUE(std::any_of(kScenes.begin(), kScenes.end(),
                                    [scene](const SceneCase& c) { return c.type == scene; }))
                << "level " << level.level << ": " << scene << " has no case";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ActivityScene, ::testing::ValuesIn(kScenes),
                         [](const auto& named) { return std::string(named.param.type); });

namespace {

std::vector<SceneCase> handOverScenes() {
    std::vector<SceneCase> found;
    for (const SceneCase& c : kScenes) {
        if (!c.hasTopBar()) found.push_back(c);
    }
    return found;
}

class HandOverScene : public ActivityScene {};

}  // namespace

// A scene that the player only watches gives way to the next one at its time to the frame,
// at once, and the level stays what it was, so that Retry there rebuilds it.
TEST_P(HandOverScene, HandsOverByItselfWhenItsTimeComesKeepingTheLevel) {
    const SceneCase& c = GetParam();
    PackGame game;
    open(game);
    const int frames = static_cast<int>(c.handsOverAfter / stage::HeadlessEngine::kStep + 0.5);
    game.engine().step(frames - 1);
    EXPECT_EQ(game.runningType(), c.type);
    game.engine().step();
    EXPECT_EQ(game.runningType(), c.handsOverTo);
    EXPECT_FALSE(game.engine().director().isInTransition());
    EXPECT_EQ(game.scenesShown(), (std::vector<std::string>{c.handsOverTo}));
    EXPECT_EQ(whichLevel, c.level());
}

INSTANTIATE_TEST_SUITE_P(Scenes, HandOverScene, ::testing::ValuesIn(handOverScenes()),
                         [](const auto& named) { return std::string(named.param.type); });
