/*
 * Runs the hand and the leg ornament activities through the same tests, since both come up as an
 * OrnamentScene layer. Each test walks the kTwins table, opens the view in a new PackGame, moves
 * simulated time on and taps, then reads back item numbers, pictures, sounds or positions. The
 * global whichLevel links the tests to the game: where the level matters it is set before the
 * scene is built, and Next is expected to raise it. Time has to be advanced between taps, because
 * the scene ignores touches at first and a button ignores them during its press animation.
 */
#include "activities/handfoot/OrnamentScene.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "activities/handfoot/HandOrnamentView.h"
#include "activities/handfoot/LegOrnamentView.h"
#include "common/GameGlobals.h"
#include "engine/scene/Engine.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "menus/LoadingScreen.h"
#include "tests/support/PackGame.h"

using stage::Vec2;

namespace {

// The pattern goes to snprintf with two int arguments, category first and item second, so a new
// row needs two %d in that order. The type is compared with the running scene's type name, and
// layers is the number of pictures shown for one category.
struct TwinCase {
    const char* type;
    std::shared_ptr<stage::Scene> (*create)();
    int level;
    const char* pattern;
    int layers;
};

constexpr std::array kTwins{
    TwinCase{"HandOrnamentView", &HandOrnamentView::createScene, 2, "HandOrn_Use_%d_Item_%d.png", 1},
    TwinCase{"LegOrnamentView", &LegOrnamentView::createScene, 4, "LegOrn_Use_%d_Item_%d.png", 2},
};

// Longer than a button's press animation.
constexpr double kSettle = 0.25;

// The category counts from 1 here but from 0 in the scene's accessors, so callers add 1. For the
// hand row, category 3 and item 10 give HandOrn_Use_3_Item_10.png, 25 characters, well inside the
// 64 of the buffer.
std::string pictureOf(const TwinCase& c, int category, int item) {
    char name[64];
    std::snprintf(name, sizeof name, c.pattern, category, item);
    return name;
}

// Sets the level before the scene is created, then advances just past the first second, during
// which the scene takes no taps.
OrnamentScene* openInteractive(PackGame& game, const TwinCase& c) {
    whichLevel = c.level;
    game.open(c.create());
    game.engine().advance(1.05);
    return game.layer<OrnamentScene>();
}

// Waits after the tap so that the next press of the same button is not swallowed by its animation.
void press(PackGame& game, const OrnamentScene& scene, int category) {
    game.tapOn(*scene.categoryButton(category));
    game.engine().advance(kSettle);
}

}  // namespace

TEST(OrnamentScene, EleventhTapShowsTheFirstOrnamentAgain) {
    for (const TwinCase& c : kTwins) {
        for (int category = 0; category < OrnamentScene::kCategories; ++category) {
            SCOPED_TRACE(testing::Message() << c.type << " category " << category + 1);
            PackGame game;
            OrnamentScene* scene = openInteractive(game, c);
            ASSERT_EQ(scene->pictureLayerCount(), c.layers);
            for (int tap = 1; tap <= 11; ++tap) {
                press(game, *scene, category);
                // Ten ornaments in a cycle numbered from 1: tap 10 gives 10, and tap 11 gives (11
                // - 1) % 10 + 1 = 1.
                const int expected = (tap - 1) % 10 + 1;
                EXPECT_EQ(scene->itemNumber(category), expected);
                for (int layer = 0; layer < c.layers; ++layer) {
                    EXPECT_EQ(scene->ornament(layer, category)->fileName(),
                              pictureOf(c, category + 1, expected));
                    EXPECT_EQ(scene->ornament(layer, category)->opacity(), 255);
                }
            }
            // The cycle wraps to 1 and not to 0, which is the number a category has before its
            // first tap.
            EXPECT_EQ(scene->itemNumber(category), 1);
            EXPECT_EQ(scene->selectedCategory(), category);
        }
    }
}

TEST(OrnamentScene, ButtonIgnoresTapsWhileItsPressAnimationRuns) {
    for (const TwinCase& c : kTwins) {
        SCOPED_TRACE(c.type);
        PackGame game;
        OrnamentScene* scene = openInteractive(game, c);
        game.tapOn(*scene->categoryButton(0));
        // The two taps that must be lost come 0.05 s and 0.15 s after the first one.
        game.engine().advance(0.05);
        EXPECT_LT(scene->categoryButton(0)->scale(), 1.0f);
        game.engine().tap(scene->categoryButton(0)->position());
        game.engine().advance(0.1);
        game.engine().tap(scene->categoryButton(0)->position());
        EXPECT_EQ(scene->itemNumber(0), 1);
        EXPECT_EQ(game.engine().audioCount("playEffect", "TapItem.mp3"), 1);

        // This makes 0.25 s since the first tap, the same time as kSettle, so the button answers
        // again.
        game.engine().advance(0.1);
        game.tapOn(*scene->categoryButton(0));
        EXPECT_EQ(scene->itemNumber(0), 2);
    }
}

