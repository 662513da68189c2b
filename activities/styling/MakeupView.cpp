/*
 * Gives the shared styling scene the nine makeup tools, their items and the sparkle trails, and
 * builds the bride's face that they change. The base class creates the columns, takes the touches
 * and stores each pick. One index links a tool's row here, its entry in the makeup look and its
 * layer in the face. The face must therefore be built before the saved look is restored or an item
 * is picked.
 */
#include "activities/styling/MakeupView.h"

#include <array>

#include "common/Layout.h"
#include "common/LayoutTable.h"
#include "common/SceneHelpers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using stage::Vec2;

namespace {

// The trails run over the part of the face each tool styles (scene space, landscape).
constexpr std::array<Vec2, 6> kHairTrail{
    {{363, 271}, {334, 507}, {380, 715}, {549, 732}, {690, 638}, {657, 255}}};
constexpr std::array<Vec2, 2> kTikkaTrail{{{512, 742}, {510, 596}}};
constexpr std::array<Vec2, 6> kEyeTrail{
    {{386, 499}, {433, 530}, {473, 490}, {566, 484}, {593, 523}, {644, 495}}};
constexpr std::array<Vec2, 6> kShadowTrail{
    {{379, 533}, {434, 568}, {467, 527}, {555, 523}, {596, 567}, {635, 534}}};
// The points are flown in the order given: up one cheek, across from x 402 to x 630, then down the
// other.
constexpr std::array<Vec2, 4> kBlushTrail{{{429, 377}, {402, 441}, {630, 443}, {609, 383}}};
constexpr std::array<Vec2, 3> kLipsTrail{{{476, 363}, {516, 384}, {548, 364}}};
constexpr std::array<Vec2, 4> kEaringTrail{{{360, 363}, {364, 440}, {664, 447}, {665, 368}}};
constexpr std::array<Vec2, 3> kNecklaceTrail{{{422, 279}, {511, 221}, {586, 276}}};
constexpr std::array<Vec2, 2> kBindiTrail{{{514, 555}, {509, 576}}};
// This is the time for the whole trail, not for one step, so a trail with a longer path flies
// faster.
constexpr float kTrailSeconds = 1.5f;
// The bindi's trail is a short dab.
constexpr float kBindiTrailSeconds = 0.3f;

// Row c takes makeupLook()[c], and categoryLayer(c) returns layer c of the face. Moving a row
// alone would put one tool's pictures on another tool's layer.
const std::array<StylingCategory, 9> kTools{{
    {"MV_panel_tools_1.png", "MV_Panel1_Item%d.png", makeupLook()[0], 0, false, false, kHairTrail,
     kTrailSeconds},
    {"MV_panel_tools_2.png", "MV_Panel2_Item%d.png", makeupLook()[1], 0, false, false, kTikkaTrail,
     kTrailSeconds},
    {"MV_panel_tools_3.png", "MV_Panel3_Item%d.png", makeupLook()[2], 0, false, false, kEyeTrail,
     kTrailSeconds},
    {"MV_panel_tools_4.png", "MV_Panel4_Item%d.png", makeupLook()[3], 0, false, false, kShadowTrail,
     kTrailSeconds},
    {"MV_panel_tools_5.png", "MV_Panel5_Item%d.png", makeupLook()[4], 0, false, false, kBlushTrail,
     kTrailSeconds},
    {"MV_panel_tools_6.png", "MV_Panel6_Item%d.png", makeupLook()[5], 0, false, false, kLipsTrail,
     kTrailSeconds},
    {"MV_panel_tools_7.png", "MV_Panel7_Item%d.png", makeupLook()[6], 0, false, false, kEaringTrail,
     kTrailSeconds},
    {"MV_panel_tools_8.png", "MV_Panel8_Item%d.png", makeupLook()[7], 0, false, false, kNecklaceTrail,
     kTrailSeconds},
    {"MV_panel_tools_9.png", "MV_Panel9_Item%d.png", makeupLook()[8], 0, false, false, kBindiTrail,
     kBindiTrailSeconds},
}};

// Nine tools share these three places in turn. The fifth tool has entry 4, and 4 % 3 = 1 puts it
// in the middle place.
constexpr std::array<Vec2, 3> kToolSlots{{{73, 618}, {125, 454}, {73, 290}}};

// The null switch picture means that no switch is made and the tools begin at entry 0. The nonzero
// item count makes the base class create that many items for each tool without looking for their
// files first, so all those pictures have to exist.
const StylingData kMakeup{
    "makeup bg.png",
    kTools,
    {130, 150},
    {kToolSlots, true, {170, 700}, {170, 220}, 4, false, {0.2f, 0.2f, false}, 0.5f, {0.65f, false, 0.2f}},
    {nullptr, nullptr, {}},
    {{{{{951, 618}, {695, 618}}, {{899, 454}, {643, 454}}, {{951, 290}, {695, 290}}}},
     5,
     {0, 0},
     nullptr,
     StylingScene::kMostItems,
     {0.8f, 0.8f, true},
     0.0f,
     {0.65f, false, 0.2f},
     true},
};

// The face and shoulders hang 50 below the scene's corner. The position is the same for both
// orientations; a portrait window keeps it about the design centre, so that the face is not
// pushed under the item column.
constexpr Vec2 kCharacterCorner{0, -50};
constexpr Vec2 kShouldersAt{506, 185};

}  // namespace

MakeupView::MakeupView() : StylingScene(kMakeup) {}

std::shared_ptr<stage::Scene> MakeupView::createScene() {
    return createLayerScene<MakeupView>();
}

// Runs inside the base class's init, before InitMaintain, which needs the face layers made here.
void MakeupView::CreateCharacter() {
    m_character = createCharacterLayer(*this, aboutCentre(kCharacterCorner), 1.0f);
    createSprite(m_character, "SV_Character1.png", kShouldersAt, 1, 1, 1);
    m_face = createBrideFace(*m_character);
}

void MakeupView::InitMaintain() {
    restoreLook(makeupLayersOf(m_face));
}

// An index outside the face's layers gives null, which the base class takes as no layer to change.
stage::Sprite* MakeupView::categoryLayer(int c) const {
    if (c < 0 || c >= static_cast<int>(m_face.styled.size())) return nullptr;
    return m_face.styled[static_cast<std::size_t>(c)];
}

void MakeupView::declareLayout(LayoutTable& table) const {
    StylingScene::declareLayout(table);
    table.faces.push_back(faceOf(m_face));
}
