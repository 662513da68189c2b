#include "tools/artgen/PictureMaker.h"

#include <algorithm>

#include "tools/artgen/NameStyle.h"
#include "tools/artgen/OptionValues.h"
#include "tools/artgen/Sketch.h"
#include "tools/artgen/Vocabulary.h"

namespace artgen {

namespace {

// The body in the picture's units: the body line's scene coordinates, moved by shift=, less
// the scene position of the picture's lower-left corner.
Body bodyFor(const AssetEntry& entry, const std::vector<BodyEntry>& bodies) {
    const std::string_view name = wordOption(entry.options, "body");
    if (name.empty()) return {};
    const auto body =
        std::find_if(bodies.begin(), bodies.end(), [name](const BodyEntry& b) { return b.name == name; });
    if (body == bodies.end()) return {};
    const Vec centre = pointOption(entry.options, "at").value_or(Vec{});
    const Vec corner = centre - Vec{static_cast<float>(entry.width), static_cast<float>(entry.height)} * 0.5f;
    return makeBody(*body, pointOption(entry.options, "shift").value_or(Vec{}) - corner);
}

// Where the shape is drawn: the picture itself, or a larger drawing of which the picture shows
// a part: its left part (span=, for a thing that the game completes with the picture mirrored)
// or its middle (whole=, for one thing drawn in pictures that stand at one place).
Box drawingBox(const AssetEntry& entry) {
    const auto w = static_cast<float>(entry.width);
    const auto h = static_cast<float>(entry.height);
    if (const auto span = numberOption(entry.options, "span")) return {0.0f, 0.0f, *span, h};
    if (const auto whole = pointOption(entry.options, "whole"))
        return {(w - whole->x) * 0.5f, (h - whole->y) * 0.5f, whole->x, whole->y};
    return {0.0f, 0.0f, w, h};
}

}  // namespace

PictureMaker::PictureMaker(const std::string& fontPath, const std::vector<BodyEntry>& bodies)
    : m_text(fontPath), m_bodies(bodies) {}

Canvas PictureMaker::make(const AssetEntry& entry) {
    Canvas canvas(entry.width, entry.height);
    const ShapeInfo* shape =
        entry.kind == AssetKind::Background ? Vocabulary::scene(entry.style) : Vocabulary::shape(entry.style);
    if (shape == nullptr || shape->paint == nullptr) return canvas;
    Painter painter(canvas);
    const Body body = bodyFor(entry, m_bodies);
    const int variant =
        static_cast<int>(numberOption(entry.options, "variant")
                             .value_or(static_cast<float>(NameStyle(entry.fileName).number())));
    Sketch sketch(painter, m_text, entry, drawingBox(entry), body, variant);
    shape->paint(sketch);
    // The game shows this picture mirrored: drawn mirrored, it reads right on the screen.
    const std::string_view flip = wordOption(entry.options, "flip");
    if (!flip.empty())
        canvas.mirror(flip.find('x') != std::string_view::npos, flip.find('y') != std::string_view::npos);
    return canvas;
}

}  // namespace artgen
