#pragma once

#include <string_view>

class PackGame;

// Plays the running scene of an activity to its completion by touch, as a player would, and
// returns once its celebration has started.
using LevelPlayer = void (*)(PackGame& game);

// The player of the activity scene with this class name; null for a scene without one.
[[nodiscard]] LevelPlayer playerFor(std::string_view sceneType);
