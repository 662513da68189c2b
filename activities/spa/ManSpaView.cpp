/*
 * Supplies the groom's pictures, positions and sizes as one constant table and hands it to the
 * shared spa scene, which does all the building, touch handling and task counting. Order in the
 * parts list matters: the scene picks parts by index, taking the fourth as the face's skin.
 */
#include "activities/spa/ManSpaView.h"

#include "activities/spa/SpaTools.h"
#include "activities/styling/GroomFigure.h"
#include "common/SceneHelpers.h"

namespace {

// The groom has no lips of his own; his cap is a little smaller.
constexpr SpaTwin kGroom{
    .parts = {{{"DV_whitepart.png", {580, 519}},
               {"MDV_eyeball.png", {579, 517}},
               {"SV_Character2.png", {572, 145}},
               {"MDV_Ch_Face.png", {578, 497}},
               {"SV_Character4.png", {579, 518}},
               {"SV_cap.png", {580, 628}, 0.88f},
               {"MDV_Ch_Face_EyeClose.png", {581, 524}},
               {}}},
    .partCount = 7,
    .dustAt = {557, 514},
    .blackDotsAt = {575, 443},
    .eyePatch = "SV_eyeDarkPart_1.png",
    .eyePatchAt = {{{514, 489}, {648, 492}}},
    .faceMask = {"SV_FaceMask1.png", "SV_FaceMask2.png"},
    .faceMaskAt = {579, 451},
    .dropHome = {{{663, 372}, {546, 606}, {569, 566}, {589, 615}, {623, 584}, {478, 488},
                  {472, 450}, {464, 404}, {488, 380}, {509, 336}, {586, 326}, {650, 318},
                  {652, 384}, {693, 429}, {619, 433}, {598, 480}, {642, 473}, {689, 479},
                  {575, 536}, {576, 470}, {576, 426}, {522, 466}, {515, 442}, {533, 418},
                  {483, 448}, {618, 463}, {669, 466}, {657, 394}, {623, 411}, {602, 329},
                  {510, 363}, {518, 418}, {630, 420}, {573, 605}, {607, 587}, {561, 514}}},
    .tools = kSpaTools,
    .faceOval = kGroomFaceOval,
};

}  // namespace

// The part count of 7 stops the base's loops before the empty eighth entry, which names no
// picture.
ManSpaView::ManSpaView() : SpaScene(kGroom) {}

// The constructor creates no character, panel or tools; they exist only once init() has run, and
// declareLayout() relies on them.
std::shared_ptr<stage::Scene> ManSpaView::createScene() {
    return createLayerScene<ManSpaView>();
}
