#include "activities/styling/DressupView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "activities/frame/PagedList.h"
#include "activities/frame/Vocabulary.h"
#include "activities/spa/SpaView.h"
#include "activities/styling/LookState.h"
#include "activities/styling/MakeupView.h"
#include "activities/styling/ManDressUp.h"
#include "common/GameGlobals.h"
#include "engine/scene/Sprite.h"
#include "tests/support/CleanLook.h"
#include "tests/support/PackGame.h"
#include "tests/support/StylingDriver.h"

using stage::Vec2;

namespace {

constexpr int kDress = 0;
constexpr int kBangles = 1;
constexpr int kTikka = 2;

class DressupViewTest : public ::testing::Test {
protected:
    static DressupView& open(PackGame& game) {
        return game.openLevel<DressupView>(12, DressupView::createScene(), 1.05);
    }

    CleanLook m_look;
};

}  // namespace

TEST_F(DressupViewTest, WithNothingChosenTheBrideWearsDressOneAndHerVeilWithoutBangles) {
    PackGame game;
    const BrideFigure& bride = open(game).bride();
    EXPECT_EQ(bride.dress->fileName(), "DV_SidePanel1_Item1.png");
    EXPECT_TRUE(bride.dress->isVisible());
    EXPECT_EQ(bride.mask->fileName(), "DV_Mask1.png");
    EXPECT_TRUE(bride.mask->isVisible());
    EXPECT_FALSE(bride.bangles->isVisible());
    EXPECT_EQ(bride.face.styled[0]->fileName(), "MV_Hair10.png");
    EXPECT_EQ(bride.face.styled[5]->fileName(), "MV_Lips1.png");
    for (const int hidden : {1, 3, 4, 6, 7, 8})
        EXPECT_FALSE(bride.face.styled[static_cast<std::size_t>(hidden)]->isVisible());
}

TEST_F(DressupViewTest, TheBrideWearsTheMakeupAndTheDressChosenBefore) {
    WhichHairTouch = 3;
    WhichBindi = 7;
    WhichTikkaTouch = 2;
    WhichDressTouch = 4;
    WhichBangleTouch = 5;
    PackGame game;
    DressupView& scene = open(game);
    const BrideFigure& bride = scene.bride();
    EXPECT_EQ(bride.face.styled[0]->fileName(), "MV_Hair3.png");
    EXPECT_EQ(bride.face.styled[8]->fileName(), "MV_Bindi7.png");
    EXPECT_TRUE(bride.face.styled[8]->isVisible());
    EXPECT_EQ(bride.face.styled[1]->fileName(), "MV_Tikka2.png");
    EXPECT_EQ(bride.dress->fileName(), "DV_SidePanel1_Item4.png");
    EXPECT_EQ(bride.mask->fileName(), "DV_Mask4.png");
    EXPECT_EQ(scene.layerSwitch()->fileName(), "DV_Mask4.png");
    EXPECT_EQ(bride.bangles->fileName(), "DV_SidePanel2_Item5.png");
    EXPECT_TRUE(bride.bangles->isVisible());
    // Restored choices are not this visit's: no category counts as used.
    for (int c = 0; c < scene.categoryCount(); ++c) EXPECT_FALSE(scene.isUsed(c));
}

TEST_F(DressupViewTest, TheVeilSwitchHidesTheVeilAndAnyDressBringsItBack) {
    PackGame game;
    DressupView& scene = open(game);
    StylingDriver play(game.engine());
    play.tapSwitch();
    EXPECT_EQ(scene.bride().mask->opacity(), 0);
    play.tapSwitch();
    EXPECT_EQ(scene.bride().mask->opacity(), 255);
    play.tapSwitch();
    play.choose(kDress, 3);
    EXPECT_EQ(scene.bride().mask->opacity(), 255);
    EXPECT_EQ(scene.bride().mask->fileName(), "DV_Mask3.png");
    EXPECT_EQ(scene.layerSwitch()->fileName(), "DV_Mask3.png");
    EXPECT_EQ(WhichDressTouch, 3);
}

// The dress has always sparkled twice, with two sounds; the other categories once.
TEST_F(DressupViewTest, ADressSparklesTwiceAndTheOtherCategoriesOnce) {
    PackGame game;
    open(game);
    StylingDriver play(game.engine());
    play.choose(kDress, 2);
    EXPECT_EQ(game.sparkles().size(), 2u);
    play.choose(kBangles, 2);
    play.choose(kTikka, 2);
    EXPECT_EQ(game.sparkles().size(), 4u);
    const int sounds = game.engine().audioCount("playEffect", "Sparkle_1.mp3") +
                       game.engine().audioCount("playEffect", "Sparkle_2.mp3");
    EXPECT_EQ(sounds, 4);
}

