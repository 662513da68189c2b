#include "activities/cooking/Shiro.h"

#include "common/SceneHelpers.h"

namespace {

// The flour comes in its own packet, so the bowl carries only the sugar; the ghee and the
// sugar pour as streams. In portrait the dry fruit waits further left, inside the 768-wide
// screen.
constexpr CookingRecipe kShiro{
    .pan = "Shiro_tapeli.png",
    .panAt = {810, 274},
    .tools = {{
        {.picture = "Shiro_PanelItem1.png",
         .grabbed = "Shiro_PanelItem1_1.png",
         .home = {{325, 288}, {325, 288}}},
        {.picture = "Shiro_PanelItem2.png",
         .grabbed = "Shiro_PanelItem2_1.png",
         .home = {{300, 330}, {300, 330}}},
        {.picture = "Khir_BowlSugar.png",
         .home = {{300, 235}, {300, 235}},
         .inBowl = true,
         .slidesOut = true},
        {.picture = "HMK_spoon.png", .home = {{300, 335}, {300, 335}}},
        {.picture = "Khir_dry-fruit.png", .home = {{839, 412}, {700, 412}}},
    }},
    .poured = {{
        {"Shiro_Panoil.png", {809, 269}, false},
        {"Shiro_PanFlour.png", {809, 299}, false},
        {"Khir_UseSugar.png", {808, 284}, true},
    }},
    .streams = {{
        {.file = "OilParticl.plist",
         .position = {770, 450},
         .z = 12,
         .scaleX = -0.8f,
         .scaleY = 0.6f,
         .rotation = 0.0f},
        {.file = "sugar.plist",
         .position = {790, 450},
         .z = 11,
         .scaleX = -1.0f,
         .scaleY = 1.0f,
         .rotation = 0.0f},
        {},
    }},
    .cooked = {"ShiroPan.png", {809, 280}, false},
    .vessel = "Shiro_Bowlshiro.png",
    .vesselAt = {{512, 364}, {384, 492}},
    .fruitSettlesAt = {{512, 434}, {384, 562}},
};

}  // namespace

Shiro::Shiro() : CookingScene(kFrame, kShiro) {}

std::shared_ptr<stage::Scene> Shiro::createScene() {
    return createLayerScene<Shiro>();
}
