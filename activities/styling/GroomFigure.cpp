/*
 * Builds the groom as a small tree of sprites in a character layer and starts his blinking. The
 * outfit pictures and the face hang from the layer; the hair, the eyes and the closed lids hang
 * from the face and move and scale with it. The pointers returned only refer to sprites held by
 * the tree, so they serve as long as the scene keeps it.
 */
#include "activities/styling/GroomFigure.h"

#include "activities/styling/LookState.h"
#include "common/PictureName.h"
#include "common/SceneHelpers.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using stage::Vec2;

namespace {

constexpr std::array<Vec2, 3> kOutfitAt{{{446, 331}, {450, 566}, {446, 673}}};
constexpr Vec2 kFaceAt{447, 694};
constexpr float kFaceScale = 0.28f;

// In the face's own space. The whites and the eyes lie behind the face, whose eye holes show
// them.
constexpr Vec2 kEyesClosedAt{167, 234.5f};
constexpr Vec2 kHairAt{159.86f, 316.64f};
// The hair is a child of the face, so the scales multiply: 0.8 × 0.28 = 0.224 of its picture size
// within the layer.
constexpr float kHairScale = 0.8f;
constexpr Vec2 kWhitesAt{163.43f, 227.36f};
constexpr Vec2 kEyesAt{167, 227.36f};

stage::Sprite* outfitLayer(stage::Node* layer, int index) {
    return createSprite(layer, pictureName(groomOutfitPattern(index), 1),
                        kOutfitAt.at(static_cast<std::size_t>(index)), 0, 1, 1);
}

// The fades last no time, so the lids switch at once: hidden for 3.5 s, shown for 0.2 s, then
// again from the start.
void blink(stage::Sprite& eyesClosed) {
    eyesClosed.runAction(stage::RepeatForever::create(stage::Sequence::create(
        stage::FadeOut::create(0.0), stage::DelayTime::create(kGroomEyesOpenSeconds),
        stage::FadeIn::create(0.0), stage::DelayTime::create(kGroomEyesClosedSeconds))));
}

}  // namespace

GroomFigure createGroom(stage::Node& parent, const CharacterPlacement& placement) {
    GroomFigure groom;
    stage::Layer* layer = createCharacterLayer(parent, placement);
    groom.layer = layer;
    // The creation order sets what covers what among equal z values: the first outfit layer under
    // the face, the other two over it.
    groom.outfit[0] = outfitLayer(layer, 0);
    groom.face = createSprite(layer, "MDV_Ch_Face.png", kFaceAt, 0, kFaceScale, kFaceScale);
    groom.eyesClosed = createSprite(groom.face, "MDV_Ch_Face_EyeClose.png", kEyesClosedAt, 0, 1, 1);
    createSprite(groom.face, "MDV_manHair.png", kHairAt, 0, kHairScale, kHairScale);
    stage::Sprite* whites = createSprite(groom.face, "MDV_whitepart.png", kWhitesAt, 0, 1, 1);
    whites->setLocalZOrder(-1);
    // Two pictures of the eyes, one over the other, as the groom has always been drawn.
    for (int copy = 0; copy < 2; ++copy) {
        // Same z as the whites but added after them, so the eyes are drawn on top.
        createSprite(groom.face, "MDV_eyeball.png", kEyesAt, 0, 1, 1)->setLocalZOrder(-1);
    }
    groom.outfit[1] = outfitLayer(layer, 1);
    groom.outfit[2] = outfitLayer(layer, 2);
    blink(*groom.eyesClosed);
    return groom;
}

PictureArea faceOf(const GroomFigure& groom) {
    return {groom.face, kGroomFaceOval, true};
}
