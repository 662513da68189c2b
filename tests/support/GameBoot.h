#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/harness/HeadlessEngine.h"

namespace stage {
class Scene;
}

// How the game's tests boot: on the placeholder pack that vl_assets generates into the build
// folder, so that every tap lands on the pictures players see.

// The generated pack, found from the test executable's own place in the build folder.
[[nodiscard]] std::string generatedPackDir();

// A headless engine with a window of this size and the generated pack on its search path,
// behind the engine's own fixture folder, so that a test shadows a picture with
// HeadlessEngine::writePicture.
[[nodiscard]] stage::HeadlessEngine::Options packOptions(int width = 1024, int height = 768,
                                                         std::uint64_t seed = 1);

// Runs the game's launch on the current engine (device class, design resolution, music, the
// loading screen installed as the way between levels, the first scene) as the platform would;
// the loading screen for the title screen is showing afterwards.
void launchGame();

// Shows `scene` at once in place of whatever runs, without a fade.
void showScene(stage::HeadlessEngine& headless, std::shared_ptr<stage::Scene> scene);

// A colour for pictures that a screenshot test shadows and then looks for.
inline constexpr stage::Color4B kMarkedColour{40, 160, 60, 255};
