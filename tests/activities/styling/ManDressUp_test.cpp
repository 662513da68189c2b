/*
 * Plays the groom's dressing scene and judges it by the file names and opacities of his three
 * layers. Each test opens the scene in its own PackGame and then taps tools directly or lets a
 * StylingDriver make whole choices. A choice ends up in the global WhichManDressTouch and on the
 * groom, and the sherwani's number also dresses the third layer and the switch picture. What the
 * global holds before the scene opens decides what he wears on entry.
 */
#include "activities/styling/ManDressUp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "activities/styling/LookState.h"
#include "common/GameGlobals.h"
#include "engine/scene/Sprite.h"
#include "tests/support/CleanLook.h"
#include "tests/support/PackGame.h"
#include "tests/support/StylingDriver.h"

namespace {

// Categories count from 0 but picture names from 1, so category 0 shows MDV_Use_1_Item_N.png. The
// third layer, outfit[2], has no category and takes the sherwani's number.
constexpr int kSherwani = 0;
constexpr int kGarland = 1;

class ManDressUpTest : public ::testing::Test {
protected:
    static ManDressUp& open(PackGame& game) {
        return game.openLevel<ManDressUp>(13, ManDressUp::createScene(), 1.05);
    }

    static int slides(PackGame& game) { return game.engine().audioCount("playEffect", "slRight1.mp3"); }

    // Built before each test body and destroyed after it, so it outlives the PackGame that the
    // body creates.
    CleanLook m_look;
};

}  // namespace

TEST_F(ManDressUpTest, WithNothingChosenTheGroomWearsItemOneOfEveryLayer) {
    PackGame game;
    const ManDressUp& scene = open(game);
    const GroomFigure& groom = scene.groom();
    for (int layer = 0; layer < 3; ++layer) {
        EXPECT_EQ(groom.outfit[static_cast<std::size_t>(layer)]->fileName(),
                  "MDV_Use_" + std::to_string(layer + 1) + "_Item_1.png");
        EXPECT_EQ(groom.outfit[static_cast<std::size_t>(layer)]->opacity(), 255);
    }
    EXPECT_EQ(scene.layerSwitch()->fileName(), "MDV_Use_3_Item_1.png");
    // The item column waits out of view, empty, until the first tool tap.
    EXPECT_GT(scene.itemLayer()->position().x, 1024.0f);
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < scene.items().count(c); ++i)
            EXPECT_FLOAT_EQ(scene.items().picture(c, i)->scale(), 0.0f);
    }
}

// The tool column is built first, so the groom stands in front of it where they meet.
TEST_F(ManDressUpTest, TheGroomStandsInFrontOfTheToolColumn) {
    PackGame game;
    const ManDressUp& scene = open(game);
    const stage::Node* column = scene.toolPanel()->parent();
    const stage::Node* groom = scene.groom().layer;
    // Child order only tells who is in front between siblings of equal z-order, hence these checks
    // first. For a node that is not a child of the scene, place() would return children.size() and
    // the comparison would mean nothing.
    ASSERT_EQ(column->parent(), &scene);
    ASSERT_EQ(groom->parent(), &scene);
    EXPECT_EQ(column->localZOrder(), groom->localZOrder());
    const auto& children = scene.children();
    const auto place = [&children](const stage::Node* node) {
        return std::find_if(children.begin(), children.end(),
                            [node](const auto& c) { return c.get() == node; }) -
               children.begin();
    };
    EXPECT_LT(place(column), place(groom));
}

// The column slides in once, with its sound, on the first tool tap; a second tap while it is on
// its way must not start the slide (and the sound) again.
TEST_F(ManDressUpTest, TheItemColumnSlidesInOnceWithOneSound) {
    PackGame game;
    ManDressUp& scene = open(game);
    game.tapOn(*scene.tool(kSherwani));
    // The second tap has to land while the column is still moving, and on another tool, because a
    // tool still answering its own tap ignores a new one. It starts no slide but still changes the
    // category; 0.75 s after the first tap the column must be at rest.
    game.engine().advance(0.25);
    game.tapOn(*scene.tool(kGarland));
    EXPECT_EQ(slides(game), 1);
    game.engine().advance(0.5);
    EXPECT_FLOAT_EQ(scene.itemLayer()->position().x, 0.0f);
    EXPECT_EQ(scene.currentCategory(), kGarland);

    StylingDriver play(game.engine());
    play.pickCategory(kSherwani);
    play.pickCategory(kGarland);
    EXPECT_EQ(slides(game), 1);
}

