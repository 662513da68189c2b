/*
 * Holds the chosen look in globals and puts it back on the sprites of a newly built scene. Tables
 * pair the address of a choice with its picture pattern, so scenes read and write the globals
 * through the tables. A choice of 0 leaves the scene's default picture alone.
 */
#include "activities/styling/LookState.h"

#include "activities/frame/Vocabulary.h"
#include "common/PictureName.h"
#include "engine/scene/Sprite.h"

int WhichHairTouch = 0;
int WhichTikkaTouch = 0;
int WhichEyeBallTouch = 0;
int WhichEyeShadowTouch = 0;
int WhichBlushTouch = 0;
int WhichLipstickTouch = 0;
int WhichEaringTouch = 0;
int WhichNecklaceTouch = 0;
int WhichBindi = 0;
int WhichDressTouch = 0;
int WhichBangleTouch = 0;
std::array<int, 20> WhichManDressTouch{};

namespace {

// Constant initialisers fill this table before any dynamic initialisation runs, so the static
// tables of other files can read it through makeupLook() at start-up. Those files pick rows by
// index; keep the order.
const std::array<LookCategory, 9> kMakeup{{
    {&WhichHairTouch, "MV_Hair%d.png"},
    {&WhichTikkaTouch, "MV_Tikka%d.png"},
    {&WhichEyeBallTouch, "MV_EyeballUsed%d.png"},
    {&WhichEyeShadowTouch, "MV_EyeShadow%d.png"},
    {&WhichBlushTouch, "MV_Blush%d.png"},
    {&WhichLipstickTouch, "MV_Lips%d.png"},
    {&WhichEaringTouch, "MV_Earing%d.png"},
    {&WhichNecklaceTouch, "MV_Necklace%d.png"},
    {&WhichBindi, "MV_Bindi%d.png"},
}};

constexpr std::array<const char*, 3> kGroomPatterns{"MDV_Use_1_Item_%d.png", "MDV_Use_2_Item_%d.png",
                                                    "MDV_Use_3_Item_%d.png"};

void show(stage::Sprite& layer, const char* pattern, int item) {
    layer.setVisible(true);
    layer.setTexture(pictureName(pattern, item));
}

}  // namespace

std::span<const LookCategory, 9> makeupLook() {
    return kMakeup;
}

void restoreLook(std::span<const LookLayer> layers) {
    for (const LookLayer& layer : layers) {
        // The choice is read through its pointer at the time of the call, so the latest pick
        // counts.
        const int item = *layer.category.choice;
        if (item > 0 && layer.sprite != nullptr) show(*layer.sprite, layer.category.pattern, item);
    }
}

void restoreGroomOutfit(std::span<stage::Sprite* const, 3> layers) {
    const auto wear = [&layers](std::size_t layer, int item) {
        if (item <= 0 || layers[layer] == nullptr) return;
        layers[layer]->setOpacity(kOpaque);
        layers[layer]->setTexture(pictureName(kGroomPatterns[layer], item));
    };
    // With choices 4, 2 and 0 the loop sets layers 0 and 1 and skips layer 2, which the last call
    // then gives item 4.
    for (std::size_t c = 0; c < layers.size(); ++c) wear(c, WhichManDressTouch[c]);
    // The third layer has no category of its own: it completes the first category's outfit.
    wear(2, WhichManDressTouch[0]);
}

const char* groomOutfitPattern(int layer) {
    return kGroomPatterns.at(static_cast<std::size_t>(layer));
}

void resetLookForSpa() {
    for (const LookCategory& category : kMakeup) {
        // Compares addresses, not values: the tikka is spared whatever item it holds.
        if (category.choice != &WhichTikkaTouch) *category.choice = 0;
    }
    WhichDressTouch = 0;
}

void resetLook() {
    // The table covers only the makeup; a choice kept outside it needs its own line below.
    for (const LookCategory& category : kMakeup) *category.choice = 0;
    WhichDressTouch = 0;
    WhichBangleTouch = 0;
    WhichManDressTouch.fill(0);
}
