#include "activities/styling/ManDressUp.h"

#include <array>
#include <cmath>

#include "activities/styling/DressUpLayout.h"
#include "common/LayoutTable.h"
#include "common/SceneHelpers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using stage::Vec2;

namespace {

const LookCategory kSherwani{&WhichManDressTouch[0], groomOutfitPattern(0)};
const LookCategory kGarland{&WhichManDressTouch[1], groomOutfitPattern(1)};
// The sehra has no category of its own: it comes with the sherwani of the same number.
const LookCategory kSehra{&WhichManDressTouch[0], groomOutfitPattern(2)};

const std::array<StylingCategory, 2> kCategories{{
    {"MDV_Panel_tool_1.png", kSherwani.pattern, kSherwani, 0, true, false},
    {"MDV_Panel_tool_2.png", kGarland.pattern, kGarland, 0, false, false},
}};

// The sehra switch, then the two tools; the column never pages.
constexpr std::array<Vec2, 3> kToolSlots{{{73, 618}, {125, 454}, {73, 290}}};
// An item takes a tap from a fifth of its size up.
const float kSmallestItemScale = std::nextafter(0.2f, 0.0f);

const StylingData kManDressUp{
    "MDV_Bg.png",
    kCategories,
    {150, 150},
    {kToolSlots, false, {}, {}, 0, true, {0.2f, 0.2f, false}, 0.5f, {0.1f, true, 0.1f}, true},
    {"MDV_Use_3_Item_1.png", kSehra.pattern, {0.1f, true, 0.2f}},
    {kDressUpItemSlots,
     0,
     {1300, 0},
     "slRight1.mp3",
     0,
     {0.8f, 0.5f, true},
     kSmallestItemScale,
     {0.1f, true, 0.2f},
     false},
};

}  // namespace

ManDressUp::ManDressUp() : StylingScene(kManDressUp) {}

std::shared_ptr<stage::Scene> ManDressUp::createScene() {
    return createLayerScene<ManDressUp>();
}

void ManDressUp::CreateCharacter() {
    m_groom = createGroom(*this, kDressUpCharacter);
}

void ManDressUp::InitMaintain() {
    restoreGroomOutfit(m_groom.outfit);
    const std::array<LookLayer, 1> sehraSwitch{{{layerSwitch(), kSehra}}};
    restoreLook(sehraSwitch);
}

stage::Sprite* ManDressUp::categoryLayer(int c) const {
    if (c < 0 || c >= static_cast<int>(kCategories.size())) return nullptr;
    return m_groom.outfit[static_cast<std::size_t>(c)];
}

void ManDressUp::declareLayout(LayoutTable& table) const {
    StylingScene::declareLayout(table);
    table.faces.push_back(faceOf(m_groom));
}
