#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/Image.h"

namespace stage {

// A whole PNG file of an opaque picture as 8-bit RGB, for screenshots and shared pictures, made
// for speed rather than size: a picture drawn by the game is mostly runs of one colour and
// stretches that repeat the row above, and deflate with its fixed codes needs nothing but those
// runs and the other pixels as they are. Lossless. Nothing when a pixel turns out not to be
// opaque, or the picture is empty.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> encodeOpaquePng(const Image& picture);

}  // namespace stage