TEST(OrnamentScene, CompletesOnceEveryCategoryHasBeenChosen) {
    for (const TwinCase& c : kTwins) {
        SCOPED_TRACE(c.type);
        PackGame game;
        OrnamentScene* scene = openInteractive(game, c);
        // Sixteen presses on two categories must not complete the scene: what counts is the
        // different categories chosen, not the number of taps.
        for (int tap = 0; tap < 12; ++tap) press(game, *scene, 1);
        press(game, *scene, 0);
        for (int tap = 0; tap < 3; ++tap) press(game, *scene, 1);
        EXPECT_NE(scene->tag(), kCompletionTag);
        EXPECT_EQ(game.engine().audioCount("playEffect", "ViewDone.mp3"), 0);

        press(game, *scene, 2);
        EXPECT_EQ(scene->tag(), kCompletionTag);
        EXPECT_EQ(game.engine().audioCount("playEffect", "ViewDone.mp3"), 1);
        game.engine().advance(0.5);
        EXPECT_FLOAT_EQ(scene->retryButton()->scale(), 1.0f);

        // Choosing again after completion still works the buttons but must not bring a second
        // sound or celebration.
        for (int category = 0; category < OrnamentScene::kCategories; ++category)
            press(game, *scene, category);
        EXPECT_EQ(game.engine().audioCount("playEffect", "ViewDone.mp3"), 1);
        EXPECT_EQ(game.celebrations().size(), 1u);
    }
}

TEST(OrnamentScene, WaitsOneSecondAndGatesItsOwnListener) {
    for (const TwinCase& c : kTwins) {
        SCOPED_TRACE(c.type);
        PackGame game;
        game.open(c.create());
        auto* scene = game.layer<OrnamentScene>();
        ASSERT_NE(scene, nullptr);
        EXPECT_GE(game.engine().audioCount("stopAllEffects"), 1);
        game.engine().advance(0.95);
        game.tapOn(*scene->categoryButton(0));
        EXPECT_EQ(scene->itemNumber(0), 0);
        // The first tap came at 0.95 s and was ignored; this one comes at 1.05 s, just past the
        // wait.
        game.engine().advance(0.1);
        game.tapOn(*scene->categoryButton(0));
        EXPECT_EQ(scene->itemNumber(0), 1);

        scene->DisableTouch();
        // Only the scene's own listener may be switched off. The dispatcher is shared, so
        // disabling it would silence other listeners too.
        EXPECT_TRUE(stage::engine().events().isEnabled());
        // Without this wait the next tap could be lost to the press animation, and the check would
        // pass even with the listener still on.
        game.engine().advance(kSettle);
        game.tapOn(*scene->categoryButton(0));
        EXPECT_EQ(scene->itemNumber(0), 1);
    }
}

TEST(OrnamentScene, BackKeyDoesNothing) {
    for (const TwinCase& c : kTwins) {
        SCOPED_TRACE(c.type);
        PackGame game;
        openInteractive(game, c);
        const std::size_t sounds = game.engine().audioCalls().size();
        const std::size_t platformCalls = game.engine().platform().methods().size();
        game.engine().keyBack();
        // Two seconds give a delayed scene change or sound time to show itself.
        game.engine().advance(2.0);
        EXPECT_EQ(game.runningType(), c.type);
        EXPECT_TRUE(game.scenesShown().empty());
        EXPECT_EQ(game.engine().audioCalls().size(), sounds);
        EXPECT_EQ(game.engine().platform().methods().size(), platformCalls);
    }
}

TEST(OrnamentScene, TopBarOfArrangementC) {
    struct Case {
        int width;
        int height;
        Vec2 menu;
        Vec2 next;
        Vec2 retry;
    };
    // In each window Next sits 105 below the menu button and retry 105 to its left. The widest
    // window keeps the heights of the first and moves the three buttons 128 to the right, for
    // example 969 to 1097.
    constexpr std::array windows{
        Case{1024, 768, {969, 713}, {969, 608}, {864, 713}},
        Case{768, 1024, {713, 969}, {713, 864}, {608, 969}},
        Case{1920, 1080, {1097, 713}, {1097, 608}, {992, 713}},
    };
    for (const TwinCase& c : kTwins) {
        for (const Case& w : windows) {
            SCOPED_TRACE(testing::Message() << c.type << " " << w.width << "x" << w.height);
            PackGame game(w.width, w.height);
            game.open(c.create());
            const auto* scene = game.layer<OrnamentScene>();
            ASSERT_NE(scene, nullptr);
            EXPECT_EQ(scene->menuButton()->position(), w.menu);
            EXPECT_EQ(scene->nextButton()->position(), w.next);
            EXPECT_EQ(scene->retryButton()->position(), w.retry);
            EXPECT_EQ(scene->menuButton()->localZOrder(), 100);
        }
    }
}

TEST(OrnamentScene, PlaythroughFromTheLoadingScreenToTheNextLevel) {
    for (const TwinCase& c : kTwins) {
        for (const auto& [width, height] :
             {std::pair{1024, 768}, std::pair{768, 1024}, std::pair{1920, 1080}}) {
            SCOPED_TRACE(testing::Message() << c.type << " " << width << "x" << height);
            PackGame game(width, height);
            // The global and the loading screen's argument must agree, as the level expected at
            // the end is derived from the same number.
            whichLevel = c.level;
            game.open(LoadingScreen::createScene(c.level, true));
            ASSERT_TRUE(game.advanceUntil(c.type, 3.0));
            auto* scene = game.layer<OrnamentScene>();
            ASSERT_NE(scene, nullptr);
            game.engine().advance(1.05);

            for (int category = 0; category < OrnamentScene::kCategories; ++category)
                press(game, *scene, category);
            EXPECT_EQ(scene->tag(), kCompletionTag);
            EXPECT_EQ(game.engine().audioCount("playEffect", "ViewDone.mp3"), 1);

            game.engine().advance(0.5);
            game.tapOn(*scene->nextButton());
            // The level rises with the tap itself, before the loading screen is up: 2 becomes 3
            // for the hand and 4 becomes 5 for the leg.
            EXPECT_EQ(whichLevel, c.level + 1);
            ASSERT_TRUE(game.advanceUntil("LoadingScreen", 1.0));
            EXPECT_EQ(game.layer<LoadingScreen>()->level(), c.level + 1);
        }
    }
}
