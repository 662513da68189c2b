#pragma once

#include <optional>
#include <string_view>

#include "tools/artgen/Bodies.h"
#include "tools/artgen/Painter.h"
#include "tools/artgen/TextPainter.h"

namespace artgen {

// What one shape of the vocabulary draws with: the painter, the box to fill, the line's options
// and the body it is drawn on, in the picture's own units (y up).
class Sketch {
public:
    Sketch(Painter& painter, TextPainter& text, const AssetEntry& entry, Box box, const Body& body,
           int variant);

    [[nodiscard]] Painter& painter() { return m_painter; }
    [[nodiscard]] const AssetEntry& entry() const { return m_entry; }
    [[nodiscard]] Box box() const { return m_box; }
    // Which of a numbered set this picture is: variant=N, or the last number in its file name.
    [[nodiscard]] int variant() const { return m_variant; }
    [[nodiscard]] bool onBody() const { return !std::holds_alternative<std::monostate>(m_body); }
    [[nodiscard]] const Body& body() const { return m_body; }

    // The body the line names, or a stand-in that fills the box when it names none.
    [[nodiscard]] HandGeometry hand() const;
    [[nodiscard]] FootGeometry foot() const;
    [[nodiscard]] FaceGeometry face() const;
    [[nodiscard]] FigureGeometry figure() const;
    [[nodiscard]] Who who() const;
    // The skin of the body the line names; without a body, an oval filling the box.
    [[nodiscard]] Region skin() const;
    // A seed for scattered details, different for every file and variant, the same every build.
    [[nodiscard]] std::uint64_t seed() const;

    [[nodiscard]] Rgb colour(Rgb fallback) const { return m_entry.colour.value_or(fallback); }
    [[nodiscard]] std::string_view word(std::string_view key, std::string_view fallback = {}) const;

    // The width of outlines, the same for every picture of about the same size.
    [[nodiscard]] float ink() const;
    [[nodiscard]] Style style(Rgb fill) const;
    // Painted with the pack's outline.
    void fill(const Region& region, Rgb colour);
    void fill(const Region& region, const Style& style) { m_painter.fill(region, style); }
    // Painted without an outline.
    void flat(const Region& region, Rgb colour, float opacity = 1.0f);

    // Writes the text as large as fits the box, centred; false when nothing fits or there is
    // no font.
    bool write(std::string_view text, Box where, Rgb fill, Rgb outline, int maxPixels = 200);
    // The line's label, if it has one.
    bool writeLabel(Box where, Rgb fill, Rgb outline, int maxPixels = 200);

    // Draws another shape of the vocabulary into a part of this picture, on the given body (in
    // this picture's units) or on none.
    void draw(std::string_view shape, Box where, int variant, const Body& body = {});
    // Draws another shape over this picture's box on the given body, with words for its keys,
    // so that composite pictures are made of the same layers as the scenes' own.
    void layer(std::string_view shape, const Body& body,
               std::initializer_list<std::pair<std::string_view, std::string_view>> words = {},
               int variant = 0, std::optional<Rgb> colour = std::nullopt);

private:
    Painter& m_painter;
    TextPainter& m_text;
    const AssetEntry& m_entry;
    Box m_box;
    const Body& m_body;
    int m_variant;
};

}  // namespace artgen
