#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tools/artgen/ManifestParser.h"

namespace artgen {

// Everything the pack derives from a file name alone, so that every asset looks and sounds
// different from its neighbours and stays the same from build to build.
class NameStyle {
public:
    explicit NameStyle(std::string_view fileName);

    [[nodiscard]] std::uint64_t hash() const { return m_hash; }
    // A clear, mid-light colour; neighbouring names land far apart on the colour wheel.
    [[nodiscard]] Rgb colour() const;
    // A second colour for gradients, a little way round the wheel from colour().
    [[nodiscard]] Rgb partnerColour() const;
    // A note of the major pentatonic scale between C5 and A6, in hertz.
    [[nodiscard]] float pitch() const;
    // The file name without its extension, with underscores read as blanks.
    [[nodiscard]] std::string label() const;

private:
    std::string m_fileName;
    std::uint64_t m_hash = 0;
};

}  // namespace artgen
