/*
 * Holds the tables of keys that manifest lines may carry and answers look-ups in the drawing
 * vocabulary. The shapes of ten families are joined into one list, while the scenes stay apart
 * from it, so a name is looked up as a shape or as a scene. Look-ups by name return a pointer into
 * these tables, or null when nothing matches, so a caller must check it before use. Going the
 * other way, example() turns an item of the vocabulary into an entry that can be drawn.
 */
#include "tools/artgen/Vocabulary.h"

#include <algorithm>
#include <vector>

#include "tools/artgen/ShapeFamilies.h"

namespace artgen {

namespace {

constexpr std::string_view kFlips[] = {"x", "y", "xy"};
constexpr std::string_view kWho[] = {"bride", "groom"};

// A Word key refers to the list of words it accepts, and that list must outlive the table because
// the span does not own it. None of these keys is marked as required.
constexpr KeySpec kPictureKeys[] = {
    {"label", ValueType::Text},     {"colour", ValueType::Colour},  {"at", ValueType::Point},
    {"body", ValueType::Text},      {"shift", ValueType::Point},    {"flip", ValueType::Word, kFlips},
    {"variant", ValueType::Number}, {"who", ValueType::Word, kWho}, {"skin", ValueType::Colour},
    {"span", ValueType::Number},    {"whole", ValueType::Point},
};

constexpr KeySpec kBackgroundKeys[] = {{"colour", ValueType::Colour}, {"variant", ValueType::Number}};

// The empty braces stand for the words, so that the last value can mark a key as required. A hand
// must give its five fingers and its wrist, and the rest may be left out.
constexpr KeySpec kHandKeys[] = {
    {"thumb", ValueType::Segment, {}, true},
    {"index", ValueType::Segment, {}, true},
    {"middle", ValueType::Segment, {}, true},
    {"ring", ValueType::Segment, {}, true},
    {"little", ValueType::Segment, {}, true},
    {"wrist", ValueType::Point, {}, true},
    {"arm", ValueType::Point},
    {"palm", ValueType::Points},
    {"width", ValueType::Number},
    {"wristwidth", ValueType::Number},
    {"who", ValueType::Word, kWho},
    {"skin", ValueType::Colour},
};

constexpr KeySpec kFootKeys[] = {
    {"big", ValueType::Segment, {}, true},
    {"second", ValueType::Segment, {}, true},
    {"third", ValueType::Segment, {}, true},
    {"fourth", ValueType::Segment, {}, true},
    {"little", ValueType::Segment, {}, true},
    {"ankle", ValueType::Point, {}, true},
    {"leg", ValueType::Point},
    {"width", ValueType::Number},
    {"anklewidth", ValueType::Number},
    {"who", ValueType::Word, kWho},
    {"skin", ValueType::Colour},
};

constexpr KeySpec kFaceKeys[] = {
    {"centre", ValueType::Point, {}, true},
    {"size", ValueType::Point, {}, true},
    {"eyes", ValueType::Pair},
    {"mouth", ValueType::Point},
    {"who", ValueType::Word, kWho},
    {"skin", ValueType::Colour},
    {"hair", ValueType::Colour},
};

constexpr KeySpec kFigureKeys[] = {
    {"head", ValueType::Point, {}, true}, {"feet", ValueType::Point, {}, true},
    {"headsize", ValueType::Number},      {"hands", ValueType::Pair},
    {"elbows", ValueType::Pair},          {"shoulders", ValueType::Number},
    {"who", ValueType::Word, kWho},       {"skin", ValueType::Colour},
    {"hair", ValueType::Colour},
};

constexpr BodyKindInfo kBodyKinds[] = {
    {"hand", BodyKind::Hand, kHandKeys},
    {"foot", BodyKind::Foot, kFootKeys},
    {"face", BodyKind::Face, kFaceKeys},
    {"figure", BodyKind::Figure, kFigureKeys},
};

// The list is built on the first call, once even when several threads ask together, and does not
// change afterwards. That keeps the spans and pointers handed out from it valid.
const std::vector<ShapeInfo>& allShapes() {
    static const std::vector<ShapeInfo> shapes = [] {
        std::vector<ShapeInfo> all;
        // The order of the families here is the order in which shapes() lists them.
        for (const auto family :
             {interfaceShapes(), handShapes(), footShapes(), faceShapes(), figureShapes(), jewelleryShapes(),
              careShapes(), toolShapes(), kitchenShapes(), decorationShapes()}) {
            all.insert(all.end(), family.begin(), family.end());
        }
        return all;
    }();
    return shapes;
}

// Compares names exactly, case included, and takes the first match, so a later item with the same
// name would be hidden. The result points at the item behind the span, not into the span itself.
const ShapeInfo* find(std::span<const ShapeInfo> shapes, std::string_view name) {
    const auto it =
        std::find_if(shapes.begin(), shapes.end(), [name](const ShapeInfo& s) { return s.name == name; });
    return it == shapes.end() ? nullptr : &*it;
}

}  // namespace

std::span<const ShapeInfo> Vocabulary::shapes() {
    return allShapes();
}

const ShapeInfo* Vocabulary::shape(std::string_view name) {
    return find(allShapes(), name);
}

std::span<const ShapeInfo> Vocabulary::scenes() {
    return sceneShapes();
}

const ShapeInfo* Vocabulary::scene(std::string_view name) {
    return find(sceneShapes(), name);
}

std::span<const BodyKindInfo> Vocabulary::bodyKinds() {
    return kBodyKinds;
}

const BodyKindInfo* Vocabulary::bodyKind(std::string_view name) {
    const auto it = std::find_if(std::begin(kBodyKinds), std::end(kBodyKinds),
                                 [name](const BodyKindInfo& k) { return k.name == name; });
    return it == std::end(kBodyKinds) ? nullptr : &*it;
}

// Searches the same table as bodyKind(), the other way round. The four kinds each have a row, so
// the empty name is left for a value outside them, such as a new kind without its row.
std::string_view Vocabulary::nameOf(BodyKind kind) {
    for (const BodyKindInfo& info : kBodyKinds) {
        if (info.kind == kind) return info.name;
    }
    return {};
}

std::span<const KeySpec> Vocabulary::pictureKeys() {
    return kPictureKeys;
}

std::span<const KeySpec> Vocabulary::backgroundKeys() {
    return kBackgroundKeys;
}

AssetEntry Vocabulary::example(const ShapeInfo& shape, bool background, int width, int height) {
    AssetEntry entry;
    entry.kind = background ? AssetKind::Background : AssetKind::Picture;
    entry.fileName = std::string(shape.name) + ".png";
    entry.style = shape.name;
    entry.width = width;
    entry.height = height;
    for (const KeySpec& key : shape.keys) {
        if (!key.required) continue;
        // Only the text is filled in here, and a word key takes the first word of its list. A
        // required word key must therefore list at least one word, since front() on an empty span
        // is undefined.
        entry.options[std::string(key.name)].text =
            key.type == ValueType::Word ? std::string(key.words.front()) : "hand";
    }
    return entry;
}

}  // namespace artgen
