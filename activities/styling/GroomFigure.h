#pragma once

#include <array>

#include "activities/styling/CharacterLayer.h"
#include "common/LayoutTable.h"
#include "engine/core/Rect.h"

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

// The oval of the groom's face in its picture ("MDV_Ch_Face.png"), without hair or ears.
inline constexpr stage::Rect kGroomFaceOval{25, 36.5f, 280, 343};
// The groom's face, as the layout table takes it.
[[nodiscard]] PictureArea faceOf(const GroomFigure& groom);

// The closed eyes show for 0.2 s every 3.7 s.
inline constexpr float kGroomEyesOpenSeconds = 3.5f;
inline constexpr float kGroomEyesClosedSeconds = 0.2f;
