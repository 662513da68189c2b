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
        {"Shiro_PanelItem1.png", "Shiro_PanelItem1_1.png", {{325, 288}, {325, 288}}, false, false},
        {"Shiro_PanelItem2.png", "Shiro_PanelItem2_1.png", {{300, 330}, {300, 330}}, false, false},
        {"Khir_BowlSugar.png", nullptr, {{300, 235}, {300, 235}}, true, true},
        {"HMK_spoon.png", nullptr, {{300, 335}, {300, 335}}, false, false},
        {"Khir_dry-fruit.png", nullptr, {{839, 412}, {700, 412}}, false, false},
    }},
    .poured = {{
        {"Shiro_Panoil.png", {809, 269}, false},
        {"Shiro_PanFlour.png", {809, 299}, false},
        {"Khir_UseSugar.png", {808, 284}, true},
    }},
    .streams = {{
        {"OilParticl.plist", {770, 450}, 12, -0.8f, 0.6f, 0.0f},
        {"sugar.plist", {790, 450}, 11, -1.0f, 1.0f, 0.0f},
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
