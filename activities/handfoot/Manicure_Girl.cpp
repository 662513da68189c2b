/*
 * Describes the bride's hand as one constant table and constructs the shared manicure scene on it.
 * The two manicures differ only in such tables, so a change to the steps belongs in the base
 * class.
 */
#include "activities/handfoot/Manicure_Girl.h"

#include "common/SceneHelpers.h"

namespace {

// Designated initialisers must follow the order of the fields in ManicureTwin, and a field left
// out is zeroed silently, a picture name becoming null.
constexpr ManicureTwin kBride{
    .hand = "HO_hand_girl.png",
    .handAt = {552, 357},
    .nailOverlay = "Manicure_Girlnail.png",
    .nailOverlayAt = {445, 604},
    .nailColourPattern = "Girl_Nail_Color_%d.png",
    .polishAt = {{{243, 512}, {252, 603}, {280, 681}, {403, 695}, {663, 596}}},
    .brokenNailPattern = "Girl_Broken_Nail_%d.png",
    .brokenNailAt = {{{228, 526}, {236, 622}, {267, 696}, {390, 711}, {664, 617}}},
    .dust = "Manicure_Girldust.png",
    .dustAt = {485, 401},
    .creamScale = 0.8f,
    .creamAt = {{{473, 413}, {661, 295}, {528, 240}}},
    .showerStart = {1500, 533},
    .sprayOffset = {-70, 70},
    .dropAt = {{{278, 475}, {325, 422}, {417, 341}, {502, 224}, {662, 547}, {287, 571}, {338, 511},
                {424, 424}, {492, 337}, {582, 266}, {622, 196}, {327, 649}, {373, 577}, {435, 522},
                {470, 449}, {541, 398}, {609, 330}, {651, 245}, {681, 193}, {425, 659}, {489, 606},
                {508, 530}, {582, 475}, {595, 401}, {690, 331}, {694, 241}, {681, 446}}},
};

}  // namespace

// Only a reference to kBride is stored, so a temporary table here would dangle.
Manicure_Girl::Manicure_Girl() : ManicureScene(kBride) {}

std::shared_ptr<stage::Scene> Manicure_Girl::createScene() {
    return createLayerScene<Manicure_Girl>();
}
