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
//
// A picture of a million pixels or more is encoded in bands of rows side by side, on as many
// threads as the processors allow (at most BandPainter::kMostThreads); the bands depend on the
// picture alone, so the file is the same byte for byte whatever the threads. A build without
// threads (STAGE_NO_THREADS) encodes them one after the other.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> encodeOpaquePng(const Image& picture);
// The same on at most `threads` threads, the calling one included; 0 as many as above.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> encodeOpaquePng(const Image& picture, int threads);

}  // namespace stage
