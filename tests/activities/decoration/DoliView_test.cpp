/*
 * Opens the palanquin scene in a test game and checks how it is built, what taps on its category
 * buttons change, where the sparkles appear and where the buttons lie. Taps go to the item panel's
 * buttons, and the results are read back from the decorations, the sparkles and the panel's item
 * numbers. One index from 0 to 4 stands for the same category in button(), decoration(), item()
 * and kBuilt, while the picture names count from 1.
 */
#include "activities/decoration/DoliView.h"

#include <array>
#include <cstdint>

#include <gtest/gtest.h>

#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/support/PackGame.h"

using stage::Vec2;

namespace {

// Runs the scene for 1.05 s so that the taps that follow are taken; the test of the built state
// opens the scene itself and looks before any time passes.
DoliView* openDoli(PackGame& game) {
    game.open(DoliView::createScene());
    game.engine().advance(1.05);
    return game.layer<DoliView>();
}

struct BuiltDecoration {
    const char* picture;
    Vec2 landscape;
    Vec2 portrait;
    int z;
    std::uint8_t opacity;
};

// The order is that of decoration(i). Each portrait place is the landscape one moved by (-128,
// +128), half the 256 units between the window's sides: (512, 318) becomes (384, 446).
constexpr std::array kBuilt{
    BuiltDecoration{.picture = "Doli_Use_1_Item_1.png",
                    .landscape = {512, 318},
                    .portrait = {384, 446},
                    .z = 3,
                    .opacity = 0},
    BuiltDecoration{.picture = "Doli_Use_2_Item_2.png",
                    .landscape = {513, 455},
                    .portrait = {385, 583},
                    .z = 3,
                    .opacity = 0},
    BuiltDecoration{.picture = "Doli_Use_3_Item_1.png",
                    .landscape = {512, 399},
                    .portrait = {384, 527},
                    .z = 2,
                    .opacity = 254},
    BuiltDecoration{.picture = "Doli_Use_4_Item_1.png",
                    .landscape = {513, 349},
                    .portrait = {385, 477},
                    .z = 2,
                    .opacity = 0},
    BuiltDecoration{.picture = "Doli_Use_5_Item_1.png",
                    .landscape = {513, 443},
                    .portrait = {385, 571},
                    .z = 3,
                    .opacity = 0},
};

}  // namespace

TEST(DoliView, BuildsOnlyThePalanquinVisible) {
    for (const bool landscape : {true, false}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        PackGame game(landscape ? 1024 : 768, landscape ? 768 : 1024);
        game.open(DoliView::createScene());
        const DoliView* doli = game.layer<DoliView>();
        for (int i = 0; i < 5; ++i) {
            const BuiltDecoration& expected = kBuilt[static_cast<std::size_t>(i)];
            const stage::Sprite* decoration = doli->decoration(i);
            SCOPED_TRACE(expected.picture);
            EXPECT_EQ(decoration->parent(), doli->doliLayer());
            EXPECT_EQ(decoration->fileName(), expected.picture);
            EXPECT_EQ(decoration->position(), landscape ? expected.landscape : expected.portrait);
            EXPECT_EQ(decoration->localZOrder(), expected.z);
            EXPECT_EQ(decoration->opacity(), expected.opacity);
            // Item 0 means nothing is chosen yet, even for the palanquin, which already shows; a
            // first tap makes it 1.
            EXPECT_EQ(doli->itemPanel().item(i), 0);
        }
        EXPECT_EQ(doli->background()->fileName(), "Doli_bg.png");
    }
}

// The palanquin is built at opacity 254, so 255 after the tap proves that the tap reached it
// although its picture stays the same.
TEST(DoliView, FirstTapOnThePalanquinOnlyMakesItOpaqueAndSparkles) {
    PackGame game;
    DoliView* doli = openDoli(game);
    game.tapOn(*doli->itemPanel().button(2));
    EXPECT_EQ(doli->decoration(2)->fileName(), "Doli_Use_3_Item_1.png");
    EXPECT_EQ(doli->decoration(2)->opacity(), 255);
    EXPECT_EQ(game.sparkles().size(), 1u);
}

// This category is built with picture 2 at opacity 0, so the tap must set picture 1 and not merely
// reveal what is there.
TEST(DoliView, FirstTapOnTheSecondCategoryShowsItsFirstPicture) {
    PackGame game;
    DoliView* doli = openDoli(game);
    game.tapOn(*doli->itemPanel().button(1));
    EXPECT_EQ(doli->decoration(1)->fileName(), "Doli_Use_2_Item_1.png");
}

// The point lies 30 units above the palanquin's position in kBuilt: 399 + 30 = 429 in landscape,
// 527 + 30 = 557 in portrait.
TEST(DoliView, EveryCategorySparklesAtTheMiddleOfThePalanquin) {
    for (const auto& [width, height, point] :
         {std::tuple{1024, 768, Vec2{512, 429}}, std::tuple{768, 1024, Vec2{384, 557}}}) {
        PackGame game(width, height);
        DoliView* doli = openDoli(game);
        for (int i = 0; i < 5; ++i) {
            game.tapOn(*doli->itemPanel().button(i));
            game.engine().advance(0.25);
        }
        // Without this count the loop below would pass on an empty list.
        ASSERT_EQ(game.sparkles().size(), 5u);
        for (const stage::ParticleSystem* sparkle : game.sparkles()) EXPECT_EQ(sparkle->position(), point);
    }
}

TEST(DoliView, InPortraitTheButtonsLieOnScreenClearOfTheTopBarAndThePalanquin) {
    PackGame game(768, 1024);
    DoliView* doli = openDoli(game);
    game.tapOn(*doli->itemPanel().button(0));
    // Next and Retry are hidden until the end; where they will show, at full size.
    const stage::Rect next{doli->nextButton()->position() - Vec2{45, 45}, {90, 90}};
    const stage::Rect retry{doli->retryButton()->position() - Vec2{45, 45}, {90, 90}};
    for (int i = 0; i < doli->itemPanel().categoryCount(); ++i) {
        SCOPED_TRACE(i);
        // Boxes are compared without conversion to world space, which holds only while their
        // parents' coordinates match the window's.
        const stage::Rect box = doli->itemPanel().button(i)->boundingBox();
        EXPECT_GE(box.origin.x, 0.0f);
        EXPECT_GE(box.origin.y, 0.0f);
        EXPECT_LE(box.origin.x + box.size.width, 768.0f);
        for (const stage::Rect& other :
             {doli->menuButton()->boundingBox(), next, retry, doli->decoration(2)->boundingBox()}) {
            EXPECT_FALSE(box.intersectsRect(other));
        }
    }
    // Confirms that the tap at the start was taken, so the boxes were measured with a choice made.
    EXPECT_EQ(doli->itemPanel().item(0), 1);
}