TEST_F(ManDressUpTest, TheSwitchHidesTheSehraUntilASherwaniBringsItBack) {
    PackGame game;
    ManDressUp& scene = open(game);
    StylingDriver play(game.engine());
    play.tapSwitch();
    EXPECT_EQ(scene.groom().outfit[2]->opacity(), 0);
    play.choose(kGarland, 3);
    EXPECT_EQ(scene.groom().outfit[2]->opacity(), 0);
    // A garland leaves both the hidden layer's picture and its opacity alone; only the sherwani
    // pick below changes them, together with the switch.
    EXPECT_EQ(scene.groom().outfit[2]->fileName(), "MDV_Use_3_Item_1.png");
    EXPECT_EQ(scene.layerSwitch()->fileName(), "MDV_Use_3_Item_1.png");

    play.choose(kSherwani, 4);
    EXPECT_EQ(scene.groom().outfit[2]->opacity(), 255);
    EXPECT_EQ(scene.groom().outfit[2]->fileName(), "MDV_Use_3_Item_4.png");
    EXPECT_EQ(scene.layerSwitch()->fileName(), "MDV_Use_3_Item_4.png");
}

// The groom's two categories write elements 0 and 1 of his look, nothing else: in particular
// no element before the first.
TEST_F(ManDressUpTest, PicksWriteTheFirstTwoElementsOfTheGroomsLook) {
    PackGame game;
    open(game);
    StylingDriver play(game.engine());
    play.choose(kSherwani, 5);
    play.choose(kGarland, 2);
    // The item number is stored as it appears in the file name, counted from 1, not as an index
    // into the list.
    EXPECT_EQ(WhichManDressTouch[0], 5);
    EXPECT_EQ(WhichManDressTouch[1], 2);
    EXPECT_TRUE(
        std::all_of(WhichManDressTouch.begin() + 2, WhichManDressTouch.end(), [](int v) { return v == 0; }));
}

TEST_F(ManDressUpTest, TheSehraFollowsTheSherwaniChosenBefore) {
    // Must come before open(), since the look is read on the way in. The garland's element is left
    // alone, so that layer shows item 1.
    WhichManDressTouch[0] = 2;
    PackGame game;
    const ManDressUp& scene = open(game);
    EXPECT_EQ(scene.groom().outfit[0]->fileName(), "MDV_Use_1_Item_2.png");
    EXPECT_EQ(scene.groom().outfit[1]->fileName(), "MDV_Use_2_Item_1.png");
    EXPECT_EQ(scene.groom().outfit[2]->fileName(), "MDV_Use_3_Item_2.png");
    EXPECT_EQ(scene.layerSwitch()->fileName(), "MDV_Use_3_Item_2.png");
}

// His eyes close for 0.2 s every 3.7 s.
TEST_F(ManDressUpTest, TheGroomBlinks) {
    PackGame game;
    const ManDressUp& scene = open(game);
    const stage::Sprite& closed = *scene.groom().eyesClosed;
    game.engine().advance(0.5);
    const double start = game.engine().now();
    double closedFor = 0.0;
    // At 60 steps a second this watches 8 s, enough for two rounds of 3.7 s (7.4 s) but not three
    // (11.1 s). Two blinks add up to 0.4 s, and a missing or extra one is 0.2 s off, well beyond
    // the tolerance of 0.05.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        game.engine().step();
        if (closed.opacity() > 0) closedFor += stage::HeadlessEngine::kStep;
    }
    EXPECT_NEAR(closedFor, 2 * 0.2, 0.05);
    EXPECT_GT(game.engine().now() - start, 7.9);
}
