#pragma once

#include <array>

#include "activities/styling/CharacterLayer.h"
#include "activities/styling/LookState.h"
#include "common/LayoutTable.h"
#include "engine/core/Rect.h"

namespace stage {
class Node;
class Sprite;
}  // namespace stage

// The bride's face as makeup styles it. `styled` holds the nine pictures the makeup tools change,
// in tool order (hair, tikka, eye colour, eye shadow, blush, lipstick, earrings, necklace,
// bindi), each showing its default: hair 10, eye colour 1 and lipstick 1 shown, the rest hidden.
struct BrideFace {
    std::array<stage::Sprite*, 9> styled{};
    // The skin, with the ears and the neck: what the makeup lies on.
    stage::Sprite* skin = nullptr;
};

// The oval of the bride's face in its picture ("SV_Character5.png"), without hair or ears.
inline constexpr stage::Rect kBrideFaceOval{25, 4, 250, 356};
// The face, as the layout table takes it.
[[nodiscard]] PictureArea faceOf(const BrideFace& face);

// Builds the face's twelve pictures into `parent`, in drawing order.
BrideFace createBrideFace(stage::Node& parent);
// The face's layers with the look categories they show, for restoreLook().
[[nodiscard]] std::array<LookLayer, 9> makeupLayersOf(const BrideFace& face);

// The whole bride as her dress-up shows her and the photo shoot shows her again: her body, her
// head (a layer scaled to a quarter that holds the face), the veil over it, the bangles (hidden)
// and the dress, in a character layer of their own.
struct BrideFigure {
    stage::Node* layer = nullptr;
    stage::Node* head = nullptr;
    stage::Sprite* body = nullptr;
    stage::Sprite* mask = nullptr;
    stage::Sprite* bangles = nullptr;
    stage::Sprite* dress = nullptr;
    BrideFace face;
};

BrideFigure createBride(stage::Node& parent, const CharacterPlacement& placement);
// Every layer of the bride that shows a category of the look: the dress, its veil, the bangles
// and the nine of the face.
[[nodiscard]] std::array<LookLayer, 12> lookLayersOf(const BrideFigure& bride);
