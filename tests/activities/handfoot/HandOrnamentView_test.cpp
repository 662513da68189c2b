/*
 * Checks a hand-decorating view with three ornament categories, from its layout as built to the
 * tag that marks it complete. Layout tests read the scene straight after opening; tests that tap
 * go through openHand() and press(), which let the engine run first. Completion depends on each
 * category having been pressed, not on which ornaments are visible.
 */
#include "activities/handfoot/HandOrnamentView.h"

#include <array>
#include <cstdint>

#include <gtest/gtest.h>

#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/support/PackGame.h"

using stage::Vec2;

namespace {

// Gives the scene 1.05 s to run before handing out the layer, so that it is ready for the first
// tap.
HandOrnamentView* openHand(PackGame& game) {
    game.open(HandOrnamentView::createScene());
    game.engine().advance(1.05);
    return game.layer<HandOrnamentView>();
}

// Taps the category's button, then runs the engine for 0.25 s so that the effects of the tap can
// be read at once.
void press(PackGame& game, const HandOrnamentView& hand, int category) {
    game.tapOn(*hand.itemPanel().button(category));
    game.engine().advance(0.25);
}

}  // namespace

TEST(HandOrnamentView, HandHangsUpsideDownFromTheTopEdge) {
    PackGame game;
    game.open(HandOrnamentView::createScene());
    const HandOrnamentView* hand = game.layer<HandOrnamentView>();
    ASSERT_NE(hand, nullptr);
    ASSERT_EQ(hand->pictureLayerCount(), 1);
    EXPECT_EQ(hand->picture(0)->fileName(), "HO_hand_girl.png");
    // (562, 384) in the hand layer, hung by (512, 0) of it from (512, 768) at 0.8 / -0.8.
    const Vec2 centre = hand->pictureLayer(0)->convertToWorldSpace(hand->picture(0)->position());
    EXPECT_NEAR(centre.x, 552.0f, 0.01f);
    EXPECT_NEAR(centre.y, 460.8f, 0.01f);
    EXPECT_FLOAT_EQ(hand->pictureLayer(0)->scaleY(), -0.8f);
}

TEST(HandOrnamentView, OnlyTheSecondOrnamentShowsFromTheStart) {
    PackGame game;
    game.open(HandOrnamentView::createScene());
    const HandOrnamentView* hand = game.layer<HandOrnamentView>();
    ASSERT_NE(hand, nullptr);
    struct Built {
        const char* picture;
        Vec2 position;
        int z;
        std::uint8_t opacity;
    };
    // All three ornaments are built with their first picture; the first and third are merely
    // transparent until chosen, so opacity is what tells them apart.
    constexpr std::array built{
        Built{"HandOrn_Use_1_Item_1.png", {456, 630}, 2, 0},
        Built{"HandOrn_Use_2_Item_1.png", {842, -50}, 0, 255},
        Built{"HandOrn_Use_3_Item_1.png", {478, 504}, 0, 0},
    };
    for (int c = 0; c < 3; ++c) {
        const Built& expected = built[static_cast<std::size_t>(c)];
        const stage::Sprite* ornament = hand->ornament(0, c);
        EXPECT_EQ(ornament->fileName(), expected.picture);
        EXPECT_EQ(ornament->position(), expected.position);
        EXPECT_EQ(ornament->localZOrder(), expected.z);
        EXPECT_EQ(ornament->opacity(), expected.opacity);
    }
}

TEST(HandOrnamentView, SecondCategoryCountsOnlyOnceTapped) {
    PackGame game;
    HandOrnamentView* hand = openHand(game);
    press(game, *hand, 0);
    press(game, *hand, 2);
    EXPECT_NE(hand->tag(), kCompletionTag) << "a visible ornament is not a chosen one";

    // The picture stays the one shown from the start, yet the press brings the third sparkle and
    // completes the view.
    press(game, *hand, 1);
    EXPECT_EQ(hand->ornament(0, 1)->fileName(), "HandOrn_Use_2_Item_1.png");
    EXPECT_EQ(game.sparkles().size(), 3u);
    EXPECT_EQ(hand->tag(), kCompletionTag);
}

TEST(HandOrnamentView, EachCategorySparklesAtItsOwnPoint) {
    PackGame game;
    HandOrnamentView* hand = openHand(game);
    // These points are separate from the ornaments' own positions: the first ornament is placed at
    // (456, 630), while its sparkle appears at (287.77, 248.4).
    const std::array<Vec2, 3> points{{{287.77f, 248.4f}, {693.41f, 698.4f}, {489.46f, 370.8f}}};
    for (int c = 0; c < 3; ++c) {
        press(game, *hand, c);
        // Stops the test if no sparkle was added, because back() on an empty list is undefined.
        ASSERT_EQ(game.sparkles().size(), static_cast<std::size_t>(c + 1));
        EXPECT_EQ(game.sparkles().back()->position(), points[static_cast<std::size_t>(c)]);
    }
}

TEST(HandOrnamentView, EveryButtonIsOnScreenInPortrait) {
    PackGame game(768, 1024);
    HandOrnamentView* hand = openHand(game);
    for (int c = 0; c < 3; ++c) {
        // The narrow side is the one at risk, so the box is held between 0 and 768 across; the
        // press then shows that the button answers, moving its category to item 1.
        const stage::Rect box = hand->itemPanel().button(c)->boundingBox();
        EXPECT_GE(box.minX(), 0.0f);
        EXPECT_LE(box.maxX(), 768.0f);
        press(game, *hand, c);
        EXPECT_EQ(hand->itemPanel().item(c), 1);
    }
}
