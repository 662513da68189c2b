#include "activities/handfoot/LegOrnamentView.h"

#include <array>

#include "common/SceneHelpers.h"
#include "engine/scene/Scene.h"

namespace {

// Two legs hung from the top edge; the second is the first mirrored left to right.
const std::array<PictureLayerData, 2> kLegLayers{{
    {{{642, 768}, {514, 1024}}, 0.75f, 0.75f},
    {{{382, 768}, {254, 1024}}, -0.75f, 0.75f},
}};

// The first button is the hand scene's; the second is mirrored. Each ornament sparkles on both
// legs where it sits.
const OrnamentData kLeg{
    kLegLayers,
    {0.5f, 1.0f},
    "LO_Leg.png",
    {{512, 768}, {384, 1024}},
    {0.5f, 1.0f},
    "LegOrn_Use_%d_Item_%d.png",
    {{{{510, 124}, 2, 0}, {{514, 666}, 0, 0}, {{475, 199}, 0, 0}}},
    {{{"HandOrn_Panel_1.png", {{160.45f, 595.2f}, {160.45f, 595.2f}}, false},
      {"LegOrn_Panel_2.png", {{200, 294}, {200, 294}}, true},
      {"LegOrn_Panel_3.png", {{824, 294}, {568, 294}}, false}}},
    {},
};

}  // namespace

LegOrnamentView::LegOrnamentView() : OrnamentScene(kFrame, kLeg) {}

std::shared_ptr<stage::Scene> LegOrnamentView::createScene() {
    return createLayerScene<LegOrnamentView>();
}
