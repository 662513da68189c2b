#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/render/Image.h"

namespace stage {

// PNG reading and writing through libpng. Decoding failures return nothing and log once
// with the module tag "png"; they never abort.
std::optional<Image> decodePng(std::span<const std::uint8_t> bytes, const std::string& nameForLog);

// Like decodePng, but hands the reason for a failure to the caller instead of logging it, for
// callers that report failures under their own tag.
std::optional<Image> decodePngReportingError(std::span<const std::uint8_t> bytes, std::string& error);

// Writes the image (premultiplied in memory) as an 8-bit RGBA PNG with straight alpha,
// top row first. Returns false and logs once when the file cannot be written.
bool writePng(const Image& image, const std::string& path);

}  // namespace stage