// Two tools a page with the veil switch first: the switch can be tapped on the first page only,
// and the next arrow is dim on the third.
TEST_F(DressupViewTest, TheVeilSwitchStandsOnTheFirstToolPageOnly) {
    PackGame game;
    DressupView& scene = open(game);
    StylingDriver play(game.engine());
    const Vec2 switchAt = stage::HeadlessEngine::worldCentre(*scene.layerSwitch());
    play.turnPage(scene.tools(), 1);
    EXPECT_FLOAT_EQ(scene.layerSwitch()->scale(), 0.0f);
    EXPECT_GT(scene.tool(kBangles)->scale(), 0.5f);
    game.engine().tap(switchAt);
    play.settle();
    EXPECT_EQ(scene.bride().mask->opacity(), 255);
    EXPECT_EQ(scene.currentCategory(), kBangles);

    play.turnPage(scene.tools(), 1);
    EXPECT_EQ(scene.tools().nextArrow()->opacity(), kDimmed);
    EXPECT_GT(scene.tool(4)->scale(), 0.5f);
}

// The pack holds nine dresses: their last page is 7-9, with the next arrow dim, and seven
// bangles, whose last page holds the seventh alone.
TEST_F(DressupViewTest, TheItemListsAreThePicturesThatExist) {
    PackGame game;
    DressupView& scene = open(game);
    StylingDriver play(game.engine());
    EXPECT_EQ(scene.items().count(kDress), 9);
    EXPECT_EQ(scene.items().count(kBangles), 7);
    play.turnPage(scene.items(), 1);
    play.turnPage(scene.items(), 1);
    EXPECT_EQ(scene.items().page(), 2);
    EXPECT_EQ(scene.items().nextArrow()->opacity(), kDimmed);
    EXPECT_GT(scene.items().picture(kDress, 8)->scale(), 0.0f);
}

// The head is a whole-window layer scaled about its centre. With the portrait window's size it
// would be scaled about another centre than the body's and stand some 80 units beside it.
TEST_F(DressupViewTest, TheHeadStaysOnTheBodyInEitherOrientation) {
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{768, 1024}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        PackGame game(width, height);
        const BrideFigure& bride = open(game).bride();
        const Vec2 face = stage::HeadlessEngine::worldCentre(*bride.face.styled[5]);
        const Vec2 body = stage::HeadlessEngine::worldCentre(*bride.body);
        EXPECT_NEAR(face.x, body.x, 6.0f);
        const Vec2 veil = stage::HeadlessEngine::worldCentre(*bride.mask);
        EXPECT_NEAR(face.x, veil.x, 6.0f);
        EXPECT_NEAR(face.y, veil.y, 30.0f);
    }
}

// A spa starts a new makeover: the makeup and the dress go, the tikka, the bangles and the
// groom's outfit stay.
TEST_F(DressupViewTest, AfterASpaTheBrideKeepsOnlyHerTikkaAndBangles) {
    PackGame game;
    StylingDriver play(game.engine());
    game.openLevel<StylingScene>(11, MakeupView::createScene(), 1.05);
    play.choose(0, 3);
    open(game);
    play.choose(kDress, 4);
    play.choose(kBangles, 5);
    play.choose(kTikka, 6);
    game.openLevel<StylingScene>(13, ManDressUp::createScene(), 1.05);
    play.choose(0, 2);

    game.openLevel<SpaView>(9, SpaView::createScene(), 0.1);
    const BrideFigure& bride = open(game).bride();
    EXPECT_EQ(bride.face.styled[0]->fileName(), "MV_Hair10.png");
    EXPECT_EQ(bride.dress->fileName(), "DV_SidePanel1_Item1.png");
    EXPECT_EQ(bride.face.styled[1]->fileName(), "MV_Tikka6.png");
    EXPECT_TRUE(bride.face.styled[1]->isVisible());
    EXPECT_EQ(bride.bangles->fileName(), "DV_SidePanel2_Item5.png");
    EXPECT_TRUE(bride.bangles->isVisible());
    const ManDressUp& groom = game.openLevel<ManDressUp>(13, ManDressUp::createScene(), 1.05);
    EXPECT_EQ(groom.groom().outfit[0]->fileName(), "MDV_Use_1_Item_2.png");
}
