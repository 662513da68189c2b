#pragma once

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace stage {

// The window's size for a frame of the game's size: the frame itself when it fits in the
// usable part of the screen, otherwise the frame shrunk, keeping its shape, until it fits.
// Never larger than the frame; never smaller than one pixel.
[[nodiscard]] Size fitWindowToScreen(Size frame, Size usable);

// A point in window coordinates (origin top-left) as frame pixels: the game sees the frame, not
// the window that shows it shrunk.
[[nodiscard]] Vec2 windowToFrame(Vec2 windowPoint, Size window, Size frame);

}  // namespace stage
