#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace artgen {

// Encodes mono samples (-1 to 1) to a constant-bitrate MP3 with libmp3lame. The first frame is the
// encoder's info tag, which tells decoders the padding to cut so that loops stay gapless.
class Mp3Encoder {
public:
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>> encode(std::span<const float> samples,
                                                                         int sampleRate,
                                                                         int kilobitsPerSecond);
};

}  // namespace artgen
