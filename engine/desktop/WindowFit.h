#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace stage {

// The window's size for a frame of the game's size: the frame itself when it fits in the
// usable part of the screen, otherwise the frame shrunk, keeping its shape, until it fits.
// Never larger than the frame; never smaller than one pixel.
[[nodiscard]] Size fitWindowToScreen(Size frame, Size usable);

// Where a frame is shown in a window of any size: as large as fits with its shape kept, centred,
// with bars on the other two sides. In window coordinates with the origin at the window's top-left
// corner (so `origin` is the picture's top-left corner); empty for a window without area.
[[nodiscard]] Rect fitFrameInWindow(Size frame, Size window);

// A point in window coordinates (origin top-left) as frame pixels, through where the frame is
// shown: the game sees the frame, whatever the window's size. Points on the bars land outside
// the frame.
[[nodiscard]] Vec2 windowToFrame(Vec2 windowPoint, Size window, Size frame);

}  // namespace stage
