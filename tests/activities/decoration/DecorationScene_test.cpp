/*
 * Runs one set of behaviour checks over two decoration scenes, reached through their shared type
 * DecorationScene. The rows of kScenes supply the factory, level, picture pattern and sizes, and
 * the tests loop over them with a new PackGame for each run. A scene takes taps only after about a
 * second, so the helpers step time past that wait before the first tap. Results are read from the
 * scene's pictures, item numbers and tag, from the recorded sounds, and from the global
 * whichLevel.
 */
#include "activities/decoration/DecorationScene.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "activities/decoration/DoliView.h"
#include "activities/decoration/RoomDecoration.h"
#include "common/GameGlobals.h"
#include "engine/scene/Engine.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "menus/LoadingScreen.h"
#include "tests/support/PackGame.h"

using stage::Vec2;

namespace {

// The type text must match the name the game reports for a running scene, as it is compared with
// runningType and passed to advanceUntil. The pattern serves as a printf format, so it needs two
// %d, category first and item second.
struct SceneCase {
    const char* type;
    std::shared_ptr<stage::Scene> (*create)();
    int level;
    const char* pattern;
    int categories;
    int items;
    // The scene the following level opens, if it is one of these.
    const char* following;
};

constexpr std::array kScenes{
    SceneCase{"DoliView", &DoliView::createScene, 15, "Doli_Use_%d_Item_%d.png", 5, 5, "RoomDecoration"},
    SceneCase{"RoomDecoration", &RoomDecoration::createScene, 16, "RD_Use_%d_Item_%d.png", 3, 10, nullptr},
};

// Longer than a button's press animation.
constexpr double kSettle = 0.25;

// Both numbers start at 1, while the scene's category indexes start at 0, so callers add one:
// index 1 with item 3 in DoliView gives "Doli_Use_2_Item_3.png".
std::string pictureOf(const SceneCase& c, int category, int item) {
    char name[64];
    std::snprintf(name, sizeof name, c.pattern, category, item);
    return name;
}

// The 1.05 seconds carry the scene just past its one-second wait. The pointer refers to the scene
// now running, so a test that moves to another scene must ask for the layer again.
DecorationScene* openInteractive(PackGame& game, const SceneCase& c) {
    whichLevel = c.level;
    game.open(c.create());
    game.engine().advance(1.05);
    return game.layer<DecorationScene>();
}

// The pause after the tap lets the press animation end, so the same button can be pressed again by
// the next call.
void press(PackGame& game, const DecorationScene& scene, int category) {
    game.tapOn(*scene.categoryButton(category));
    game.engine().advance(kSettle);
}

int sparkleSounds(PackGame& game) {
    return game.engine().audioCount("playEffect", "Sparkle_1.mp3") +
           game.engine().audioCount("playEffect", "Sparkle_2.mp3");
}

}  // namespace

TEST(DecorationScene, EachTapShowsTheNextPictureAndWrapsRound) {
    for (const SceneCase& c : kScenes) {
        for (int category = 0; category < c.categories; ++category) {
            SCOPED_TRACE(testing::Message() << c.type << " category " << category + 1);
            PackGame game;
            DecorationScene* scene = openInteractive(game, c);
            std::vector<std::string> others;
            // Remembers the pictures as built instead of assuming item 1, since DoliView builds
            // its second category with item 2.
            for (int i = 0; i < c.categories; ++i) others.push_back(scene->decoration(i)->fileName());

            // One tap more than there are pictures, so the last one has to wrap. With 5 items, tap
            // 5 gives (5 - 1) % 5 + 1 = 5 and tap 6 gives 5 % 5 + 1 = 1.
            for (int tap = 1; tap <= c.items + 1; ++tap) {
                press(game, *scene, category);
                const int expected = (tap - 1) % c.items + 1;
                EXPECT_EQ(scene->decoration(category)->fileName(), pictureOf(c, category + 1, expected));
                EXPECT_EQ(scene->decoration(category)->opacity(), 255);
                EXPECT_EQ(scene->itemNumber(category), expected);
            }
            EXPECT_EQ(scene->currentCategory(), category);
            for (int i = 0; i < c.categories; ++i) {
                if (i == category) continue;
                EXPECT_EQ(scene->decoration(i)->fileName(), others[static_cast<std::size_t>(i)]);
            }
        }
    }
}

