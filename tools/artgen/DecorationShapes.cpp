/*
 * Paints wedding-style decorations and furnishings, each by a function that reads its box from the
 * Sketch and places its parts as fractions of that box, with heights growing upwards. Parts are
 * laid down from back to front, so the order of the calls decides what covers what, and many
 * joints are hidden by a later overlapping part. Most painters also take a variant number that
 * picks colours and sometimes a different form. The painters are local to this file and are
 * reached through the table at its end, which pairs each with a name.
 */
#include "tools/artgen/DrawKit.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/ShapeFamilies.h"

namespace artgen {

namespace {

using namespace palette;

// Derives the outline from the fill, so the same look also serves for gold and ivory parts that
// aren't wood.
Style woodStyle(const Sketch& s, Rgb colour = kWood) {
    return Style(colour).outline(lineFor(colour), s.ink()).shaded(0.3f);
}

// A row of little gold dots along a line: the trim of carved and painted wood.
void trim(Sketch& s, Vec from, Vec to, float radius) {
    // Centres lie three radii apart, which leaves a gap of one radius between dots.
    for (Vec at : kit::evenly({from, to}, radius * 3.0f)) s.flat(Circle{at, radius}, kGold);
}

// The doli: a palanquin on two carrying poles, a cabin with an arched door and a domed roof.
void paintDoli(Sketch& s) {
    // Lengths below are given in 560ths of the box width through `unit`, so knobs, corners and
    // trims scale together: in a box 280 wide a 9-unit pole radius becomes 4.5.
    const Box b = s.box().fitted(560.0f / 480.0f);
    const Rgb body = s.colour(fabric(s.variant()));
    const Rgb wood = darker(kWood, 0.1f);
    const auto at = [&b](float u, float v) { return b.at(u, v); };
    const float unit = b.w / 560.0f;
    // Poles, their knobs past both ends of the cabin.
    for (float v : {0.07f, 0.1f})
        s.fill(Capsule{at(0.02f, v), at(0.98f, v), unit * 9.0f, unit * 9.0f},
               woodStyle(s, v < 0.08f ? darker(wood, 0.2f) : wood));
    // The height 0.085 is midway between the poles at 0.07 and 0.1, so one knob caps both.
    for (float u : {0.02f, 0.98f}) s.fill(Circle{at(u, 0.085f), unit * 16.0f}, woodStyle(s, kGold));
    s.fill(RoundBox{at(0.5f, 0.16f), {b.w * 0.38f, b.h * 0.04f}, unit * 6.0f}, woodStyle(s, wood));
    // The cabin and its door.
    const Box cabin = b.part(0.16f, 0.2f, 0.84f, 0.7f);
    Region walls(RoundBox{cabin.centre(), {cabin.w * 0.5f, cabin.h * 0.5f}, unit * 8.0f});
    // The circle added below is centred on the top edge of this box (0.38 + 0.36 = 0.74) with a
    // radius of half its width, which makes a round arch. Change these numbers together.
    Region door(RoundBox{cabin.at(0.5f, 0.38f), {cabin.w * 0.17f, cabin.h * 0.36f}, unit * 4.0f});
    door.add(Circle{cabin.at(0.5f, 0.74f), cabin.w * 0.17f});
    // Cutting the very region that is filled as the door makes the opening match it exactly.
    walls.cut(door);
    s.fill(door, Style(darker(body, 0.55f)).outline(kInk, s.ink()));
    s.fill(walls, Style(body).outline(lineFor(body), s.ink() * 1.3f).shaded(0.3f));
    for (float u : {0.14f, 0.86f}) {
        // The side panels reach from 0.06 to 0.22 of the cabin's width and the door starts at
        // 0.33, so they don't touch.
        s.fill(RoundBox{cabin.at(u, 0.5f), {cabin.w * 0.08f, cabin.h * 0.34f}, unit * 5.0f},
               Style(lighter(body, 0.25f)).outline(kGold, s.ink()));
        kit::flower(s, cabin.at(u, 0.5f), unit * 16.0f, kGold, 8);
    }
    trim(s, cabin.at(0.02f, 0.05f), cabin.at(0.98f, 0.05f), unit * 3.0f);
    // Same centre as the door's arch but radius 0.19 instead of 0.17, so the gold line runs just
    // outside the opening.
    s.flat(Region::stroke(arc(cabin.at(0.5f, 0.74f), cabin.w * 0.19f, 0.0f, 180.0f, 20), unit * 4.0f), kGold);
    // The roof: a curved dome over wide eaves, a finial on top.
    const Box eave = b.part(0.1f, 0.69f, 0.9f, 0.74f);
    s.fill(RoundBox{eave.centre(), {eave.w * 0.5f, eave.h * 0.5f}, unit * 8.0f}, woodStyle(s, kGold));
    // The dome starts at 0.73, below the top of the eaves at 0.74, and is painted after them so
    // that no gap shows between the two.
    std::vector<Vec> dome = curve(at(0.16f, 0.73f), at(0.16f, 0.98f), at(0.5f, 0.96f), 14);
    const std::vector<Vec> right = curve(at(0.5f, 0.96f), at(0.84f, 0.98f), at(0.84f, 0.73f), 14);
    // Both halves contain the peak at (0.5, 0.96), so the second copy is skipped.
    dome.insert(dome.end(), right.begin() + 1, right.end());
    s.fill(Polygon{dome}, Style(darker(body, 0.15f)).outline(lineFor(body), s.ink() * 1.3f).shaded(0.35f));
    // The ribs start apart and meet at one point under the finial, which is painted after them and
    // hides the joint.
    for (float u : {0.3f, 0.5f, 0.7f})
        s.flat(Region::stroke(curve(at(u, 0.75f), at(0.5f + (u - 0.5f) * 0.6f, 0.88f), at(0.5f, 0.955f), 10),
                              unit * 2.5f),
               kGold, 0.8f);
    s.fill(Capsule{at(0.5f, 0.95f), at(0.5f, 1.0f), unit * 8.0f, unit * 4.0f}, woodStyle(s, kGold));
    s.fill(Circle{at(0.5f, 0.985f), unit * 9.0f}, woodStyle(s, kGold));
}

// Bunches of flowers at the two lower corners and a strand along the bottom.
void paintFlowers(Sketch& s) {
    const Box b = s.box();
    // Limited by both height and width, so that the heads stay small in a very wide or very tall
    // box.
    const float r = std::min(b.h * 0.09f, b.w * 0.05f);
    const int v = s.variant();
    // A step of 1.9 radii is less than a head's diameter, so the flowers overlap into a closed
    // strand. Plain flower(v) picks a colour, while kit::flower draws a blossom.
    for (Vec at : kit::evenly({b.at(0.06f, 0.08f), b.at(0.94f, 0.08f)}, r * 1.9f))
        kit::marigold(s, at, r, flower(v));
    for (float u : {0.08f, 0.92f}) {
        for (int i = 0; i < 5; ++i) {
            // Zigzags up each side, odd flowers shifted towards the middle. The last factor
            // mirrors the right side: flowers 0 and 1 stand at 0.05 and 0.11 on the left, 0.95 and
            // 0.89 on the right.
            const Vec at = b.at(u + (i % 2 ? 0.03f : -0.03f) * (u < 0.5f ? 1.0f : -1.0f),
                                0.2f + 0.15f * static_cast<float>(i));
            // The leaf points outwards and comes before its flower, which covers the stalk end.
            kit::leaf(s, at, at + Vec{u < 0.5f ? -r * 1.6f : r * 1.6f, r * 0.8f}, r * 0.45f, kLeaf);
            // Even variants get roses. Odd ones get open flowers with 5 to 7 petals: variant 1 has
            // 6, variant 3 has 5, variant 5 has 7.
            if (v % 2 == 0)
                kit::rose(s, at, r * 1.1f, flower(v + i));
            else
                kit::flower(s, at, r * 1.2f, flower(v + i), 5 + v % 3);
        }
    }
}

// Marigold swags hanging from the top of the box, with strings down at the ends.
void paintGarland(Sketch& s) {
    const Box b = s.box();
    const float r = std::min(b.h * 0.12f, b.w * 0.025f);
    const int v = s.variant();
    // One swag for each 1.6 heights of width, rounded down, but at least two: a box of 800 by 100
    // gets 5.
    const int swags = std::max(2, static_cast<int>(b.w / (b.h * 1.6f)));
    // A marigold's petals reach 1.04 radii from its centre, so 1.1 keeps them below the top edge.
    const float top = b.y + b.h - r * 1.1f;
    for (int i = 0; i < swags; ++i) {
        // Each swag ends where the next begins, and together they span 0.04 to 0.96 of the width.
        const Vec from{b.x + b.w * (0.04f + 0.92f * static_cast<float>(i) / swags), top};
        const Vec to{b.x + b.w * (0.04f + 0.92f * static_cast<float>(i + 1) / swags), top};
        int n = 0;
        for (Vec at : kit::evenly(kit::sag(from, to, b.h * 0.38f), r * 1.75f)) {
            // Every fourth head takes the accent colour. The count starts again with each swag, so
            // all swags show the same pattern.
            const Rgb colour = n++ % 4 == 3 ? flower(v + 3) : flower(v);
            if (v % 3 == 2)
                kit::rose(s, at, r, colour);
            else
                kit::marigold(s, at, r, colour);
        }
    }
    // There is one more string than there are swags, because both outer ends get one. They are
    // painted last to cover the places where two swags meet.
    for (int i = 0; i <= swags; ++i) {
        const Vec at{b.x + b.w * (0.04f + 0.92f * static_cast<float>(i) / swags), top};
        for (int k = 0; k < 3; ++k)
            kit::marigold(s, at - Vec{0.0f, r * 1.7f * static_cast<float>(k)}, r * 0.9f, flower(v + 1 + k));
        kit::glint(s, at, r * 0.8f);
    }
}

// A pair of curtains tied back at the sides, under a scalloped valance.
void paintDrapes(Sketch& s) {
    const Box b = s.box();
    const Rgb cloth = s.colour(fabric(s.variant()));
    const Style style = Style(cloth).outline(lineFor(cloth), s.ink()).shaded(0.3f);
    for (int side = 0; side < 2; ++side) {
        // The sign mirrors the curtain: offsets from u0 run right from the left edge and left from
        // the right edge, so both sides share the same numbers.
        const float sgn = side == 0 ? 1.0f : -1.0f;
        const float u0 = side == 0 ? 0.0f : 1.0f;
        const Vec top0 = b.at(u0, 0.92f);
        const Vec top1 = b.at(u0 + sgn * 0.26f, 0.92f);
        const Vec tie = b.at(u0 + sgn * 0.1f, 0.42f);
        // The outline runs along the top, down the inner edge to the tie, on to the floor and back
        // to the outer corner. The curtain is 0.26 of the box wide at the top, 0.1 at the tie and
        // 0.14 at the floor.
        std::vector<Vec> outline{top0, top1};
        const std::vector<Vec> inner = curve(top1, b.at(u0 + sgn * 0.12f, 0.6f), tie, 10);
        // The first point of each further curve is already the last one in the outline, so it is
        // skipped.
        outline.insert(outline.end(), inner.begin() + 1, inner.end());
        const std::vector<Vec> hem =
            curve(tie, b.at(u0 + sgn * 0.18f, 0.15f), b.at(u0 + sgn * 0.14f, 0.0f), 10);
        outline.insert(outline.end(), hem.begin() + 1, hem.end());
        outline.push_back(b.at(u0, 0.0f));
        s.fill(Polygon{outline}, style);
        // The fold lines start at 35% and 65% of the top edge and close up towards the outer side
        // as they go down, following the gathered cloth.
        for (float f : {0.35f, 0.65f})
            s.flat(Region::stroke(curve(lerp(top0, top1, f), b.at(u0 + sgn * 0.07f * f, 0.55f),
                                        b.at(u0 + sgn * 0.1f * f, 0.05f), 10),
                                  std::max(0.8f, s.ink() * 0.5f)),
                   darker(cloth, 0.25f), 0.7f);
        s.fill(Ellipse{tie, b.w * 0.035f, b.h * 0.03f, 0.0f}, Style(kGold).outline(kDarkGold, s.ink()));
    }
    // The band covers heights 0.9 to 1.0 and so hides the curtain tops at 0.92. The circles are
    // centred on its lower edge, so just their lower halves show as scallops.
    Region valance(RoundBox{b.at(0.5f, 0.95f), {b.w * 0.5f, b.h * 0.05f}, 0.0f});
    for (int i = 0; i < 8; ++i)
        valance.add(Circle{b.at((static_cast<float>(i) + 0.5f) / 8.0f, 0.9f), b.w * 0.035f});
    s.fill(valance, Style(darker(cloth, 0.12f)).outline(lineFor(cloth), s.ink()));
    trim(s, b.at(0.02f, 0.95f), b.at(0.98f, 0.95f), std::max(1.0f, b.h * 0.01f));
}

// `top` is the hanging point, `drop` the distance from there down to the middle of the shade, and
// the remaining parts scale with `size`. An even `style` gives an oval shade, an odd one a rounded
// box.
void lantern(Sketch& s, Vec top, float drop, float size, Rgb colour, int style) {
    const Vec body = top - Vec{0.0f, drop};
    s.flat(Region::stroke({top, body + Vec{0.0f, size * 0.6f}}, std::max(0.8f, size * 0.05f)), kDarkGold);
    s.fill(Polygon{{body + Vec{-size * 0.25f, size * 0.62f}, body + Vec{size * 0.25f, size * 0.62f},
                    body + Vec{0.0f, size * 0.9f}}},
           Style(kGold).outline(kDarkGold, s.ink()));
    const Region shade = style % 2 == 0 ? Region(Ellipse{body, size * 0.38f, size * 0.55f, 0.0f})
                                        : Region(RoundBox{body, {size * 0.34f, size * 0.55f}, size * 0.1f});
    s.fill(shade, Style(colour).outline(lineFor(colour), s.ink()).shaded(0.3f));
    // The glow goes on after the shade and before the ribs, so that the ribs stay crisp across it.
    s.fill(Circle{body, size * 0.18f}, Style(kYellow).softened(size * 0.12f));
    for (float u : {-0.18f, 0.0f, 0.18f})
        s.flat(Region::stroke({body + Vec{size * u, size * 0.5f}, body + Vec{size * u, -size * 0.5f}},
                              std::max(0.7f, size * 0.03f)),
               kDarkGold, 0.8f);
    s.fill(Capsule{body - Vec{0.0f, size * 0.55f}, body - Vec{0.0f, size * 0.8f}, size * 0.08f, size * 0.03f},
           Style(kGold).outline(kDarkGold, s.ink()));
}

// Lanterns hanging on chains from the top of the box.
void paintLanterns(Sketch& s) {
    const Box b = s.box();
    const int v = s.variant();
    const float size = std::min(b.w * 0.22f, b.h * 0.5f);
    const float drops[] = {0.45f, 0.62f, 0.45f};
    for (int i = 0; i < 3; ++i) {
        const float u = 0.2f + 0.3f * static_cast<float>(i);
        // The variant lengthens the drops by a factor of 0.8, 0.9 or 1.0. Passing v + i as the
        // style makes neighbouring lanterns alternate between the two shade forms.
        lantern(s, b.at(u, 1.0f), b.h * drops[i] * (0.8f + 0.1f * static_cast<float>(v % 3)),
                size * (i == 1 ? 1.0f : 0.8f), gem(v + i), v + i);
    }
}

// A bed seen from the front: a carved headboard, pillows and a mattress on short legs.
void paintBed(Sketch& s) {
    const Box b = s.box().fitted(600.0f / 320.0f);
    const Rgb wood = s.colour(kDarkWood);
    const float unit = b.w / 600.0f;
    // The legs reach up to 0.4, where the rail painted later (0.35 to 0.45) covers their tops.
    for (float u : {0.08f, 0.92f})
        s.fill(RoundBox{b.at(u, 0.2f), {unit * 14.0f, b.h * 0.2f}, unit * 5.0f}, woodStyle(s, wood));
    std::vector<Vec> head = curve(b.at(0.06f, 0.55f), b.at(0.06f, 1.08f), b.at(0.5f, 0.99f), 16);
    const std::vector<Vec> right = curve(b.at(0.5f, 0.99f), b.at(0.94f, 1.08f), b.at(0.94f, 0.55f), 16);
    head.insert(head.end(), right.begin() + 1, right.end());
    s.fill(Polygon{head}, woodStyle(s, wood));
    s.fill(Polygon{{b.at(0.14f, 0.6f), b.at(0.18f, 0.86f), b.at(0.5f, 0.92f), b.at(0.82f, 0.86f),
                    b.at(0.86f, 0.6f)}},
           Style(lighter(wood, 0.25f)).outline(lineFor(wood), s.ink()));
    kit::flower(s, b.at(0.5f, 0.8f), unit * 22.0f, kGold, 8);
    s.fill(RoundBox{b.at(0.5f, 0.4f), {b.w * 0.49f, b.h * 0.05f}, unit * 8.0f}, woodStyle(s, wood));
    // The mattress spans 0.445 to 0.635, overlapping the rail and covering the lower edges of the
    // headboard at 0.55 and of its panel at 0.6. It must be painted after all three.
    s.fill(RoundBox{b.at(0.5f, 0.54f), {b.w * 0.47f, b.h * 0.095f}, unit * 14.0f}, woodStyle(s, kIvory));
    for (float u : {0.3f, 0.7f}) {
        // The pillows reach down to 0.6, below the mattress top, so they seem to rest on it.
        s.fill(Ellipse{b.at(u, 0.68f), b.w * 0.14f, b.h * 0.08f, 0.0f},
               Style(kWhite).outline(kGrey, s.ink()).shaded(0.2f));
        s.flat(Region::stroke(curve(b.at(u - 0.08f, 0.68f), b.at(u, 0.66f), b.at(u + 0.08f, 0.68f), 8),
                              s.ink() * 0.5f),
               kSilver);
    }
}

// A bedcover over the lower part of its box, its hem falling in folds. Item 0 is plain white.
void paintSheet(Sketch& s) {
    const Box b = s.box();
    const int v = s.variant();
    // Variant 0 doesn't go through s.colour(), so it stays white whatever that would return.
    const Rgb cloth = v == 0 ? kWhite : s.colour(fabric(v));
    std::vector<Vec> outline{b.at(0.0f, 0.48f), b.at(1.0f, 0.48f)};
    // Counts down because the outline has just reached the right corner: the hem runs back to the
    // left without crossing itself. Even points hang to 0.02 and odd ones to 0.1, giving five low
    // folds with four raised points between them.
    for (int i = 8; i >= 0; --i) {
        const float u = static_cast<float>(i) / 8.0f;
        outline.push_back(b.at(u, i % 2 == 0 ? 0.02f : 0.1f));
    }
    const Region cover(Polygon{outline});
    s.fill(cover, Style(cloth).outline(lineFor(cloth), s.ink()).shaded(0.2f));
    // This turned-down band spans 0.42 to 0.5 and hides the cover's straight upper edge at 0.48.
    s.fill(RoundBox{b.at(0.5f, 0.46f), {b.w * 0.5f, b.h * 0.04f}, b.h * 0.02f},
           Style(lighter(cloth, 0.3f)).outline(lineFor(cloth), s.ink()));
    if (v == 0) return;
    // Held in a named local so that it lasts to the end of the function, across the band and all
    // the flowers.
    ClipScope clip(s.painter(), cover);
    s.fill(RoundBox{b.at(0.5f, 0.2f), {b.w * 0.5f, b.h * 0.03f}, 0.0f}, Style(kGold).faded(0.9f));
    for (int i = 0; i < 7; ++i) {
        const Vec at = b.at(0.1f + 0.8f * static_cast<float>(i) / 6.0f, 0.33f);
        if (v % 2 == 0)
            kit::rose(s, at, b.h * 0.06f, flower(v + i));
        else
            kit::flower(s, at, b.h * 0.07f, lighter(cloth, 0.45f), 5);
    }
}

// A lamp standing on the floor: a shaded lamp, or a brass stand of little oil lamps.
void paintFloorLamp(Sketch& s) {
    const Box b = s.box();
    const int v = s.variant();
    const Rgb colour = s.colour(gem(v));
    // Widths are taken from w, so a wide box doesn't stretch the lamp: a box of 300 by 400 gives
    // min(300, 220) = 220. Heights along the stand still follow the box.
    const float w = std::min(b.w, b.h * 0.55f);
    const Vec base = b.at(0.5f, 0.03f);
    s.fill(Ellipse{base + Vec{0.0f, w * 0.05f}, w * 0.3f, w * 0.07f, 0.0f}, woodStyle(s, kGold));
    s.fill(Capsule{base, b.at(0.5f, 0.7f), w * 0.04f, w * 0.03f}, woodStyle(s, kGold));
    if (v % 2 == 1) {
        const Vec top = b.at(0.5f, 0.7f);
        // The shade is wider at the bottom and rises 0.48 w above the stand. As w is at most 0.55
        // of the height, its top stays at or below about 0.964 of the box.
        s.fill(Polygon{{top + Vec{-w * 0.42f, -w * 0.05f}, top + Vec{w * 0.42f, -w * 0.05f},
                        top + Vec{w * 0.26f, w * 0.48f}, top + Vec{-w * 0.26f, w * 0.48f}}},
               Style(colour).outline(lineFor(colour), s.ink()).shaded(0.3f));
        s.fill(Ellipse{top + Vec{0.0f, -w * 0.1f}, w * 0.3f, w * 0.1f, 0.0f},
               Style(kYellow).faded(0.6f).softened(w * 0.1f));
        trim(s, top + Vec{-w * 0.4f, -w * 0.02f}, top + Vec{w * 0.4f, -w * 0.02f},
             std::max(1.0f, w * 0.015f));
        return;
    }
    for (int tier = 0; tier < 3; ++tier) {
        // The tiers stand at 0.42, 0.56 and 0.7 and narrow upwards, with half widths of 0.42, 0.32
        // and 0.22 w.
        const float y = 0.42f + 0.14f * static_cast<float>(tier);
        const float half = w * (0.42f - 0.1f * static_cast<float>(tier));
        s.fill(Ellipse{b.at(0.5f, y), half, w * 0.05f, 0.0f}, woodStyle(s, kGold));
        for (float u : {-1.0f, 0.0f, 1.0f}) {
            // Three flames stand on each tier, the outer two at 80% of its half width so that they
            // stay on the dish. Each glow is painted over its flame.
            const Vec flame = b.at(0.5f, y) + Vec{half * 0.8f * u, w * 0.08f};
            s.fill(Ellipse{flame, w * 0.035f, w * 0.07f, 0.0f}, Style(kOrange).outline(kRed, s.ink() * 0.5f));
            s.fill(Circle{flame, w * 0.12f}, Style(kYellow).faded(0.4f).softened(w * 0.1f));
        }
    }
    s.fill(Circle{b.at(0.5f, 0.92f), w * 0.08f}, Style(colour).outline(lineFor(colour), s.ink()));
}

// A new painter can't be reached from outside until it has an entry here.
constexpr ShapeInfo kShapes[] = {
    {"doli", {}, {}, paintDoli},     {"flowers", {}, {}, paintFlowers},     {"garland", {}, {}, paintGarland},
    {"drapes", {}, {}, paintDrapes}, {"lanterns", {}, {}, paintLanterns},   {"bed", {}, {}, paintBed},
    {"sheet", {}, {}, paintSheet},   {"floorlamp", {}, {}, paintFloorLamp},
};

}  // namespace

// The span only refers to the table, which has static storage, so it stays valid for the whole
// run.
std::span<const ShapeInfo> decorationShapes() {
    return kShapes;
}

}  // namespace artgen
