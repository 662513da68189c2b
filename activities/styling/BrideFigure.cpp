/*
 * Builds the bride from a table of face pictures and a few fixed body positions, and pairs her
 * sprites with the look categories they show. createBride makes the character layer, nests the
 * scaled head layer in it and fills that through createBrideFace, which also works alone on
 * another parent. The sprite pointers kept in BrideFace and BrideFigure are what the layer
 * functions later read, so those need a figure that has already been built.
 */
#include "activities/styling/BrideFigure.h"

#include <algorithm>
#include <string_view>

#include "common/SceneHelpers.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using stage::Vec2;

namespace {

// Used both in the table and in the test that picks out the skin sprite, so a new file name has to
// be changed only here.
constexpr const char* kSkin = "SV_Character5.png";

struct FacePicture {
    const char* picture;
    Vec2 position;
    unsigned z;
    // The numbers 0 to 8 each occur once in kFace; a missing one would leave a null sprite in
    // styled, and a repeated one would keep only the later row's sprite.
    bool visible;
    // Its place in BrideFace::styled; -1 for the parts no tool changes.
    int tool;
};

// Drawing order matters: the eye whites and colour lie under the face, whose eye holes show
// them; the ornaments and the hair lie over it.
const std::array<FacePicture, 12> kFace{{
    {.picture = "MV_EyeWhitePart.png", .position = {513, 514}, .z = 1, .visible = true, .tool = -1},
    {.picture = "MV_EyeballUsed1.png", .position = {513, 508}, .z = 1, .visible = true, .tool = 2},
    {.picture = kSkin, .position = {511, 530}, .z = 1, .visible = true, .tool = -1},
    {.picture = "MV_EyeShadow5.png", .position = {513, 531}, .z = 1, .visible = false, .tool = 3},
    {.picture = "MV_EyeLine.png", .position = {513, 510}, .z = 1, .visible = true, .tool = -1},
    {.picture = "MV_Lips1.png", .position = {511, 368}, .z = 1, .visible = true, .tool = 5},
    {.picture = "MV_Blush1.png", .position = {515, 401}, .z = 1, .visible = false, .tool = 4},
    {.picture = "MV_Necklace1.png", .position = {498, 182}, .z = 2, .visible = false, .tool = 7},
    {.picture = "MV_Bindi1.png", .position = {510, 568}, .z = 2, .visible = false, .tool = 8},
    {.picture = "MV_Hair10.png", .position = {513, 431}, .z = 2, .visible = true, .tool = 0},
    {.picture = "MV_Earing1.png", .position = {505, 374}, .z = 2, .visible = false, .tool = 6},
    {.picture = "MV_Tikka1.png", .position = {510, 685}, .z = 2, .visible = false, .tool = 1},
}};

// Body, veil, bangles and dress are placed in the character layer's coordinates, while the
// positions in kFace belong to the head layer.
constexpr Vec2 kBodyAt{516, 335};
// The head is a whole-window layer at a quarter of its size, its corner lifted onto the body.
constexpr Vec2 kHeadCorner{0, 263};
// Distances shrink with the pictures: two face parts 100 apart in kFace end up 25 apart on the
// body.
constexpr float kHeadScale = 0.25f;
constexpr Vec2 kMaskAt{511, 653};
constexpr Vec2 kBanglesAt{587, 508};
constexpr Vec2 kDressAt{513, 309};

}  // namespace

BrideFace createBrideFace(stage::Node& parent) {
    BrideFace face;
    for (const FacePicture& part : kFace) {
        stage::Sprite* sprite = createSprite(&parent, part.picture, part.position, part.z, 1, 1);
        sprite->setVisible(part.visible);
        // A number above 8 makes at() throw instead of writing past the array.
        if (part.tool >= 0) face.styled.at(static_cast<std::size_t>(part.tool)) = sprite;
        // Comparing through string_view matches the text of the name, not the address of the
        // literal.
        if (part.picture == std::string_view{kSkin}) face.skin = sprite;
    }
    return face;
}

PictureArea faceOf(const BrideFace& face) {
    return {face.skin, kBrideFaceOval, true};
}

std::array<LookLayer, 9> makeupLayersOf(const BrideFace& face) {
    std::array<LookLayer, 9> layers{};
    // Sprite and category are matched by index alone, so makeupLook() has to keep the same tool
    // order as styled; at t = 5 the lips sprite gets the sixth category.
    for (std::size_t t = 0; t < layers.size(); ++t) layers[t] = {face.styled[t], makeupLook()[t]};
    return layers;
}

BrideFigure createBride(stage::Node& parent, const CharacterPlacement& placement) {
    BrideFigure bride;
    stage::Layer* layer = createCharacterLayer(parent, placement);
    bride.layer = layer;
    bride.body = createSprite(layer, "DV_Lowerbody.png", kBodyAt, 0, 1, 1);
    // Parented to the character layer, not to `parent`, so the head follows the placement of the
    // whole figure.
    stage::Layer* head = createCharacterLayer(*layer, kHeadCorner, kHeadScale);
    bride.head = head;
    bride.face = createBrideFace(*head);
    bride.mask = createSprite(layer, "DV_Mask1.png", kMaskAt, 0, 1, 1);
    bride.bangles = createSprite(layer, "DV_SidePanel2_Item1.png", kBanglesAt, 0, 1, 1);
    bride.bangles->setVisible(false);
    bride.dress = createSprite(layer, "DV_SidePanel1_Item1.png", kDressAt, 0, 1, 1);
    return bride;
}

std::array<LookLayer, 12> lookLayersOf(const BrideFigure& bride) {
    std::array<LookLayer, 12> layers{};
    layers[0] = {bride.dress, kDressLook};
    layers[1] = {bride.mask, kDressMaskLook};
    layers[2] = {bride.bangles, kBangleLook};
    const std::array<LookLayer, 9> face = makeupLayersOf(bride.face);
    // The first three slots are taken, so face layer t lands at 3 + t: hair at 3, bindi at 11.
    // std::copy checks no bounds, so another body layer means changing both this offset and the
    // array size of 12.
    std::copy(face.begin(), face.end(), layers.begin() + 3);
    return layers;
}