TEST(DecorationScene, ButtonIgnoresTapsWhileItsPressAnimationRuns) {
    for (const SceneCase& c : kScenes) {
        SCOPED_TRACE(c.type);
        PackGame game;
        DecorationScene* scene = openInteractive(game, c);
        game.tapOn(*scene->categoryButton(0));
        game.engine().advance(0.1);
        game.engine().tap(scene->categoryButton(0)->position());
        EXPECT_EQ(scene->itemNumber(0), 1);
        EXPECT_EQ(game.engine().audioCount("playEffect", "TapItem.mp3"), 1);
        EXPECT_EQ(sparkleSounds(game), 1);

        // Brings the time since the first tap to 0.1 + 0.15 = 0.25 seconds, the same pause as
        // kSettle, after which the button answers again.
        game.engine().advance(0.15);
        game.tapOn(*scene->categoryButton(0));
        EXPECT_EQ(scene->itemNumber(0), 2);
    }
}

TEST(DecorationScene, CompletesOnceWhenEveryCategoryIsDecorated) {
    for (const SceneCase& c : kScenes) {
        SCOPED_TRACE(c.type);
        PackGame game;
        DecorationScene* scene = openInteractive(game, c);
        // Leaves out the last category but goes round three times: 12 taps in DoliView, 6 in
        // RoomDecoration. Both exceed the number of categories, so completion must depend on which
        // categories were decorated, not on the count of taps.
        for (int round = 0; round < 3; ++round) {
            for (int category = 0; category + 1 < c.categories; ++category) press(game, *scene, category);
        }
        EXPECT_NE(scene->tag(), kCompletionTag);
        EXPECT_EQ(game.engine().audioCount("playEffect", "ViewDone.mp3"), 0);
        EXPECT_FLOAT_EQ(scene->nextButton()->scale(), 0.0f);

        press(game, *scene, c.categories - 1);
        EXPECT_EQ(scene->tag(), kCompletionTag);
        EXPECT_EQ(game.engine().audioCount("playEffect", "ViewDone.mp3"), 1);
        // Gives the buttons time to grow. Retry must be at full size by now, while Next is only
        // held to a lower bound.
        game.engine().advance(0.5);
        EXPECT_FLOAT_EQ(scene->retryButton()->scale(), 1.0f);
        EXPECT_GT(scene->nextButton()->scale(), 0.85f);

        // Going over finished categories again must not repeat the completion sound or the
        // celebration.
        for (int category = 0; category < c.categories; ++category) press(game, *scene, category);
        EXPECT_EQ(game.engine().audioCount("playEffect", "ViewDone.mp3"), 1);
        EXPECT_EQ(game.celebrations().size(), 1u);
    }
}

TEST(DecorationScene, ButtonsAreSilentWhileATopBarButtonIsBusy) {
    for (const SceneCase& c : kScenes) {
        SCOPED_TRACE(c.type);
        PackGame game;
        DecorationScene* scene = openInteractive(game, c);
        game.tapOn(*scene->menuButton());
        game.engine().advance(0.1);
        for (int category = 0; category < c.categories; ++category)
            game.tapOn(*scene->categoryButton(category));
        for (int category = 0; category < c.categories; ++category) EXPECT_EQ(scene->itemNumber(category), 0);
        EXPECT_EQ(game.engine().audioCount("playEffect", "TapItem.mp3"), 0);
    }
}

TEST(DecorationScene, WaitsOneSecondAndGatesItsOwnListener) {
    for (const SceneCase& c : kScenes) {
        SCOPED_TRACE(c.type);
        PackGame game;
        game.open(c.create());
        auto* scene = game.layer<DecorationScene>();
        ASSERT_NE(scene, nullptr);
        EXPECT_GE(game.engine().audioCount("stopAllEffects"), 1);
        // The two steps bracket the wait: the tap at 0.95 seconds is ignored, the one at 0.95 +
        // 0.1 = 1.05 is taken.
        game.engine().advance(0.95);
        game.tapOn(*scene->categoryButton(0));
        EXPECT_EQ(scene->itemNumber(0), 0);
        game.engine().advance(0.1);
        game.tapOn(*scene->categoryButton(0));
        EXPECT_EQ(scene->itemNumber(0), 1);

        scene->DisableTouch();
        EXPECT_TRUE(stage::engine().events().isEnabled());
        // Lets the press animation of the tap above run out. Otherwise the next tap would be
        // ignored for that reason, and the test would pass even if DisableTouch did nothing.
        game.engine().advance(kSettle);
        game.tapOn(*scene->categoryButton(0));
        EXPECT_EQ(scene->itemNumber(0), 1);
    }
}

