/*
 * Supplies the bride's pictures and positions to the shared haldi scene, which does the painting
 * and rubbing with them.
 */
#include "activities/haldi/Haldi.h"

#include "common/SceneHelpers.h"

namespace {

// The checkpoints lie on the face and neck, the arms and the feet.
const HaldiTwin kBride{
    .character = "H_girl.png",
    .characterAt = {{512, 464}, {384, 592}},
    .paste = "H_haldi.png",
    .pasteAt = {510, 453},
    .jewellery = 2,
    .jewelleryAt = {{{512, 460}, {512, 201}}},
    .pasteOnBurstAt = {384, 512},
    .checkpointAt = {{{493, 672}, {515, 719}, {518, 683}, {511, 719}, {513, 703}, {515, 673}, {493, 675},
                      {500, 656}, {532, 679}, {525, 652}, {432, 520}, {439, 489}, {452, 471}, {454, 454},
                      {593, 509}, {583, 487}, {573, 469}, {566, 444}, {485, 216}, {495, 180}, {528, 216},
                      {530, 183}, {480, 187}, {497, 211}, {533, 199}, {533, 214}, {460, 456}, {433, 513},
                      {583, 483}, {570, 455}, {535, 671}}},
    .faceOval = {123, 470, 93, 111},
};

}  // namespace

// The base class keeps a reference to the twin, not a copy, so kBride has to outlive the scene; as
// a constant of the namespace it does.
Haldi::Haldi() : HaldiApplication(kBride) {}

std::shared_ptr<stage::Scene> Haldi::createScene() {
    return createLayerScene<Haldi>();
}
