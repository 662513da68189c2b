#include "tools/artgen/Sketch.h"

#include "tools/artgen/NameStyle.h"
#include "tools/artgen/OptionValues.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Vocabulary.h"

namespace artgen {

Sketch::Sketch(Painter& painter, TextPainter& text, const AssetEntry& entry, Box box, const Body& body,
               int variant)
    : m_painter(painter), m_text(text), m_entry(entry), m_box(box), m_body(body), m_variant(variant) {}

HandGeometry Sketch::hand() const {
    if (const auto* hand = std::get_if<HandGeometry>(&m_body)) return *hand;
    return HandGeometry::standIn(m_box, skinOf(m_entry.options, who()));
}

FootGeometry Sketch::foot() const {
    if (const auto* foot = std::get_if<FootGeometry>(&m_body)) return *foot;
    return FootGeometry::standIn(m_box, skinOf(m_entry.options, who()));
}

// A standing figure has a face of its own, so face shapes can be drawn on it without a separate
// face body.
FaceGeometry Sketch::face() const {
    if (const auto* face = std::get_if<FaceGeometry>(&m_body)) return *face;
    if (const auto* figure = std::get_if<FigureGeometry>(&m_body)) return figure->face();
    return FaceGeometry::standIn(m_box, skinOf(m_entry.options, who()), who());
}

FigureGeometry Sketch::figure() const {
    if (const auto* figure = std::get_if<FigureGeometry>(&m_body)) return *figure;
    return FigureGeometry::standIn(m_box, skinOf(m_entry.options, who()), who());
}

// The body wins over the options. This keeps a nested shape consistent with the person it is drawn
// on even when its own entry has no such option.
Who Sketch::who() const {
    if (const auto* face = std::get_if<FaceGeometry>(&m_body)) return face->who;
    if (const auto* figure = std::get_if<FigureGeometry>(&m_body)) return figure->who;
    return whoOf(m_entry.options);
}

Region Sketch::skin() const {
    if (const auto* hand = std::get_if<HandGeometry>(&m_body)) return hand->skinArea();
    if (const auto* foot = std::get_if<FootGeometry>(&m_body)) return foot->skinArea();
    if (const auto* face = std::get_if<FaceGeometry>(&m_body)) return face->oval();
    if (const auto* figure = std::get_if<FigureGeometry>(&m_body)) return figure->skinArea();
    return Ellipse{m_box.centre(), m_box.w * 0.5f, m_box.h * 0.5f, 0.0f};
}

// The multiplier is odd, so different variants of one file always get different seeds; variant 0
// leaves the name's hash as it is.
std::uint64_t Sketch::seed() const {
    return NameStyle(m_entry.fileName).hash() ^
           (static_cast<std::uint64_t>(m_variant) * 0x9e3779b97f4a7c15ull);
}

std::string_view Sketch::word(std::string_view key, std::string_view fallback) const {
    return wordOption(m_entry.options, key, fallback);
}

float Sketch::ink() const {
    return std::clamp(m_box.side() / 14.0f, 1.0f, 3.0f);
}

Style Sketch::style(Rgb fill) const {
    return Style(fill).outline(palette::lineFor(fill), ink());
}

void Sketch::fill(const Region& region, Rgb colour) {
    m_painter.fill(region, style(colour));
}

void Sketch::flat(const Region& region, Rgb colour, float opacity) {
    m_painter.fill(region, Style(colour).faded(opacity));
}

bool Sketch::write(std::string_view text, Box where, Rgb fill, Rgb outline, int maxPixels) {
    const int width = static_cast<int>(where.w);
    const int height = static_cast<int>(where.h);
    if (text.empty() || width < 4 || height < 4) return false;
    // The box height also caps the starting size, so the search does not begin with letters taller
    // than the box.
    const auto block = m_text.fit(text, width, height, std::min(maxPixels, height));
    if (!block) return false;
    const int left = static_cast<int>(where.x) + (width - block->width) / 2;
    // The box counts y upwards but the canvas counts rows downwards, so the row of the box's top
    // edge is the height less y + h. With a height of 100, y 10 and h 30 that is row 60, and a
    // block 20 high then starts at row 65.
    const int top = static_cast<int>(m_painter.height() - (where.y + where.h)) + (height - block->height) / 2;
    TextPainter::paint(m_painter.canvas(), *block, left, top, fill, outline);
    return true;
}

bool Sketch::writeLabel(Box where, Rgb fill, Rgb outline, int maxPixels) {
    return write(m_entry.label, where, fill, outline, maxPixels);
}

// The nested entry gets just the given words as options; none of this picture's own carry over,
// unlike in draw. The file name is kept, so the seed stays the same when the variant does. A
// variant of 0 or less means this picture's own, and an unknown shape draws nothing.
void Sketch::layer(std::string_view shape, const Body& body,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> words, int variant,
                   std::optional<Rgb> colour) {
    const ShapeInfo* info = Vocabulary::shape(shape);
    if (info == nullptr || info->paint == nullptr) return;
    AssetEntry inner;
    inner.fileName = m_entry.fileName;
    inner.width = m_entry.width;
    inner.height = m_entry.height;
    inner.style = info->name;
    inner.colour = colour;
    for (const auto& [key, word] : words) inner.options[std::string(key)].text = word;
    Sketch sketch(m_painter, m_text, inner, m_box, body, variant > 0 ? variant : m_variant);
    info->paint(sketch);
}

// The nested entry takes its size from the target box, with fractions cut off, while this
// picture's label and colour are not passed on. The variant is used as given, even when it is 0.
void Sketch::draw(std::string_view shape, Box where, int variant, const Body& body) {
    const ShapeInfo* info = Vocabulary::shape(shape);
    if (info == nullptr || info->paint == nullptr) return;
    AssetEntry inner;
    inner.fileName = m_entry.fileName;
    inner.width = static_cast<int>(where.w);
    inner.height = static_cast<int>(where.h);
    inner.style = info->name;
    // Who is drawn and what fills it carry over, so that a groom's card shows the groom's hand.
    for (const char* key : {"who", "skin", "fill"}) {
        if (const auto it = m_entry.options.find(key); it != m_entry.options.end()) inner.options.insert(*it);
    }
    Sketch sketch(m_painter, m_text, inner, where, body, variant);
    info->paint(sketch);
}

}  // namespace artgen
