/*
 * Supplies the recipe that CookingScene runs for khir, and creates the scene. Array order is step
 * order: milk, rice, sugar, spoon, dry fruit. Only the milk has a stream; the empty entries hold a
 * null file, which addStream skips. The empty cooked entry leaves m_cooked null, so the milk stays
 * visible through the stirring until setPanel offers the dry fruit.
 */
#include "activities/cooking/Khir.h"

#include "common/SceneHelpers.h"

namespace {

// In portrait the dry fruit waits further left, inside the 768-wide screen.
constexpr CookingRecipe kKhir{
    .pan = "Khir_tapeli.png",
    .panAt = {811, 258},
    .tools = {{
        {.picture = "Khir_PanelItem1.png",
         .grabbed = "Khir_PanelItem1_1.png",
         .home = {{325, 288}, {325, 288}}},
        {.picture = "Khir_rice_bowl.png",
         .home = {{300, 230}, {300, 230}},
         .inBowl = true,
         .slidesOut = true},
        {.picture = "Khir_BowlSugar.png",
         .home = {{300, 235}, {300, 235}},
         .inBowl = true,
         .slidesOut = true},
        {.picture = "HMK_spoon.png", .home = {{300, 335}, {300, 335}}},
        {.picture = "Khir_dry-fruit.png", .home = {{839, 382}, {700, 382}}},
    }},
    .poured = {{
        {"Khir_PanMilk.png", {809, 286}, true},
        {"Khir_Rice.png", {809, 299}, false},
        {"Khir_UseSugar.png", {808, 284}, true},
    }},
    .streams = {{
        {.file = "p2_milkSpilles.plist",
         .position = {750, 450},
         .z = 11,
         .scaleX = 1.0f,
         .scaleY = 1.0f,
         .rotation = 15.0f},
        {},
        {},
    }},
    .cooked = {},
    .vessel = "Khir_kullad.png",
    .vesselAt = {{512, 384}, {384, 512}},
    .fruitSettlesAt = {{512, 464}, {384, 592}},
};

}  // namespace

// The base keeps only a reference to the recipe, so kKhir has to outlive the scene, as a
// namespace-scope constant does.
Khir::Khir() : CookingScene(kFrame, kKhir) {}

std::shared_ptr<stage::Scene> Khir::createScene() {
    return createLayerScene<Khir>();
}
