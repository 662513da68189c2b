/*
 * Hands the groom's pictures, positions and checkpoints to the base haldi scene, which this class
 * extends with nothing but that data, a type name and a factory.
 */
#include "activities/haldi/MenHaldi.h"

#include "common/SceneHelpers.h"

namespace {

// The groom stands at the window centre and wears no flower jewellery.
const HaldiTwin kGroom{
    .character = "H_boy.png",
    .characterAt = {{512, 384}, {384, 512}},
    .paste = "H_Boyhaldi.png",
    .pasteAt = {475, 437},
    .jewellery = 0,
    .jewelleryAt = {},
    .pasteOnBurstAt = {480, 365},
    .checkpointAt = {{{465, 573}, {456, 639}, {463, 635}, {476, 646}, {435, 604}, {438, 585}, {455, 575},
                      {481, 572}, {488, 596}, {491, 609}, {411, 452}, {434, 440}, {452, 456}, {529, 431},
                      {505, 408}, {532, 412}, {441, 258}, {446, 257}, {436, 237}, {443, 235}, {483, 231},
                      {494, 233}, {483, 244}, {476, 255}, {481, 592}, {484, 609}, {436, 604}, {437, 586},
                      {461, 644}, {462, 629}, {449, 571}}},
    .faceOval = {86, 493, 70, 83},
};

}  // namespace

// The record has static storage, so it outlives the scenes built from it, whether the base keeps a
// reference or a copy.
MenHaldi::MenHaldi() : HaldiApplication(kGroom) {}

std::shared_ptr<stage::Scene> MenHaldi::createScene() {
    return createLayerScene<MenHaldi>();
}
