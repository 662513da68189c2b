#pragma once

#include "engine/core/Vec2.h"

namespace stage {

// One thing that happened to the desktop window, free of SDL types.
struct WindowEvent {
    enum class Kind {
        Quit,         // the window was closed
        PointerDown,  // the finger (the mouse's left button or a touch) went down on the picture
        PointerMove,  // the finger moved
        PointerUp,    // the finger lifted
        BackDown,     // a key that stands for the platform's back key went down
        BackUp,
        Hidden,  // minimised or lost the focus
        Shown,   // restored or got the focus back
    };

    Kind kind = Kind::Quit;
    Vec2 point;  // pointer events: frame pixels, origin top-left
};

}  // namespace stage
