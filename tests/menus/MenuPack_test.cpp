// The loading screen and the menus over the generated placeholder pack (target vl_assets): every
// file they name is there, and its sizes let a player reach every button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/GameGlobals.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "menus/LevelScreen.h"
#include "menus/LoadingScreen.h"
#include "menus/MainScreen.h"
#include "tests/support/GameBoot.h"

namespace {

using stage::HeadlessEngine;

// The build's asset folder is the one search path added here, so a file the menus name has to come
// from the generated pack.
HeadlessEngine::Options packEngine(int width, int height) {
    HeadlessEngine::Options options;
    options.width = width;
    options.height = height;
    options.searchPaths.push_back(VL_BINARY_DIR "/assets/");
    return options;
}

// Every sprite of the running scene shows a picture: none of the names is missing from the pack.
void expectEveryPictureFound(const HeadlessEngine& headless) {
    const std::vector<stage::Node*> sprites = headless.findAll(
        [](const stage::Node& n) { return dynamic_cast<const stage::Sprite*>(&n) != nullptr; });
    // Without this check a scene with no sprites would pass, since the loop below would have
    // nothing to test. A failure leaves only this helper; the calling test goes on.
    ASSERT_FALSE(sprites.empty());
    for (const stage::Node* node : sprites) {
        const auto* sprite = static_cast<const stage::Sprite*>(node);
        EXPECT_NE(sprite->texture(), nullptr) << sprite->fileName();
    }
}

TEST(MenuPack, TheMenusFindTheirFilesAndArePlayableThroughThem) {
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1920, 1080}, std::pair{768, 1024}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        // The game's globals outlive each engine, and a pass ends with Music at 0, so they are
        // reset before the next window size is tried.
        resetGameGlobals();
        HeadlessEngine headless(packEngine(width, height));
        ASSERT_TRUE(headless.engine().files().isFileExist("LoadingScreen.png"))
            << "build the placeholder pack (target vl_assets) first";
        // Sounds have no sprite to betray a missing file, so they are looked up by name.
        for (const char* sound : {"music.mp3", "TapButton.mp3", "TapItem.mp3", "Sparkle_1.mp3",
                                  "Sparkle_2.mp3", "TitleTap.mp3"}) {
            EXPECT_TRUE(headless.engine().files().isFileExist(sound)) << sound;
        }
        launchGame();
        expectEveryPictureFound(headless);

        headless.advance(4.0);
        auto* title = dynamic_cast<MainScreen*>(headless.runningLayer());
        ASSERT_NE(title, nullptr);
        expectEveryPictureFound(headless);
        // The point is in the title's own coordinates; converting it keeps the tap on the same
        // spot of the picture at every window size.
        headless.tap(title->title()->convertToWorldSpace({245, 415}));
        // The particle effect is the evidence that the tap landed. It is not covered by the sprite
        // check, so its texture is tested separately.
        auto* trail = dynamic_cast<stage::ParticleSystem*>(headless.findByFile("ToolCompletion.plist"));
        ASSERT_NE(trail, nullptr) << "the title's tap area is not on the title";
        EXPECT_NE(trail->texture(), nullptr);
        // These buttons are tapped before Play, which leaves this screen. The counts of exactly 1
        // below also catch a tap that is handled twice.
        for (stage::Sprite* button : {title->moreGamesButton(), title->rateButton(), title->soundButton()}) {
            headless.tap(HeadlessEngine::worldCentre(*button));
            headless.advance(1.0);
        }
        EXPECT_EQ(headless.platform().count("moreApps"), 1);
        EXPECT_EQ(headless.platform().count("rateUs"), 1);
        EXPECT_EQ(Music, 0);
        headless.tap(HeadlessEngine::worldCentre(*title->playButton()));
        headless.advance(3.0);

        auto* levels = dynamic_cast<LevelScreen*>(headless.runningLayer());
        ASSERT_NE(levels, nullptr);
        expectEveryPictureFound(headless);
        headless.advance(1.0);
        // Cards count from 0 and levels from 1: one tap on the arrow brings up card 1, and
        // choosing it must open the loading screen for level 2.
        headless.tap(HeadlessEngine::worldCentre(*levels->nextArrow()));
        headless.advance(1.0);
        ASSERT_EQ(levels->currentCard(), 1);
        headless.tap(HeadlessEngine::worldCentre(*levels->card(1)));
        headless.advance(1.0);
        auto* loading = dynamic_cast<LoadingScreen*>(headless.runningLayer());
        ASSERT_NE(loading, nullptr) << "the card on show could not be chosen";
        EXPECT_EQ(loading->level(), 2);
    }
}

}  // namespace
