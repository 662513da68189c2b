/*
 * Feeds the groom's pictures and positions to the shared pedicure scene, which holds all the
 * behaviour. One constant serves both the constructor and the picture list, so what the soak
 * decodes ahead comes from the same data the scene is built with. A picture or place changed there
 * reaches both.
 */
#include "activities/handfoot/Pedicure_Daddy.h"

#include "common/SceneHelpers.h"

namespace {

// His fifth wax spot lies on the hair of his fifth toe.
const PedicureTwin kGroom{
    .frame = {.layout = TopBarLayout::A,
              .topBarZ = 10000,
              .registrationDelay = 2.0f,
              .gating = TouchGating::Dispatcher,
              .purgeTexturesOnBuild = true},
    .foot = "Pedicure_Leg_Daddy.png",
    .footAt = {{512, 968}, {384, 1224}},
    .dust = "PV_Boydust.png",
    .dustAt = {506, 645},
    .nailOverlay = "Pedicure_Daddy_Nail.png",
    .nailOverlayAt = {534, 379},
    .crackedNailPattern = "Daddy_CrackNail%d.png",
    .crackedNailAt = {{{445, 319}, {518, 326}, {561, 366}, {597, 391}, {644, 459}}},
    .nailColourPattern = "PV_Daddy_Nail_Color_%d.png",
    .polishAt = {{{445, 321}, {518, 331}, {562, 367}, {598, 393}, {641, 466}}},
    .hairPattern = "Pedicure_Finger_Hair_%d.png",
    .waxPattern = "Pedicure_Wax_Applied_%d.png",
    .waxAt = {{{434, 387}, {511, 374}, {557, 411}, {599, 433}, {641, 496}}},
    .creamAt = {{{470, 713}, {560, 610}, {467, 509}}},
    .waxBoxStart = {-400, 635},
    .fileBrushOffset = {-20, 30},
};

}  // namespace

// The base keeps a reference to kGroom, not a copy, so the constant must outlive the scene.
Pedicure_Daddy::Pedicure_Daddy() : PedicureScene(kGroom) {}

std::shared_ptr<stage::Scene> Pedicure_Daddy::createScene() {
    return createLayerScene<Pedicure_Daddy>();
}

// Static because the soak asks for the list during its own init, before this scene exists.
std::vector<std::string> Pedicure_Daddy::pictures() {
    return picturesOf(kGroom);
}
