#pragma once

#include <span>
#include <string_view>

#include "tools/artgen/ManifestParser.h"

namespace artgen {

class Sketch;

enum class ValueType {
    Number,   // 24
    Point,    // 552,357
    Segment,  // 243,512>334,427: from a tip to a base
    Pair,     // 480,448/638,447: left and right
    Points,   // 700,310/650,450/...: one or more points
    Word,     // one of the key's words
    Text,     // anything, quoted when it holds blanks
    Colour,   // a palette name or #rrggbb
    Shape,    // the name of a shape of the vocabulary
    Shapes,   // shape names separated by /
};

// A key that a line takes, and the kind of value it holds.
struct KeySpec {
    std::string_view name;
    ValueType type = ValueType::Text;
    std::span<const std::string_view> words = {};
    bool required = false;
};

enum class BodyKind { Hand, Foot, Face, Figure };

// One word of the drawing vocabulary: what a picture line names as its shape, or a background
// line as its scene.
struct ShapeInfo {
    std::string_view name;
    std::span<const KeySpec> keys = {};
    // The bodies it is drawn on when the line names one (body=NAME); without one it draws a
    // stand-alone version of itself that fills the picture.
    std::span<const BodyKind> bodies = {};
    void (*paint)(Sketch&) = nullptr;
};

// A kind of body line: the named points that lay out a hand, a foot, a face or a whole figure.
struct BodyKindInfo {
    std::string_view name;
    BodyKind kind;
    std::span<const KeySpec> keys;
};

// Everything the generator can draw, gathered from the families of shapes.
class Vocabulary {
public:
    [[nodiscard]] static std::span<const ShapeInfo> shapes();
    [[nodiscard]] static const ShapeInfo* shape(std::string_view name);
    [[nodiscard]] static std::span<const ShapeInfo> scenes();
    [[nodiscard]] static const ShapeInfo* scene(std::string_view name);
    [[nodiscard]] static std::span<const BodyKindInfo> bodyKinds();
    [[nodiscard]] static const BodyKindInfo* bodyKind(std::string_view name);
    [[nodiscard]] static std::string_view nameOf(BodyKind kind);
    // The keys that every picture line takes besides its shape's own.
    [[nodiscard]] static std::span<const KeySpec> pictureKeys();
    [[nodiscard]] static std::span<const KeySpec> backgroundKeys();
    // A line for the shape or scene of the given size with a first value for every key it
    // cannot do without: what the vocabulary sheet and the tests draw.
    [[nodiscard]] static AssetEntry example(const ShapeInfo& shape, bool background, int width, int height);
};

}  // namespace artgen
