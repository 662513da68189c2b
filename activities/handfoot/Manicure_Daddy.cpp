/*
 * Hands the groom's picture names and coordinates to the shared manicure scene, which carries out
 * the steps itself. createScene gets the finished scene from the createLayerScene helper.
 */
#include "activities/handfoot/Manicure_Daddy.h"

#include "common/SceneHelpers.h"

namespace {

// A point list shorter than its array still compiles and leaves the rest at default values, so
// dropAt needs all 27 points.
constexpr ManicureTwin kGroom{
    .hand = "Manicure_Daddy_Hand.png",
    .handAt = {513, 347},
    .nailOverlay = "MV_BoyNail.png",
    .nailOverlayAt = {399, 527},
    .nailColourPattern = "Daddy_Nail_Color_%d.png",
    .polishAt = {{{221, 331}, {269, 635}, {358, 711}, {492, 713}, {588, 663}}},
    .brokenNailPattern = "Daddy_Broken_Nail_%d.png",
    .brokenNailAt = {{{202, 332}, {259, 643}, {352, 725}, {489, 731}, {587, 676}}},
    .dust = "Manicure_Dirt_1.png",
    .dustAt = {531, 342},
    .creamScale = 0.7f,
    .creamAt = {{{473, 413}, {601, 295}, {458, 260}}},
    .showerStart = {1500, 614},
    .sprayOffset = {-70, 50},
    .dropAt = {{{269, 333}, {338, 295}, {426, 274}, {532, 215}, {302, 579}, {353, 506}, {418, 431},
                {501, 321}, {559, 227}, {376, 677}, {416, 588}, {434, 514}, {518, 428}, {551, 332},
                {612, 234}, {491, 662}, {518, 578}, {533, 490}, {603, 328}, {587, 612}, {605, 524},
                {594, 462}, {635, 373}, {623, 295}, {657, 202}, {578, 195}, {439, 368}}},
};

}  // namespace

// The base keeps a reference, not a copy, so kGroom has to outlive the scene, as a namespace-scope
// constant does.
Manicure_Daddy::Manicure_Daddy() : ManicureScene(kGroom) {}

std::shared_ptr<stage::Scene> Manicure_Daddy::createScene() {
    return createLayerScene<Manicure_Daddy>();
}
