/*
 * Opens the leg ornament view in a fresh game and checks it by tapping its panel buttons and
 * reading back the sprites. The two legs are layers 0 and 1, the three ornament categories are 0
 * to 2, and a tap is expected to change both legs alike. Positions are compared on screen for the
 * mirroring and in the layer's own space for the sparkles, which is why the two checks use
 * different screen sizes.
 */
#include "activities/handfoot/LegOrnamentView.h"

#include <array>

#include <gtest/gtest.h>

#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/support/PackGame.h"

using stage::Vec2;

namespace {

// Lets the scene run for 1.05 s before a test taps anything. The build test opens the scene
// itself, because it looks at the state before any time has passed.
LegOrnamentView* openLegs(PackGame& game) {
    game.open(LegOrnamentView::createScene());
    game.engine().advance(1.05);
    return game.layer<LegOrnamentView>();
}

void press(PackGame& game, const LegOrnamentView& legs, int category) {
    game.tapOn(*legs.itemPanel().button(category));
    game.engine().advance(0.25);
}

// An ornament's position is local to its leg picture, so it says nothing about the mirroring.
// Converting through the picture brings in that leg's flip, scale and place.
Vec2 onScreen(const LegOrnamentView& legs, int layer, int category) {
    return legs.pictureLayer(layer)->convertToWorldSpace(legs.ornament(layer, category)->position());
}

}  // namespace

TEST(LegOrnamentView, BuildsTwoMirroredLegsWithHiddenOrnaments) {
    for (const auto& [width, height, axis] : {std::tuple{1024, 768, 512.0f}, std::tuple{768, 1024, 384.0f}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        PackGame game(width, height);
        game.open(LegOrnamentView::createScene());
        const LegOrnamentView* legs = game.layer<LegOrnamentView>();
        ASSERT_NE(legs, nullptr);
        ASSERT_EQ(legs->pictureLayerCount(), 2);
        for (int layer = 0; layer < 2; ++layer) {
            EXPECT_EQ(legs->picture(layer)->fileName(), "LO_Leg.png");
            for (int c = 0; c < 3; ++c) EXPECT_EQ(legs->ornament(layer, c)->opacity(), 0);
        }
        // The second leg is the first one seen in a mirror down the middle of the screen.
        for (int c = 0; c < 3; ++c) {
            const Vec2 first = onScreen(*legs, 0, c);
            const Vec2 second = onScreen(*legs, 1, c);
            // Equal distances on either side of the axis: with the axis at 512, a point at 642
            // needs its twin at 382, both 130 away.
            EXPECT_NEAR(first.x - axis, axis - second.x, 0.01f);
            EXPECT_NEAR(first.y, second.y, 0.01f);
        }
        EXPECT_EQ(legs->itemPanel().button(0)->fileName(), "HandOrn_Panel_1.png");
        EXPECT_TRUE(legs->itemPanel().button(1)->isFlippedX());
        EXPECT_FALSE(legs->itemPanel().button(2)->isFlippedX());
    }
}

TEST(LegOrnamentView, BothLegsAlwaysWearTheSameOrnaments) {
    PackGame game;
    LegOrnamentView* legs = openLegs(game);
    // Category 1 comes up four times in this list, which is why the last check expects its fourth
    // item.
    for (const int c : {0, 2, 2, 1, 0, 2, 1, 1, 1}) {
        press(game, *legs, c);
        for (int category = 0; category < 3; ++category) {
            EXPECT_EQ(legs->ornament(0, category)->fileName(), legs->ornament(1, category)->fileName());
            EXPECT_EQ(legs->ornament(0, category)->opacity(), legs->ornament(1, category)->opacity());
        }
    }
    EXPECT_EQ(legs->ornament(1, 1)->fileName(), "LegOrn_Use_2_Item_4.png");
}

TEST(LegOrnamentView, EachTapSparklesOnBothLegs) {
    // The sparkles sit in the layer's own space, which a phone squeezes on screen.
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        PackGame game(width, height);
        LegOrnamentView* legs = openLegs(game);
        press(game, *legs, 0);
        const auto sparkles = game.sparkles();
        ASSERT_EQ(sparkles.size(), 2u);
        // (510, 124) on legs hung from (642, 768) and, mirrored, from (382, 768) at 0.75.
        EXPECT_NEAR(sparkles[0]->position().x, 640.5f, 0.01f);
        // Both sparkles lie 1.5 inside their leg's hanging point, two picture units at 0.75, so
        // 640.5 and 383.5 add up to 1024.
        EXPECT_NEAR(sparkles[1]->position().x, 383.5f, 0.01f);
        EXPECT_NEAR(sparkles[0]->position().y, 285.0f, 0.01f);
        EXPECT_NEAR(sparkles[1]->position().y, 285.0f, 0.01f);
    }
}
