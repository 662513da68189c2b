#include "activities/handfoot/HandOrnamentView.h"

#include <array>

#include "common/SceneHelpers.h"
#include "engine/scene/Scene.h"

namespace {

// Hung from the middle of the top edge, mirrored top to bottom.
const std::array<PictureLayerData, 1> kHandLayer{{{{{512, 768}, {384, 1024}}, 0.8f, -0.8f}}};

const std::array<stage::Vec2, OrnamentScene::kCategories> kSparklePoints{{
    {287.77f, 248.4f},
    {693.41f, 698.4f},
    {489.46f, 370.8f},
}};

// Ornament 2 shows its first item from the start. Its button keeps the right side of the
// screen in portrait too, where the landscape x would put it past the edge of the 768-wide
// design area and out of reach.
const OrnamentData kHand{
    kHandLayer,
    {0.5f, 0.0f},
    "HO_hand_girl.png",
    {{562, 384}, {434, 512}},
    {0.5f, 0.5f},
    "HandOrn_Use_%d_Item_%d.png",
    {{{{456, 630}, 2, 0}, {{842, -50}, 0, 255}, {{478, 504}, 0, 0}}},
    {{{"HandOrn_Panel_1.png", {{140.17f, 260.4f}, {140.17f, 260.4f}}, false},
      {"HandOrn_Panel_2.png", {{848.9f, 350.6f}, {592.9f, 350.6f}}, false},
      {"HandOrn_Panel_3.png", {{167.21f, 547.2f}, {167.21f, 547.2f}}, false}}},
    kSparklePoints,
};

}  // namespace

HandOrnamentView::HandOrnamentView() : OrnamentScene(kFrame, kHand) {}

std::shared_ptr<stage::Scene> HandOrnamentView::createScene() {
    return createLayerScene<HandOrnamentView>();
}
