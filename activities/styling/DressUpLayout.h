#pragma once

#include <array>

#include "activities/styling/CharacterLayer.h"
#include "common/Layout.h"

// What the bride's and the groom's dress-ups share: the character hung by the middle of its top
// edge from the top of the window, and the item slots. In portrait the character hangs from the
// top of the landscape picture that the background centres there, so that the head stands clear
// of the top bar and the feet on the floor.
inline const CharacterPlacement kDressUpCharacter{{{512, 768}, {384, 896}}, {0.5f, 1.0f}, {0.8f, 0.8f}};
inline const std::array<OrientedPoint, 3> kDressUpItemSlots{
    {{{971, 618}, {715, 618}}, {{919, 454}, {663, 454}}, {{971, 290}, {715, 290}}}};
