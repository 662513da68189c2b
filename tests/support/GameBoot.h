#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/harness/HeadlessEngine.h"

namespace stage {
class Scene;
}

// Fixtures for the loading screen and the two menus.

// Colours of the fixture pictures that the screenshot tests look for.
inline constexpr stage::Color4B kMenuBackgroundColour{40, 160, 60, 255};
inline constexpr stage::Color4B kMenuButtonColour{220, 40, 40, 255};

// An engine with a window of this size whose search path holds every picture the loading
// screen and the menus show, at the placeholder pack's sizes, the title's trail description and
// stand-ins for the music and the effects they play. The files are written once per test
// process; a test shadows one with HeadlessEngine::writePicture.
[[nodiscard]] stage::HeadlessEngine::Options menuEngine(int width = 1024, int height = 768,
                                                        std::uint64_t seed = 1);

// Runs the game's launch on the current engine (device class, design resolution, music, first
// scene) as the platform would; the loading screen for the title screen is showing afterwards.
void launchGame();

// Shows `scene` at once in place of whatever runs, without a fade.
void showScene(stage::HeadlessEngine& headless, std::shared_ptr<stage::Scene> scene);
