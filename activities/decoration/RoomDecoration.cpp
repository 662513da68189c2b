#include "activities/decoration/RoomDecoration.h"

#include <array>
#include <cstdint>

#include "common/Layout.h"
#include "common/SceneHelpers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using stage::Vec2;

namespace {

constexpr int kCategories = 3;

const std::array<OrientedPoint, kCategories> kButtonPositions{{
    {{372, 668}, {244, 924}},
    {{512, 668}, {384, 924}},
    {{652, 668}, {524, 924}},
}};

const DecorationData kRoom{"RD_Use_%d_Item_%d.png", "RD_PanelTool_%d.png", 10, kButtonPositions};

struct DecorationSlot {
    const char* picture;
    Vec2 position;
    unsigned z;
    std::uint8_t opacity;
};

// The room is laid out for landscape alone, across the whole width: in a portrait window it
// keeps that layout, fitted.
constexpr Vec2 kBedPosition{640, 259};
constexpr unsigned kBedZ = 4;
const std::array<DecorationSlot, kCategories> kSlots{{
    {.picture = "RD_Use_1_Item_1.png", .position = {621, 350}, .z = 5, .opacity = 0},
    {.picture = "RD_Use_2_Item_1.png", .position = {209, 264}, .z = 3, .opacity = 0},
    {.picture = "RD_Use_3_Item_0.png", .position = {637, 312}, .z = 5, .opacity = 254},
}};

}  // namespace

RoomDecoration::RoomDecoration() : DecorationScene(kFrame, kRoom) {}

std::shared_ptr<stage::Scene> RoomDecoration::createScene() {
    return createLayerScene<RoomDecoration>();
}

bool RoomDecoration::init() {
    if (!DecorationScene::init()) return false;
    m_background = createSpriteBG(this, "RD_bg.png", designCentre(), 0, 1, 1);
    CreateRoomDecoration();
    CreateBottomPanel();
    CreateTopBar();
    scheduleTouchRegistration();
    return true;
}

void RoomDecoration::CreateRoomDecoration() {
    m_bed = createSprite(this, "RD_bed.png", kBedPosition, kBedZ, 1, 1);
    for (int i = 0; i < kCategories; ++i) {
        const DecorationSlot& slot = kSlots[static_cast<std::size_t>(i)];
        addDecoration(i, this, slot.picture, slot.position, slot.z, slot.opacity);
    }
}

// Reads the sprite's current position, so addDecoration must already have run for this index.
Vec2 RoomDecoration::sparklePoint(int index) const {
    return decoration(index)->position();
}
