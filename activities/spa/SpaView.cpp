/*
 * Supplies the bride's data for the face treatment: one constant record of pictures, positions and
 * tools, which the constructor hands to SpaScene, where the touch handling and the pages are
 * declared.
 */
#include "activities/spa/SpaView.h"

#include "activities/spa/SpaTools.h"
#include "common/SceneHelpers.h"

namespace {

// The order of parts is fixed by SpaScene's indices: 4 is the open eyes, 5 the cap, 6 the closed
// eyes, and faceOval is measured in the picture at index 3. dropHome needs all 36 points, since a
// shorter list still compiles and leaves the remaining drops at {0, 0}.
constexpr SpaTwin kBride{
    .parts = {{{"GSV_WhitePart.png", {553, 492}},
               {"GSV_eyeball.png", {555, 490}},
               {"GSV_Character2.png", {572, 145}},
               {"GSV_face.png", {554, 515}},
               {"GSV_Character4.png", {559, 496}},
               {"SV_cap.png", {556, 656}},
               {"GSV_eyeclose.png", {562, 500}},
               {"GSV_Lipshappy.png", {553, 349}}}},
    .partCount = 8,
    .dustAt = {557, 514},
    .blackDotsAt = {549, 418},
    .eyePatch = "GSV_eyeDarkPart_1.png",
    .eyePatchAt = {{{480, 448}, {638, 447}}},
    .faceMask = {"GSV_FaceMask1.png", "GSV_FaceMask2.png"},
    .faceMaskAt = {552, 455},
    .dropHome = {{{450, 403}, {505, 576}, {521, 609}, {563, 628}, {555, 588}, {534, 549},
                  {558, 526}, {591, 607}, {623, 577}, {417, 478}, {468, 443}, {516, 446},
                  {551, 486}, {586, 447}, {632, 448}, {669, 449}, {686, 457}, {444, 404},
                  {503, 400}, {465, 371}, {499, 332}, {545, 309}, {595, 318}, {626, 359},
                  {590, 410}, {661, 375}, {541, 447}, {552, 405}, {589, 409}, {557, 484},
                  {506, 430}, {628, 423}, {678, 404}, {634, 379}, {572, 389}, {491, 422}}},
    .tools = kSpaTools,
    .faceOval = {25, 5, 280, 390},
};

}  // namespace

// The base keeps a reference, not a copy, so kBride must have static storage to outlive every
// scene.
SpaView::SpaView() : SpaScene(kBride) {}

std::shared_ptr<stage::Scene> SpaView::createScene() {
    return createLayerScene<SpaView>();
}
