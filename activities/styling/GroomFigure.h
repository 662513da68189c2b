#pragma once

#include <array>

#include "activities/styling/CharacterLayer.h"

namespace stage {
class Node;
class Sprite;
}  // namespace stage

// The groom as his dress-up shows him and the photo shoot shows him again: three outfit layers
// (the sherwani, the garland and the sehra, each showing item 1, fully opaque) and his face
// between them, whose closed eyes blink, in a character layer of their own.
struct GroomFigure {
    stage::Node* layer = nullptr;
    stage::Sprite* face = nullptr;
    stage::Sprite* eyesClosed = nullptr;
    std::array<stage::Sprite*, 3> outfit{};
};

GroomFigure createGroom(stage::Node& parent, const CharacterPlacement& placement);

// The closed eyes show for 0.2 s every 3.7 s.
inline constexpr float kGroomEyesOpenSeconds = 3.5f;
inline constexpr float kGroomEyesClosedSeconds = 0.2f;
