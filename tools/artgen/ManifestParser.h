#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace artgen {

enum class AssetKind { Picture, Background, Sound, Music, Particle };

struct Rgb {
    unsigned char r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// One line of the manifest: a file to generate and what it should look or sound like.
struct AssetEntry {
    AssetKind kind = AssetKind::Picture;
    std::string fileName;
    int width = 0;  // pictures and backgrounds only
    int height = 0;
    std::string style;          // picture shape, sound style or particle preset
    std::string label;          // text written on a picture; empty: derived from the file name
    std::optional<Rgb> colour;  // overrides the colour derived from the file name
    float seconds = 0.0f;       // sound or music length; 0: the style's own length
    std::string texture;        // particle texture, itself a picture of the manifest
    int line = 0;
};

struct ManifestError {
    int line = 0;
    std::string message;
};

struct Manifest {
    std::vector<AssetEntry> entries;
    std::vector<ManifestError> errors;
};

// Reads the asset manifest. Every malformed line is reported with its line number; the entries
// of the good lines are kept so that all mistakes show in one run.
class ManifestParser {
public:
    [[nodiscard]] static Manifest parse(std::string_view text);

    [[nodiscard]] static const std::vector<std::string_view>& pictureShapes();
    [[nodiscard]] static const std::vector<std::string_view>& soundStyles();
    [[nodiscard]] static const std::vector<std::string_view>& particlePresets();

private:
    static std::optional<AssetEntry> parseLine(std::string_view line, int number,
                                               std::vector<ManifestError>& errors);
    static void checkWholeManifest(Manifest& manifest);
};

}  // namespace artgen
