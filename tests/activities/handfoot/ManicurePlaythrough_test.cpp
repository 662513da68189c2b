/*
 * Plays one manicure level from the level card to the loading screen of the following level, using
 * touches and simulated time. Each parameter gives a level, the scene type it must lead to and a
 * screen size. The stages depend on one another, since every screen is reached from the one before
 * it, so a wrong screen stops the test through an ASSERT.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "activities/handfoot/ManicureScene.h"
#include "common/GameGlobals.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Sprite.h"
#include "menus/LevelScreen.h"
#include "menus/LoadingScreen.h"
#include "tests/support/GameBoot.h"
#include "tests/support/ManicureDriver.h"

namespace {

using stage::HeadlessEngine;

// Levels count from 1 and cards from 0, so level 5 is card 4. The scene field is compared with the
// running layer's typeName.
struct PlaythroughCase {
    const char* name;
    int level;
    const char* scene;
    int width;
    int height;
};

void PrintTo(const PlaythroughCase& c, std::ostream* out) {
    *out << c.name;
}

class ManicurePlaythroughTest : public ::testing::TestWithParam<PlaythroughCase> {
protected:
    // The globals outlive a single test, so they are put back before the body launches the game.
    ManicurePlaythroughTest() { resetGameGlobals(); }

    HeadlessEngine m_headless{packOptions(GetParam().width, GetParam().height)};
    // Built from m_headless, so it has to stay declared after it.
    ManicureDriver m_play{m_headless};
};

// From the level card to the completion signal by touch alone, then on through Next.
TEST_P(ManicurePlaythroughTest, LevelCardToCompletionAndNext) {
    const PlaythroughCase& c = GetParam();
    launchGame();
    // Set before the level screen is created, which is expected to open on this level's card.
    whichLevel = c.level;
    showScene(m_headless, LevelScreen::createScene());
    m_headless.advance(0.2);
    auto* levels = dynamic_cast<LevelScreen*>(m_headless.runningLayer());
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->currentCard(), c.level - 1);
    m_headless.tap(HeadlessEngine::worldCentre(*levels->card(c.level - 1)));

    m_headless.advance(1.1);
    auto* loading = dynamic_cast<LoadingScreen*>(m_headless.runningLayer());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->level(), c.level);
    // The loading screen hands over after 2 s; the scene listens 2 s after it is built.
    m_headless.advance(2.0);
    ASSERT_EQ(m_headless.runningLayer()->typeName(), c.scene);
    m_headless.advance(2.1);

    ManicureScene& scene = m_play.scene();
    m_play.prepareLaterTools();
    for (int tool :
         {ManicureScene::kCutter, ManicureScene::kFile, ManicureScene::kRemover, ManicureScene::kMask}) {
        m_play.doStep(tool);
    }
    // The sixth step also fires the completion, which moves the counter on once more, so it reads
    // 7 and not 6.
    ASSERT_EQ(scene.stepsDone(), ManicureScene::kSteps + 1);
    EXPECT_EQ(m_headless.audioCount("playEffect", "ViewDone.mp3"), 1);

    m_headless.advance(0.6);
    // Drops the platform calls recorded so far, so the single showBannerAd below can come only
    // from leaving through Next.
    m_headless.platform().clear();
    m_headless.tap(HeadlessEngine::worldCentre(*scene.nextButton()));
    // The level number goes up with the tap itself, while the loading screen needs the half second
    // that follows.
    EXPECT_EQ(whichLevel, c.level + 1);
    m_headless.advance(0.5);
    EXPECT_EQ(m_headless.platform().count("showBannerAd"), 1);
    auto* next = dynamic_cast<LoadingScreen*>(m_headless.runningLayer());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->level(), c.level + 1);
}

INSTANTIATE_TEST_SUITE_P(Twins, ManicurePlaythroughTest,
                         ::testing::Values(PlaythroughCase{"Bride", 1, "Manicure_Girl", 1024, 768},
                                           PlaythroughCase{"Groom", 5, "Manicure_Daddy", 1024, 768},
                                           PlaythroughCase{"BrideOnAPhone", 1, "Manicure_Girl", 1920, 1080},
                                           PlaythroughCase{"GroomOnAPhone", 5, "Manicure_Daddy", 2400, 1080}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
