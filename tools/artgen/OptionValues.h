#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "tools/artgen/Geometry.h"
#include "tools/artgen/ManifestParser.h"

// Reading the checked options of a line as the values the drawings work with.
namespace artgen {

[[nodiscard]] std::optional<Vec> pointOption(const Options& options, std::string_view key);
// Every point of the key, in order: a segment's tip then base, a pair's left then right.
[[nodiscard]] std::vector<Vec> pointsOption(const Options& options, std::string_view key);
[[nodiscard]] std::optional<float> numberOption(const Options& options, std::string_view key);
[[nodiscard]] std::string_view wordOption(const Options& options, std::string_view key,
                                          std::string_view fallback = {});
[[nodiscard]] std::optional<Rgb> colourOption(const Options& options, std::string_view key);

}  // namespace artgen
