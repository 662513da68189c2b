#pragma once

#include <string>

namespace stage {

// One call the game made to the audio engine; `op` is the operation's name
// ("playEffect", "stopEffect", "setEffectsVolume", ...).
struct AudioCall {
    std::string op;
    std::string file;  // as the game named it, for the play operations
    bool loop = false;
    unsigned id = 0;     // returned (playEffect) or passed (stopEffect)
    float value = 0.0f;  // volumes
};

}  // namespace stage
