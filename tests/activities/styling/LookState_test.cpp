/*
 * Checks how the choices kept in global variables are put back on a scene's sprites, and which of
 * them a spa visit clears. The tests write choices, call a restore or reset function, and read the
 * sprites or the globals afterwards. Zero stands for nothing chosen and items count from one. As
 * the globals outlive a test, the fixture resets them before and after each one.
 */
#include "activities/styling/LookState.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/PictureName.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/scene/Sprite.h"

namespace {

class LookStateTest : public ::testing::Test {
protected:
    // Registers small pictures in memory for each pattern the tests restore, so that no picture
    // files are needed.
    LookStateTest() {
        resetLook();
        for (const LookCategory& category : makeupLook()) addItems(category.pattern);
        for (const char* pattern : {kDressLook.pattern, kDressMaskLook.pattern, kBangleLook.pattern,
                                    groomOutfitPattern(0), groomOutfitPattern(1), groomOutfitPattern(2)}) {
            addItems(pattern);
        }
    }
    ~LookStateTest() override { resetLook(); }

    void addItems(const char* pattern) {
        // From 1, because 0 means no choice and has no picture. With DV_Mask%d.png, item 4 gives
        // DV_Mask4.png.
        for (int item = 1; item <= 10; ++item) m_headless.addMemoryPicture(pictureName(pattern, item), 8, 8);
    }

    // A layer as a scene builds it: its default picture, hidden, half transparent.
    stage::Sprite* layerShowing(const std::string& picture) {
        auto sprite = stage::Sprite::create(picture);
        sprite->setVisible(false);
        sprite->setOpacity(128);
        // The fixture keeps the sprite alive; callers hold only the bare pointer.
        m_layers.push_back(sprite);
        return sprite.get();
    }

    // Declared before the layers so that it is destroyed after them.
    stage::HeadlessEngine m_headless;
    std::vector<std::shared_ptr<stage::Sprite>> m_layers;
};

}  // namespace

TEST_F(LookStateTest, ALayerWhoseCategoryHoldsNothingStaysAsBuilt) {
    stage::Sprite* lips = layerShowing("MV_Lips1.png");
    WhichLipstickTouch = 0;
    // Entry 5 of the makeup is the lipstick, whose choice was just set to 0.
    const std::array<LookLayer, 1> layers{{{lips, makeupLook()[5]}}};
    restoreLook(layers);
    EXPECT_EQ(lips->fileName(), "MV_Lips1.png");
    EXPECT_FALSE(lips->isVisible());
}

TEST_F(LookStateTest, RestoringShowsEveryChosenItemOnItsOwnLayer) {
    std::vector<LookLayer> layers;
    // Blank layers, so a file name found later can only come from the restore.
    for (const LookCategory& category : makeupLook()) layers.push_back({layerShowing(""), category});
    layers.push_back({layerShowing(""), kDressLook});
    layers.push_back({layerShowing(""), kDressMaskLook});
    layers.push_back({layerShowing(""), kBangleLook});
    int item = 1;
    // Numbers run 2 to 10, then 1, 2, 3. The dress gets 1, but the mask writes 2 through the same
    // choice, so both must show 2.
    for (const LookLayer& layer : layers) *layer.category.choice = (item++ % 10) + 1;

    restoreLook(layers);
    for (const LookLayer& layer : layers) {
        SCOPED_TRACE(layer.category.pattern);
        EXPECT_TRUE(layer.sprite->isVisible());
        EXPECT_EQ(layer.sprite->fileName(), pictureName(layer.category.pattern, *layer.category.choice));
    }
    // The dress and its mask show the same number.
    EXPECT_EQ(layers[10].sprite->fileName(), pictureName("DV_Mask%d.png", WhichDressTouch));
}

TEST_F(LookStateTest, TheGroomsThirdLayerFollowsHisFirstCategory) {
    const std::array<stage::Sprite*, 3> outfit{layerShowing(""), layerShowing(""), layerShowing("")};
    // The second category stays at nothing chosen, so the middle layer must keep its blank picture
    // and its opacity of 128.
    WhichManDressTouch[0] = 2;
    restoreGroomOutfit(outfit);
    EXPECT_EQ(outfit[0]->fileName(), "MDV_Use_1_Item_2.png");
    EXPECT_EQ(outfit[0]->opacity(), 255);
    EXPECT_EQ(outfit[1]->fileName(), "");
    EXPECT_EQ(outfit[1]->opacity(), 128);
    EXPECT_EQ(outfit[2]->fileName(), "MDV_Use_3_Item_2.png");
    EXPECT_EQ(outfit[2]->opacity(), 255);

    // A second restore on the same sprites picks up the new choice.
    WhichManDressTouch[1] = 7;
    restoreGroomOutfit(outfit);
    EXPECT_EQ(outfit[1]->fileName(), "MDV_Use_2_Item_7.png");
}

TEST_F(LookStateTest, TheSpaClearsTheMakeupAndTheDressButKeepsTheOrnamentsAndTheGroom) {
    for (const LookCategory& category : makeupLook()) *category.choice = 4;
    WhichDressTouch = 3;
    WhichBangleTouch = 5;
    WhichManDressTouch[0] = 2;
    WhichManDressTouch[1] = 6;

    resetLookForSpa();
    for (const LookCategory& category : makeupLook()) {
        // Told apart by address: the loop above gave the tikka 4 like the rest, and it alone keeps
        // it.
        EXPECT_EQ(*category.choice, category.choice == &WhichTikkaTouch ? 4 : 0) << category.pattern;
    }
    EXPECT_EQ(WhichDressTouch, 0);
    EXPECT_EQ(WhichBangleTouch, 5);
    EXPECT_EQ(WhichManDressTouch[0], 2);
    EXPECT_EQ(WhichManDressTouch[1], 6);
}
