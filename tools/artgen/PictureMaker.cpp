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
    const Box whole{0.0f, 0.0f, static_cast<float>(entry.width), static_cast<float>(entry.height)};
    Sketch sketch(painter, m_text, entry, whole, body, variant);
    shape->paint(sketch);
    // The game shows this picture mirrored: drawn mirrored, it reads right on the screen.
    const std::string_view flip = wordOption(entry.options, "flip");
    if (!flip.empty())
        canvas.mirror(flip.find('x') != std::string_view::npos, flip.find('y') != std::string_view::npos);
    return canvas;
}

}  // namespace artgen
