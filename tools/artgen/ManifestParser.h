#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace artgen {

enum class AssetKind { Picture, Background, Sound, Music, Particle, Speech };

struct Rgb {
    unsigned char r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct KeySpec;

// The value of a key=value option, already checked against the kind of value the key takes.
struct OptionValue {
    // Numbers in the order written: a point is x then y.
    std::vector<float> numbers;
    // A word or a text.
    std::string text;
    std::optional<Rgb> colour;
};

using Options = std::map<std::string, OptionValue, std::less<>>;

// One line of the manifest: a file to generate and what it should look or sound like.
struct AssetEntry {
    AssetKind kind = AssetKind::Picture;
    std::string fileName;
    int width = 0;  // pictures and backgrounds only
    int height = 0;
    std::string style;          // picture shape, background scene, sound style or particle preset
    std::string label;          // words written on a picture, or the sentence a speech says; empty: none
    std::optional<Rgb> colour;  // the picture's main colour, overriding the shape's own
    float seconds = 0.0f;       // sound or music length; 0: the style's own length
    std::string texture;        // particle texture, itself a picture of the manifest
    Options options;            // the other keys of a picture or background line
    int line = 0;
};

// A named layout of a hand, a foot, a face or a whole figure, in the coordinates of a scene, that
// the pictures drawn on it (body=NAME) share, so that their parts line up on the screen.
struct BodyEntry {
    std::string name;
    std::string kind;
    Options options;
    int line = 0;
};

struct ManifestError {
    int line = 0;
    std::string message;
};

struct Manifest {
    std::vector<AssetEntry> entries;
    std::vector<BodyEntry> bodies;
    std::vector<ManifestError> errors;

    [[nodiscard]] const BodyEntry* body(std::string_view name) const;
};

// Reads the asset manifest. Every malformed line is reported with its line number; the entries
// of the good lines are kept so that all mistakes show in one run.
class ManifestParser {
public:
    [[nodiscard]] static Manifest parse(std::string_view text);

    [[nodiscard]] static const std::vector<std::string_view>& soundStyles();
    [[nodiscard]] static const std::vector<std::string_view>& particlePresets();

private:
    static void parseLine(std::string_view line, int number, Manifest& manifest);
    static void checkWholeManifest(Manifest& manifest);
};

}  // namespace artgen
