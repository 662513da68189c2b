#include "activities/decoration/DoliView.h"

#include <array>
#include <cstdint>

#include "common/Layout.h"
#include "common/SceneHelpers.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using stage::Vec2;

namespace {

constexpr int kCategories = 5;

// In portrait the row along the top would lie under Menu and Retry, so it runs below the
// palanquin there.
const std::array<OrientedPoint, kCategories> kButtonPositions{{
    {{252, 708}, {124, 180}},
    {{382, 708}, {254, 180}},
    {{512, 708}, {384, 180}},
    {{642, 708}, {514, 180}},
    {{772, 708}, {644, 180}},
}};

const DecorationData kDoli{"Doli_Use_%d_Item_%d.png", "Doli_PanelTool_%d.png", 5, kButtonPositions};

struct DecorationSlot {
    const char* picture;
    OrientedPoint position;
    unsigned z;
    std::uint8_t opacity;
};

// Decoration 2 is built with its second picture, but its first tap still shows picture 1; the
// palanquin (decoration 3) is all but opaque until it is tapped. The decorations placed for
// landscape alone keep their places on the palanquin in portrait.
const std::array<DecorationSlot, kCategories> kSlots{{
    {.picture = "Doli_Use_1_Item_1.png", .position = aboutCentre({512, 318}), .z = 3, .opacity = 0},
    {.picture = "Doli_Use_2_Item_2.png", .position = aboutCentre({513, 455}), .z = 3, .opacity = 0},
    {.picture = "Doli_Use_3_Item_1.png", .position = {{512, 399}, {384, 527}}, .z = 2, .opacity = 254},
    {.picture = "Doli_Use_4_Item_1.png", .position = aboutCentre({513, 349}), .z = 2, .opacity = 0},
    {.picture = "Doli_Use_5_Item_1.png", .position = aboutCentre({513, 443}), .z = 3, .opacity = 0},
}};

// Every category sparkles at the middle of the palanquin.
const OrientedPoint kSparklePoint{{512, 429}, {384, 557}};

}  // namespace

DoliView::DoliView() : DecorationScene(kFrame, kDoli) {}

std::shared_ptr<stage::Scene> DoliView::createScene() {
    return createLayerScene<DoliView>();
}

bool DoliView::init() {
    if (!DecorationScene::init()) return false;
    m_background = createSpriteBG(this, "Doli_bg.png", designCentre(), 0, 1, 1);
    CreateDoli();
    CreateBottomPanel();
    CreateTopBar();
    scheduleTouchRegistration();
    return true;
}

void DoliView::CreateDoli() {
    auto doli = stage::Layer::create();
    doli->setPosition(0, 0);
    m_doli = doli.get();
    addChild(std::move(doli));
    for (int i = 0; i < kCategories; ++i) {
        const DecorationSlot& slot = kSlots[static_cast<std::size_t>(i)];
        addDecoration(i, m_doli, slot.picture, slot.position, slot.z, slot.opacity);
    }
}

Vec2 DoliView::sparklePoint(int /*index*/) const {
    return kSparklePoint;
}
