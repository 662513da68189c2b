#pragma once

#include <cstdint>

#include "engine/core/Vec2.h"

// The words the scenes share for where a picture waits and for what its opacity says. Each name
// has one value in every scene; a scene that needs another value gives it a name of its own.
// (The busy guard's opacities, kIdleOpacity and kBusyOpacity, live with the guard in common/.)

// Far outside the screen, phone margins included: where a picture is put while it must neither
// show nor be touched (a tool's in-hand picture between drags, a spot once its step is done).
inline constexpr stage::Vec2 kOffScreen{100000, 100000};
// Off the screen as well, nearer: where the manicure's and the pedicure's hit brushes, and the
// pedicure's unused cream spot, wait before their first use.
inline constexpr stage::Vec2 kOffScreenBeforeUse{10000, 10000};

// Shown whole: a tool that may be taken, a step's mark that is complete.
inline constexpr std::uint8_t kOpaque = 255;
// Greyed and inert: an arrow at the end of its pages, a tool whose turn has passed or not yet
// come.
inline constexpr std::uint8_t kDimmed = 150;
