/*
 * Feeds the bride's pictures and positions to the shared pedicure scene, which holds all the
 * behaviour. The constructor and the picture list read the same constant, so they cannot drift
 * apart.
 */
#include "activities/handfoot/Pedicure_Girl.h"

#include "common/SceneHelpers.h"

namespace {

// In portrait the foot moves from (512, 1068) to (384, 1324), a shift of (-128, 256), so the first
// cracked nail goes from (409, 369) to (281, 625).
const PedicureTwin kBride{
    .frame = {.layout = TopBarLayout::B,
              .topBarZ = 10000,
              .registrationDelay = 2.0f,
              .gating = TouchGating::Dispatcher,
              .purgeTexturesOnBuild = true},
    .foot = "Pedicure_Leg_Girl.png",
    .footAt = {{512, 1068}, {384, 1324}},
    .dust = "PV_Girldust.png",
    .dustAt = {508, 712},
    .nailOverlay = "Pedicure_Girl_Nail.png",
    .nailOverlayAt = {509, 386},
    .crackedNailPattern = "Girl_CrackNail%d.png",
    .crackedNailAt = {{{409, 369}, {476, 329}, {526, 362}, {578, 392}, {622, 442}}},
    .nailColourPattern = "PV_Girl_Nail_Color_%d.png",
    .polishAt = {{{408, 375}, {474, 338}, {526, 373}, {576, 393}, {623, 450}}},
    .hairPattern = "Pedicure_Finger_Hair_Girl%d.png",
    .waxPattern = "Pedicure_Wax_Applied_Girl%d.png",
    .waxAt = {{{405, 440}, {472, 391}, {527, 418}, {576, 443}, {624, 496}}},
    .creamAt = {{{470, 713}, {577, 596}, {469, 502}}},
    .waxBoxStart = {1500, 275},
    .fileBrushOffset = {-20, 10},
};

}  // namespace

// The base stores only a reference, so kBride has to stay at namespace scope.
Pedicure_Girl::Pedicure_Girl() : PedicureScene(kBride) {}

std::shared_ptr<stage::Scene> Pedicure_Girl::createScene() {
    return createLayerScene<Pedicure_Girl>();
}

std::vector<std::string> Pedicure_Girl::pictures() {
    return picturesOf(kBride);
}
