#pragma once

#include <string>

// The game's level table as lines of text: each level number, the scene it opens and the scene
// that one hands over to by itself; a level whose scene is still to come says so.
[[nodiscard]] std::string levelListing();
