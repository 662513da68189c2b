/*
 * Looks a key up in a line's options and returns one part of its value; a missing key gives an
 * empty result or the caller's fallback.
 */
#include "tools/artgen/OptionValues.h"

namespace artgen {

std::optional<Vec> pointOption(const Options& options, std::string_view key) {
    const std::vector<Vec> points = pointsOption(options, key);
    if (points.empty()) return std::nullopt;
    return points.front();
}

std::vector<Vec> pointsOption(const Options& options, std::string_view key) {
    std::vector<Vec> points;
    const auto it = options.find(key);
    if (it == options.end()) return points;
    const std::vector<float>& n = it->second.numbers;
    // Numbers pair up as x and y, and a lone last one is dropped: 1, 2, 3 gives the single point
    // (1, 2).
    for (std::size_t i = 0; i + 1 < n.size(); i += 2) points.push_back({n[i], n[i + 1]});
    return points;
}

std::optional<float> numberOption(const Options& options, std::string_view key) {
    const auto it = options.find(key);
    if (it == options.end() || it->second.numbers.empty()) return std::nullopt;
    return it->second.numbers.front();
}

// The view points into the options or the fallback and must not outlive them. A key whose text is
// empty returns that empty text, not the fallback.
std::string_view wordOption(const Options& options, std::string_view key, std::string_view fallback) {
    const auto it = options.find(key);
    return it == options.end() ? fallback : std::string_view(it->second.text);
}

std::optional<Rgb> colourOption(const Options& options, std::string_view key) {
    const auto it = options.find(key);
    return it == options.end() ? std::nullopt : it->second.colour;
}

}  // namespace artgen
