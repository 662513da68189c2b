// Levels 7 and 8 played end to end by touch: the bride's paste, straight on to her haldi, the
// groom's paste through the loading screen, straight on to his haldi, then level 9.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/GameGlobals.h"
#include "menus/LoadingScreen.h"
#include "tests/support/HaldiDriver.h"
#include "tests/support/PackGame.h"

namespace {

// One window size to run the whole chain in; the name becomes the suffix of the generated test's
// name.
struct WindowCase {
    const char* name;
    int width;
    int height;
};

void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

class HaldiChainTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(HaldiChainTest, BridePasteThenHerHaldiThenGroomPasteThenHisHaldiThenLevelNine) {
    PackGame game(GetParam().width, GetParam().height);
    HaldiDriver play(game.engine());
    whichLevel = 7;
    game.open(LoadingScreen::createScene(7, true));
    ASSERT_TRUE(game.advanceUntil("HaldiMaking", 3.0));

    for (const char* application : {"Haldi", "MenHaldi"}) {
        SCOPED_TRACE(application);
        // Read before any tap, because the level moves on within the round: 7 in the first round,
        // 8 in the second.
        const int level = whichLevel;
        // Touches register 2 s after the scene is built, so a tap sent sooner would be lost.
        game.engine().advance(2.05);
        play.makePaste();
        game.engine().advance(0.5);
        game.tapOn(*play.paste().nextButton());
        // Paste and application belong to one level, so leaving the paste keeps the number.
        EXPECT_EQ(whichLevel, level);
        ASSERT_TRUE(game.advanceUntil(application, 1.5));
        EXPECT_EQ(whichLevel, level);

        game.engine().advance(2.05);
        play.applyAll();
        game.engine().advance(0.5);
        game.tapOn(*play.application().nextButton());
        // The level moves on with the tap itself, before the loading screen appears; that screen
        // then carries the same number, 8 after the first round and 9 after the second.
        EXPECT_EQ(whichLevel, level + 1);
        ASSERT_TRUE(game.advanceUntil("LoadingScreen", 1.5));
        EXPECT_EQ(game.layer<LoadingScreen>()->level(), level + 1);
        // Only the first round leads on to another paste; the second ends at the loading screen
        // for level 9.
        if (level == 7) {
            ASSERT_TRUE(game.advanceUntil("HaldiMaking", 3.0));
        }
    }
    // The loading screen opened at the start is not in this list, which begins with the first
    // paste.
    EXPECT_EQ(game.scenesShown(), (std::vector<std::string>{"HaldiMaking", "Haldi", "LoadingScreen",
                                                            "HaldiMaking", "MenHaldi", "LoadingScreen"}));
    // Two rounds of two finished views, with one sound for each view.
    EXPECT_EQ(game.engine().audioCount("playEffect", "ViewDone.mp3"), 4);
}

INSTANTIATE_TEST_SUITE_P(Windows, HaldiChainTest,
                         ::testing::Values(WindowCase{"Landscape", 1024, 768},
                                           WindowCase{"Portrait", 768, 1024}, WindowCase{"Phone", 1920, 1080},
                                           WindowCase{"TallPhone", 1080, 1920}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
