/*
 * Supplies the recipe data that CookingScene plays through, adding no behaviour of its own. The
 * empty cooked entry leaves m_cooked null, so stirEnd() fades out pours 1 and 2, the rice and
 * sugar, while the milk stays in the pan.
 */
#include "activities/cooking/Khir.h"

#include "common/SceneHelpers.h"

namespace {

// In portrait the dry fruit waits further left, inside the 768-wide screen.
constexpr CookingRecipe kKhir{
    .pan = "Khir_tapeli.png",
    .panAt = {811, 258},
    .tools = {{
        {"Khir_PanelItem1.png", "Khir_PanelItem1_1.png", {{325, 288}, {325, 288}}, false, false},
        {"Khir_rice_bowl.png", nullptr, {{300, 230}, {300, 230}}, true, true},
        {"Khir_BowlSugar.png", nullptr, {{300, 235}, {300, 235}}, true, true},
        {"HMK_spoon.png", nullptr, {{300, 335}, {300, 335}}, false, false},
        {"Khir_dry-fruit.png", nullptr, {{839, 382}, {700, 382}}, false, false},
    }},
    .poured = {{
        {"Khir_PanMilk.png", {809, 286}, true},
        {"Khir_Rice.png", {809, 299}, false},
        {"Khir_UseSugar.png", {808, 284}, true},
    }},
    .streams = {{
        {"p2_milkSpilles.plist", {750, 450}, 11, 1.0f, 1.0f, 15.0f},
        {},
        {},
    }},
    .cooked = {},
    .vessel = "Khir_kullad.png",
    .vesselAt = {{512, 384}, {384, 512}},
    .fruitSettlesAt = {{512, 464}, {384, 592}},
};

}  // namespace

// The base keeps a reference to the recipe, not a copy, so kKhir needs static storage.
Khir::Khir() : CookingScene(kFrame, kKhir) {}

std::shared_ptr<stage::Scene> Khir::createScene() {
    return createLayerScene<Khir>();
}
