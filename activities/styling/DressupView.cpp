/*
 * Gives the shared styling scene the bride's pictures, places and press styles, and hands it the
 * layers it may change. The base class builds both columns and handles the touches from this data.
 * When an item is picked it asks here for the layer of that category, and the new picture goes on
 * it. A category is known only by its index, so the table and the layer lookup must keep the same
 * order.
 */
#include "activities/styling/DressupView.h"

#include <array>

#include "activities/styling/DressUpLayout.h"
#include "common/LayoutTable.h"
#include "common/SceneHelpers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using stage::Vec2;

namespace {

// The tikka, the earrings and the necklace are the makeup's own items, so that a pick in either
// scene means the same ornament.
const std::array<StylingCategory, 5> kCategories{{
    {"DV_Panel_item_1.png", "DV_SidePanel1_Item%d.png", kDressLook, 0, true, true},
    {"DV_Panel_item_2.png", "DV_SidePanel2_Item%d.png", kBangleLook, -20, false, false},
    {"MV_panel_tools_2.png", "MV_Panel2_Item%d.png", makeupLook()[1]},
    {"MV_panel_tools_7.png", "MV_Panel7_Item%d.png", makeupLook()[6]},
    {"MV_panel_tools_8.png", "MV_Panel8_Item%d.png", makeupLook()[7]},
}};

// Two tools a page; the veil switch takes the first place of the first page.
constexpr std::array<Vec2, 2> kToolSlots{{{100, 556}, {100, 352}}};

const StylingData kDressup{
    "DV_BG.png",
    kCategories,
    {150, 150},
    {kToolSlots,
     true,
     {100, 715.2f},
     {100, 218.2f},
     0,
     false,
     {0.2f, 0.2f, false},
     0.0f,
     {0.65f, false, 0.2f}},
    {"DV_Mask1.png", kDressMaskLook.pattern, {0.65f, false, 0.2f}},
    {kDressUpItemSlots, 0, {0, 0}, nullptr, 0, {0.8f, 0.8f, true}, 0.0f, {0.1f, true, 0.2f}, true},
};

}  // namespace

DressupView::DressupView() : StylingScene(kDressup) {}

std::shared_ptr<stage::Scene> DressupView::createScene() {
    return createLayerScene<DressupView>();
}

void DressupView::CreateCharacter() {
    m_bride = createBride(*this, kDressUpCharacter);
}

void DressupView::InitMaintain() {
    // The veil switch is no part of the figure, so it is restored apart. It reads the dress
    // choice: after dress 3 it shows DV_Mask3.png, and with no dress chosen it keeps its first
    // picture.
    restoreLook(lookLayersOf(m_bride));
    const std::array<LookLayer, 1> veilSwitch{{{layerSwitch(), kDressMaskLook}}};
    restoreLook(veilSwitch);
}

// Cases follow the rows of kCategories. The indexes 1, 6 and 7 into the styled face are those used
// with makeupLook() there; change both together.
stage::Sprite* DressupView::categoryLayer(int c) const {
    switch (c) {
        case 0:
            return m_bride.dress;
        case 1:
            return m_bride.bangles;
        case 2:
            return m_bride.face.styled[1];
        case 3:
            return m_bride.face.styled[6];
        case 4:
            return m_bride.face.styled[7];
        default:
            return nullptr;
    }
}

void DressupView::declareLayout(LayoutTable& table) const {
    StylingScene::declareLayout(table);
    table.faces.push_back(faceOf(m_bride.face));
}
