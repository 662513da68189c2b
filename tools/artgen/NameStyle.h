#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace artgen {

// Everything the pack derives from a file name alone, so that every asset differs from its
// neighbours and stays the same from build to build.
class NameStyle {
public:
    explicit NameStyle(std::string_view fileName);

    [[nodiscard]] std::uint64_t hash() const { return m_hash; }
    // A note of the major pentatonic scale between C5 and A6, in hertz.
    [[nodiscard]] float pitch() const;
    // The last number in the name without its extension ("RD_Use_1_Item_10.png" is 10): which
    // of a numbered set the file is. 1 when the name holds no number.
    [[nodiscard]] int number() const;

private:
    std::string m_fileName;
    std::uint64_t m_hash = 0;
};

}  // namespace artgen
