#pragma once

#include <vector>

#include "tools/artgen/ManifestParser.h"

namespace artgen {

// Synthesizes the mono sound of a sound or music entry: short decaying sine partials for the
// effects, filtered noise or a buzz for the looping tool sounds, and a little melody that loops
// seamlessly for music. The pitch and the melody come from the file name.
class ToneMaker {
public:
    static constexpr int kSampleRate = 44100;

    [[nodiscard]] static std::vector<float> make(const AssetEntry& entry);
    // Steady tool sounds and music are played in a loop, so they end where they begin instead of
    // fading in and out.
    [[nodiscard]] static bool loops(const AssetEntry& entry);
    // The length that the entry gets when the manifest names none.
    [[nodiscard]] static float defaultSeconds(const AssetEntry& entry);
};

}  // namespace artgen