TEST(DecorationScene, BackKeyDoesNothing) {
    for (const SceneCase& c : kScenes) {
        SCOPED_TRACE(c.type);
        PackGame game;
        openInteractive(game, c);
        // Opening the scene already records audio calls, so the counts are taken here and only
        // what the back key adds can make a difference.
        const std::size_t sounds = game.engine().audioCalls().size();
        const std::size_t platformCalls = game.engine().platform().methods().size();
        game.engine().keyBack();
        game.engine().advance(2.0);
        EXPECT_EQ(game.runningType(), c.type);
        EXPECT_TRUE(game.scenesShown().empty());
        EXPECT_EQ(game.engine().audioCalls().size(), sounds);
        EXPECT_EQ(game.engine().platform().methods().size(), platformCalls);
    }
}

TEST(DecorationScene, TopBarOfArrangementA) {
    struct Case {
        int width;
        int height;
        Vec2 menu;
        Vec2 next;
        Vec2 retry;
    };
    // In the first two windows the buttons keep 55 units from the edges, as in 1024 - 55 = 969,
    // and Next lies 105 below Retry. The wide window shows more at the sides, so x leaves the
    // range 0 to 1024: -73 and 1097 both lie 585 from the middle at 512.
    constexpr std::array windows{
        Case{1024, 768, {55, 713}, {969, 608}, {969, 713}},
        Case{768, 1024, {55, 969}, {713, 864}, {713, 969}},
        Case{1920, 1080, {-73, 713}, {1097, 608}, {1097, 713}},
    };
    for (const SceneCase& c : kScenes) {
        for (const Case& w : windows) {
            SCOPED_TRACE(testing::Message() << c.type << " " << w.width << "x" << w.height);
            PackGame game(w.width, w.height);
            game.open(c.create());
            const auto* scene = game.layer<DecorationScene>();
            EXPECT_EQ(scene->menuButton()->position(), w.menu);
            EXPECT_EQ(scene->nextButton()->position(), w.next);
            EXPECT_EQ(scene->retryButton()->position(), w.retry);
            EXPECT_EQ(scene->menuButton()->localZOrder(), 100);
        }
    }
}

TEST(DecorationScene, PlaythroughFromTheLoadingScreenToTheNextLevel) {
    for (const SceneCase& c : kScenes) {
        for (const auto& [width, height] :
             {std::pair{1024, 768}, std::pair{768, 1024}, std::pair{1920, 1080}}) {
            SCOPED_TRACE(testing::Message() << c.type << " " << width << "x" << height);
            PackGame game(width, height);
            whichLevel = c.level;
            game.open(LoadingScreen::createScene(c.level, true));
            ASSERT_TRUE(game.advanceUntil(c.type, 3.0));
            auto* scene = game.layer<DecorationScene>();
            game.engine().advance(1.05);

            for (int category = 0; category < c.categories; ++category) press(game, *scene, category);
            EXPECT_EQ(scene->tag(), kCompletionTag);
            EXPECT_EQ(game.engine().audioCount("playEffect", "ViewDone.mp3"), 1);

            game.engine().advance(0.5);
            game.tapOn(*scene->nextButton());
            EXPECT_EQ(whichLevel, c.level + 1);
            ASSERT_TRUE(game.advanceUntil("LoadingScreen", 1.0));
            EXPECT_EQ(game.layer<LoadingScreen>()->level(), c.level + 1);
            // RoomDecoration has no following scene in the table, so its run ends at the loading
            // screen; DoliView must go on to open RoomDecoration.
            if (c.following != nullptr) {
                EXPECT_TRUE(game.advanceUntil(c.following, 3.5));
            }
        }
    }
}

TEST(DecorationScene, RetryBuildsTheSameLevelAfresh) {
    for (const SceneCase& c : kScenes) {
        SCOPED_TRACE(c.type);
        PackGame game;
        DecorationScene* scene = openInteractive(game, c);
        for (int category = 0; category < c.categories; ++category) press(game, *scene, category);
        game.engine().advance(0.5);
        game.tapOn(*scene->retryButton());
        ASSERT_TRUE(game.advanceUntil("LoadingScreen", 1.0));
        EXPECT_EQ(game.layer<LoadingScreen>()->level(), c.level);
        ASSERT_TRUE(game.advanceUntil(c.type, 3.5));

        // Retry leads through the loading screen to a newly built scene, so state is read from its
        // layer and no longer through the earlier pointer.
        const auto* fresh = game.layer<DecorationScene>();
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(whichLevel, c.level);
        EXPECT_NE(fresh->tag(), kCompletionTag);
        EXPECT_FLOAT_EQ(fresh->nextButton()->scale(), 0.0f);
        for (int category = 0; category < c.categories; ++category) EXPECT_EQ(fresh->itemNumber(category), 0);
    }
}
