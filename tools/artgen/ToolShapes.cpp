/*
 * Draws the hand-held things of the beauty scenes, such as showers, bottles, brushes and wax
 * strips, as stacks of filled regions, and lists them by name in one table for the vocabulary. A
 * painter takes its box from the Sketch, insets it by the outline's width, and places its parts as
 * fractions of what is left, with y running up. Parts are painted from back to front, so the order
 * of the fills decides what hides what, and many joints rely on a later part covering the end of
 * an earlier one. Colours come from the entry or a fallback, and darker and lighter tones are
 * derived from it, so one colour retints a whole tool. The painters keep nothing between calls;
 * what varies comes from the entry's words, the variant and the seed.
 */
#include "tools/artgen/DrawKit.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/ShapeFamilies.h"

namespace artgen {

namespace {

using namespace palette;

// The words that the state key lists. isOpen compares with the first by its spelling, so a change
// here has to be made there too.
constexpr std::string_view kStates[] = {"open", "shut"};

// An entry without a state counts as shut, so cutter, bottle and towel are drawn closed or folded
// unless told otherwise.
bool isOpen(const Sketch& s) {
    return s.word("state", "shut") == "open";
}

// The outline is derived from the fill, so a caller passes just the metal's tone. The shading of
// 0.5 is stronger than the 0.2 to 0.4 used for the other materials here, which sets metal apart.
Style metalStyle(const Sketch& s, Rgb colour = kSilver) {
    return Style(colour).outline(lineFor(colour), s.ink()).shaded(0.5f);
}

// A hand shower: its head at the upper left, facing down and left, its hose trailing away.
void paintShower(Sketch& s) {
    const Box b = s.box().fitted(0.8f).inset(s.ink());
    const float w = b.w;
    // The hose goes first, because the handle then covers its upper end. Its far end is at -0.1 of
    // the height, below the bottom of the fitted box, so that it trails out of the drawing instead
    // of stopping in it.
    s.fill(Region::stroke(curve(b.at(0.78f, 0.22f), b.at(0.95f, 0.02f), b.at(0.62f, -0.1f), 12), w * 0.06f),
           Style(kSteel).outline(lineFor(kSteel), s.ink()));
    // The handle runs up to (0.43, 0.6), well under the head's circle of radius 0.3 w around
    // (0.34, 0.7), which is painted next and hides the round end.
    s.fill(Capsule{b.at(0.8f, 0.2f), b.at(0.43f, 0.6f), w * 0.1f, w * 0.085f}, metalStyle(s));
    const Vec head = b.at(0.34f, 0.7f);
    s.fill(Circle{head, w * 0.3f}, metalStyle(s));
    const Rgb face = s.colour(kSky);
    // The spray face sits 0.04 w left of and below the head's centre, which makes the head look
    // turned that way. The holes below repeat the same offset and must move with it.
    s.fill(Ellipse{head + Vec{-w * 0.04f, -w * 0.04f}, w * 0.22f, w * 0.2f, 45.0f},
           Style(face).outline(darker(face, 0.35f), s.ink() * 0.7f));
    // Ring 0 has radius zero and so a single hole in the middle; ring 1 has seven, about 51
    // degrees apart at 0.12 w. Their outer edge is at 0.142 w, inside the face's smaller radius of
    // 0.2 w.
    for (int ring = 0; ring < 2; ++ring) {
        const int holes = ring == 0 ? 1 : 7;
        for (int i = 0; i < holes; ++i) {
            const Vec at = head + Vec{-w * 0.04f, -w * 0.04f} +
                           Vec{w * 0.12f * static_cast<float>(ring), 0.0f}.rotated(
                               360.0f * static_cast<float>(i) / holes);
            s.flat(Circle{at, w * 0.022f}, darker(face, 0.45f));
        }
    }
    kit::shine(s, head + Vec{w * 0.05f, w * 0.12f}, w * 0.1f, w * 0.06f, 0.7f);
}

// A hair dryer: nozzle to the left, handle below.
void paintDryer(Sketch& s) {
    const Box b = s.box().fitted(1.12f).inset(s.ink());
    const Rgb body = s.colour(kPurple);
    const float h = b.h;
    // The handle starts inside the barrel, which is painted later and covers the joint.
    s.fill(Capsule{b.at(0.6f, 0.55f), b.at(0.72f, 0.06f), h * 0.1f, h * 0.11f},
           Style(body).outline(lineFor(body), s.ink()).shaded(0.3f));
    s.fill(Circle{b.at(0.64f, 0.32f), h * 0.045f}, kWhite);
    // The nozzle spans 0.03 to 0.27 of the width, and the barrel's round left end, centred at
    // 0.24, is painted over its right side, so the two read as one piece.
    s.fill(RoundBox{b.at(0.15f, 0.68f), {b.w * 0.12f, h * 0.14f}, h * 0.05f},
           Style(darker(body, 0.3f)).outline(kInk, s.ink()));
    s.fill(Capsule{b.at(0.24f, 0.68f), b.at(0.66f, 0.68f), h * 0.22f, h * 0.26f},
           Style(body).outline(lineFor(body), s.ink()).shaded(0.35f));
    const Vec back = b.at(0.76f, 0.68f);
    s.fill(Circle{back, h * 0.27f}, Style(lighter(body, 0.2f)).outline(lineFor(body), s.ink()));
    // Three grille rings that all fit in the back disc of radius 0.27 h. The floor of 0.8 on the
    // stroke's radius keeps the lines from vanishing in small pictures.
    for (float r : {0.08f, 0.15f, 0.21f})
        s.flat(Region::stroke(arc(back, h * r, 0.0f, 360.0f, 24), std::max(0.8f, s.ink() * 0.4f)),
               darker(body, 0.35f));
    kit::shine(s, b.at(0.42f, 0.8f), b.w * 0.16f, h * 0.05f, 0.6f);
}

// A nail clipper: its jaw at the lower left; open, its lever raised, or shut.
void paintCutter(Sketch& s) {
    const Box b = s.box().fitted(0.87f).inset(s.ink());
    const float w = b.w;
    const Vec jaw = b.at(0.14f, 0.22f);
    const Vec back = b.at(0.86f, 0.5f);
    s.fill(Capsule{jaw, back, w * 0.11f, w * 0.1f}, metalStyle(s, kSteel));
    s.fill(Capsule{jaw + Vec{w * 0.03f, w * 0.09f}, back + Vec{0.0f, w * 0.08f}, w * 0.1f, w * 0.09f},
           metalStyle(s));
    s.fill(RoundBox{jaw + Vec{-w * 0.02f, w * 0.05f}, {w * 0.07f, w * 0.012f}, w * 0.01f, 20.0f}, kInk);
    s.fill(Circle{back + Vec{-w * 0.03f, w * 0.04f}, w * 0.045f},
           Style(kWhite).outline(kSteel, s.ink() * 0.7f));
    // Both states share the pivot and differ just in where the lever ends: high at (0.76, 0.9)
    // when open, near the body at (0.9, 0.68) when shut. The grip lines below are worked out from
    // these two points, so they follow the lever.
    const Vec pivot = b.at(0.27f, 0.43f);
    const Vec lever = isOpen(s) ? b.at(0.76f, 0.9f) : b.at(0.9f, 0.68f);
    s.fill(Capsule{pivot, lever, w * 0.075f, w * 0.105f}, metalStyle(s, lighter(kSilver, 0.25f)));
    // The pivot and the lever's end never coincide, so there is always a direction to normalise.
    // Its perpendicular turns the grip lines across the lever at either angle, and their half
    // length of 0.06 w stays inside the lever, whose radius there is at least 0.09 w.
    const Vec along = (lever - pivot).normalised();
    for (float t : {0.62f, 0.72f, 0.82f}) {
        const Vec at = lerp(pivot, lever, t);
        s.flat(Region::stroke(
                   {at - along.perpendicular() * (w * 0.06f), at + along.perpendicular() * (w * 0.06f)},
                   std::max(0.7f, s.ink() * 0.35f)),
               kSteel);
    }
    // The pin comes last, since it has to lie on top of the lever's round end.
    s.fill(Circle{pivot, w * 0.065f}, metalStyle(s, kGrey));
}

// An emery board lying across its box, the same turned round either way.
void paintNailFile(Sketch& s) {
    const Box b = s.box().inset(s.ink());
    const Rgb colour = s.colour(kRose);
    // The radius is also how far the capsule's end points are moved in, so the round ends just
    // touch the left and right edges. This needs a box at least twice the radius wide, that is
    // 0.84 of its height.
    const float r = b.h * 0.42f;
    const Vec left = b.at(0.0f, 0.5f) + Vec{r, 0.0f};
    const Vec right = b.at(1.0f, 0.5f) - Vec{r, 0.0f};
    s.fill(Capsule{left, right, r, r}, Style(colour).outline(lineFor(colour), s.ink()).shaded(0.3f));
    kit::Scatter scatter(s.seed());
    // The number of grains grows with the length, so that long and short boards look equally
    // rough: a width of 100 gives 35 tries.
    for (int i = 0; i < static_cast<int>(b.w * 0.35f); ++i) {
        const float u = scatter.between(0.04f, 0.96f);
        // Grains that would fall under the white band are dropped, not drawn again elsewhere. The
        // limits are the band's own edges, 0.06 of the width either side of the middle, so change
        // them together with the box painted after the loop.
        if (u > 0.44f && u < 0.56f) continue;
        s.flat(Circle{b.at(u, scatter.between(0.3f, 0.7f)), std::max(0.7f, b.h * 0.035f)},
               darker(colour, 0.25f), 0.7f);
    }
    // Slightly taller than the board, 1.02 of its radius, so that the band covers the board's
    // outline and seems to wrap round it.
    s.fill(RoundBox{b.centre(), {b.w * 0.06f, r * 1.02f}, r * 0.3f},
           Style(kWhite).outline(lineFor(colour), s.ink() * 0.7f));
}

// A small glass bottle with a label; open, its cap off.
void paintBottle(Sketch& s) {
    const Box b = s.box().fitted(0.67f).inset(s.ink());
    const Rgb liquid = s.colour(kPink);
    const Rgb glass = mix(kSky, kWhite, 0.5f);
    const Box body = b.part(0.08f, 0.0f, 0.92f, 0.68f);
    // The neck reaches from 0.66 to 0.82 of the height and the body ends at 0.68, so painting the
    // body second hides the neck's lower edge.
    s.fill(RoundBox{b.at(0.5f, 0.74f), {b.w * 0.17f, b.h * 0.08f}, b.w * 0.05f},
           Style(glass).outline(lineFor(glass), s.ink()));
    s.fill(RoundBox{body.centre(), {body.w * 0.5f, body.h * 0.5f}, body.w * 0.22f},
           Style(glass).outline(lineFor(glass), s.ink()));
    {
        // The clip is a little smaller than the glass, by one outline width on each side, which
        // keeps the liquid off the outline. The braces end the clip before the cap and the label
        // are painted; the cap lies outside it and would be lost.
        ClipScope clip(
            s.painter(),
            RoundBox{body.centre(), {body.w * 0.5f - s.ink(), body.h * 0.5f - s.ink()}, body.w * 0.2f});
        // The liquid is wider than the body and starts below its floor, at -0.12 of its height, so
        // the clip shapes its sides and bottom. Its own edge shows just at the top, the filling
        // level, at 0.3 + 0.42 = 0.72 of the body.
        s.fill(RoundBox{body.at(0.5f, 0.3f), {body.w * 0.6f, body.h * 0.42f}, 0.0f},
               Style(liquid).shaded(0.3f));
    }
    // Open shows the mouth as a flat ellipse at 0.82, exactly the neck's top edge. Shut puts a cap
    // from 0.8 to 1.0 there, overlapping the neck so that no gap shows.
    if (isOpen(s)) {
        s.fill(Ellipse{b.at(0.5f, 0.82f), b.w * 0.16f, b.h * 0.025f, 0.0f},
               Style(darker(glass, 0.2f)).outline(lineFor(glass), s.ink() * 0.7f));
    } else {
        const Rgb cap = darker(liquid, 0.35f);
        s.fill(RoundBox{b.at(0.5f, 0.9f), {b.w * 0.24f, b.h * 0.1f}, b.w * 0.06f},
               Style(cap).outline(lineFor(cap), s.ink()).shaded(0.4f));
    }
    kit::labelTag(s, body.part(0.12f, 0.42f, 0.88f, 0.78f), kCream, darker(liquid, 0.5f), lineFor(kCream));
    kit::shine(s, body.at(0.25f, 0.25f), body.w * 0.06f, body.h * 0.16f, 0.6f);
}

// A round jar of cream with its lid on and a label.
void paintJar(Sketch& s) {
    // A wide, low jar with its label to the lower left, where a brush lying in it from its upper
    // left across to its lower right leaves the label in view.
    const bool aside = s.word("tag", "middle") == "aside";
    // The word changes three things that belong together: the proportions, the place of the label
    // and the place of the shine, which moves to the right when the label takes the left.
    const Box b = s.box().fitted(aside ? 1.45f : 0.8f).inset(s.ink());
    const Rgb colour = s.colour(kPink);
    const Box body = b.part(0.04f, 0.0f, 0.96f, 0.7f);
    s.fill(RoundBox{body.centre(), {body.w * 0.5f, body.h * 0.5f}, body.w * 0.16f},
           Style(colour).outline(lineFor(colour), s.ink()).shaded(0.3f));
    // The lid is a little wider than the box, half width 0.52, and reaches down to 0.68, over the
    // body's top at 0.7. The ribs drawn next run from 0.71 to 0.89 and stay within it.
    s.fill(RoundBox{b.at(0.5f, 0.8f), {b.w * 0.52f, b.h * 0.12f}, b.h * 0.06f},
           Style(darker(colour, 0.25f)).outline(lineFor(colour), s.ink()).shaded(0.4f));
    for (float u : {0.2f, 0.35f, 0.5f, 0.65f, 0.8f})
        s.flat(Region::stroke({b.at(u, 0.71f), b.at(u, 0.89f)}, std::max(0.8f, s.ink() * 0.4f)),
               darker(colour, 0.45f), 0.6f);
    kit::labelTag(s, aside ? body.part(0.0f, 0.09f, 0.4f, 0.5f) : body.part(0.1f, 0.22f, 0.9f, 0.74f), kWhite,
                  darker(colour, 0.45f), lineFor(colour));
    kit::shine(s, body.at(aside ? 0.7f : 0.2f, 0.6f), body.w * 0.06f, body.h * 0.18f, 0.5f);
}

// A puffy cotton pad with a smear of what it has wiped off.
void paintCotton(Sketch& s) {
    const Box b = s.box().fitted(1.0f).inset(s.ink());
    const Vec c = b.centre();
    // The disc and its lobes are joined into one region before painting, so the outline follows
    // the scalloped edge instead of crossing the pad. Neighbouring lobes are about 0.17 of the
    // width apart and 0.2 across, so they overlap and leave no notch down to the disc.
    Region pad(Circle{c, b.w * 0.4f});
    for (int i = 0; i < 14; ++i)
        pad.add(
            Circle{c + Vec{b.w * 0.38f, 0.0f}.rotated(360.0f * static_cast<float>(i) / 14.0f), b.w * 0.1f});
    s.fill(pad, Style(kWhite).outline(kGrey, s.ink()));
    // The creases sit at 20, 80, 140 degrees and so on. Each is the lower part of a small circle,
    // since 200 to 340 degrees passes through 270, which is down when y runs up.
    for (int i = 0; i < 6; ++i) {
        const Vec at = c + Vec{b.w * 0.2f, 0.0f}.rotated(60.0f * static_cast<float>(i) + 20.0f);
        s.flat(Region::stroke(arc(at, b.w * 0.06f, 200.0f, 340.0f, 6), std::max(0.8f, s.ink() * 0.4f)),
               kSilver);
    }
    s.fill(Ellipse{c + Vec{b.w * 0.1f, -b.w * 0.08f}, b.w * 0.16f, b.w * 0.09f, 25.0f},
           Style(s.colour(kRose)).faded(0.55f).softened(b.w * 0.06f));
}

// A wide flat brush lying across its box, handle to the right: its bristles, dipped in colour,
// cover the middle of the box, where such a brush paints.
void lyingBrush(Sketch& s, Rgb tip) {
    const Box b = s.box().inset(s.ink());
    s.fill(Capsule{b.at(0.97f, 0.5f), b.at(0.66f, 0.5f), b.h * 0.13f, b.h * 0.18f},
           Style(kWood).outline(lineFor(kWood), s.ink()).shaded(0.3f));
    s.fill(RoundBox{b.at(0.64f, 0.5f), {b.w * 0.05f, b.h * 0.3f}, b.h * 0.05f}, metalStyle(s));
    // These corners must stay convex, as roundedPolygon requires. The region is kept in a variable
    // because it serves twice, as the bristles and as the clip for the paint on them.
    const Region head = roundedPolygon({b.at(0.6f, 0.2f), b.at(0.6f, 0.8f), b.at(0.2f, 0.96f),
                                        b.at(0.14f, 0.9f), b.at(0.14f, 0.1f), b.at(0.2f, 0.04f)},
                                       b.h * 0.08f);
    s.fill(head, Style(kIvory).outline(lineFor(kIvory), s.ink()));
    // This clip lasts until the function returns, so anything added after it shows just where it
    // overlaps the bristles. The paint overshoots them at the left, top and bottom; its one
    // visible edge is the dipping line at half the width.
    ClipScope clip(s.painter(), head);
    s.fill(RoundBox{b.at(0.3f, 0.5f), {b.w * 0.2f, b.h * 0.6f}, b.h * 0.1f},
           Style(tip).outline(darker(tip, 0.3f), s.ink() * 0.7f));
}

// A flat brush, its bristles dipped in colour at the upper left; in a wide box, lying across it.
void paintBrush(Sketch& s) {
    const Rgb tip = s.colour(kPink);
    // The test uses the box as given, before it is fitted to the upright brush's shape. A box of
    // 200 by 100 gets the lying brush, one of 150 by 100 the slanting one.
    if (s.box().w > s.box().h * 1.6f) {
        lyingBrush(s, tip);
        return;
    }
    const Box b = s.box().fitted(1.0f).inset(s.ink());
    s.fill(Capsule{b.at(0.97f, 0.1f), b.at(0.56f, 0.46f), b.w * 0.07f, b.w * 0.09f},
           Style(kWood).outline(lineFor(kWood), s.ink()).shaded(0.3f));
    s.fill(RoundBox{b.at(0.5f, 0.52f), {b.w * 0.13f, b.w * 0.11f}, b.w * 0.03f, -42.0f}, metalStyle(s));
    const std::vector<Vec> bristles{b.at(0.5f, 0.7f), b.at(0.33f, 0.38f), b.at(0.05f, 0.55f),
                                    b.at(0.03f, 0.72f), b.at(0.22f, 0.9f)};
    const Region head = roundedPolygon(bristles, b.w * 0.05f);
    s.fill(head, Style(kIvory).outline(lineFor(kIvory), s.ink()));
    // As in lyingBrush, the clip holds to the end of the function and trims the tilted ellipse to
    // the bristles, so the paint must stay the last thing drawn.
    ClipScope clip(s.painter(), head);
    s.fill(Ellipse{b.at(0.1f, 0.74f), b.w * 0.26f, b.w * 0.2f, -40.0f},
           Style(tip).outline(darker(tip, 0.3f), s.ink() * 0.7f));
}

// A towel: folded in a pile, or open as it is used (state=open).
void paintTowel(Sketch& s) {
    const Box b = s.box().fitted(1.2f).inset(s.ink());
    const Rgb colour = s.colour(kWhite);
    // White cloth gets a fixed grey outline, while other colours get one derived from themselves.
    // The style is shared by the open cloth and the folds.
    const Style style =
        Style(colour).outline(colour == kWhite ? kGrey : lineFor(colour), s.ink()).shaded(0.2f);
    if (isOpen(s)) {
        std::vector<Vec> cloth{b.at(0.1f, 0.92f), b.at(0.9f, 0.85f), b.at(0.96f, 0.1f), b.at(0.5f, 0.16f),
                               b.at(0.04f, 0.06f)};
        s.fill(roundedPolygon(cloth, b.w * 0.06f), style);
        for (float u : {0.3f, 0.55f, 0.75f})
            s.flat(Region::stroke(curve(b.at(u, 0.85f), b.at(u - 0.08f, 0.5f), b.at(u + 0.02f, 0.18f), 8),
                                  s.ink() * 0.6f),
                   kSilver);
        s.fill(RoundBox{b.at(0.5f, 0.25f), {b.w * 0.4f, b.h * 0.03f}, 0.0f, -3.0f},
               Style(s.colour(kPink)).faded(0.8f));
        return;
    }
    // The folds are stacked from the bottom up in steps of 0.28: 0.06 to 0.34, 0.34 to 0.62 and
    // 0.62 to 0.9. Each is drawn at 0.92 of its step's height, which leaves a narrow gap between
    // them.
    for (int i = 0; i < 3; ++i) {
        const Box fold = b.part(0.04f, 0.06f + 0.28f * static_cast<float>(i), 0.96f,
                                0.34f + 0.28f * static_cast<float>(i));
        s.fill(RoundBox{fold.centre(), {fold.w * 0.5f, fold.h * 0.46f}, fold.h * 0.4f}, style);
        s.fill(RoundBox{fold.at(0.5f, 0.35f), {fold.w * 0.44f, fold.h * 0.06f}, 0.0f},
               Style(kPink).faded(0.8f));
    }
}

// A face steamer: a round bowl on a stand, steam rising from its nozzle.
void paintSteamer(Sketch& s) {
    const Box b = s.box().fitted(0.8f).inset(s.ink());
    const Rgb colour = s.colour(kTeal);
    s.fill(RoundBox{b.at(0.5f, 0.06f), {b.w * 0.34f, b.h * 0.05f}, b.h * 0.03f},
           Style(kSteel).outline(lineFor(kSteel), s.ink()));
    s.fill(Capsule{b.at(0.5f, 0.08f), b.at(0.5f, 0.45f), b.w * 0.06f, b.w * 0.05f}, metalStyle(s));
    s.fill(Ellipse{b.at(0.5f, 0.52f), b.w * 0.4f, b.h * 0.16f, 0.0f},
           Style(colour).outline(lineFor(colour), s.ink()).shaded(0.3f));
    s.fill(Capsule{b.at(0.5f, 0.6f), b.at(0.32f, 0.76f), b.w * 0.09f, b.w * 0.07f},
           Style(kWhite).outline(kGrey, s.ink()));
    // The puffs drift up and to the left from the nozzle's end at (0.32, 0.76), growing as they
    // go: radii 0.08, 0.11 and 0.14 of the width. No outline is set, so they stay soft.
    for (int i = 0; i < 3; ++i)
        s.fill(Circle{b.at(0.28f - 0.06f * i, 0.82f + 0.06f * i), b.w * (0.08f + 0.03f * i)},
               Style(kWhite).faded(0.7f).softened(b.w * 0.05f));
}

// A round powder puff on its ribbon.
void paintPuff(Sketch& s) {
    const Box b = s.box().fitted(1.0f).inset(s.ink());
    const Rgb colour = s.colour(kPink);
    s.fill(Circle{b.at(0.5f, 0.45f), b.w * 0.4f},
           Style(lighter(colour, 0.4f)).outline(lineFor(colour), s.ink()).shaded(0.25f));
    s.fill(Capsule{b.at(0.25f, 0.82f), b.at(0.75f, 0.82f), b.w * 0.07f, b.w * 0.07f},
           Style(colour).outline(lineFor(colour), s.ink()));
    kit::shine(s, b.at(0.42f, 0.52f), b.w * 0.14f, b.w * 0.1f, 0.6f);
}

// A cucumber slice.
void paintCucumber(Sketch& s) {
    const Box b = s.box().fitted(1.0f).inset(s.ink());
    const Vec c = b.centre();
    s.fill(Circle{c, b.w * 0.48f}, Style(kDarkGreen).outline(lineFor(kDarkGreen), s.ink()));
    s.fill(Circle{c, b.w * 0.4f}, Style(lighter(kLeaf, 0.45f)));
    // The same angle places a seed and tilts it, so its long side points away from the centre.
    // Change both or the seeds stop radiating.
    for (int i = 0; i < 6; ++i)
        s.flat(Ellipse{c + Vec{b.w * 0.18f, 0.0f}.rotated(60.0f * i + 30.0f), b.w * 0.05f, b.w * 0.03f,
                       60.0f * i + 30.0f},
               kIvory);
}

// An under-eye pad: a soft crescent of gel.
void paintEyePad(Sketch& s) {
    const Box b = s.box().fitted(1.6f).inset(s.ink());
    const Rgb colour = s.colour(kLilac);
    // Cutting the second ellipse, whose lowest point is at 0.55, out of the first leaves a
    // crescent with its tips up. As the cut belongs to the region, the outline follows the inner
    // curve too.
    Region pad(Ellipse{b.at(0.5f, 0.45f), b.w * 0.48f, b.h * 0.42f, 0.0f});
    pad.cut(Ellipse{b.at(0.5f, 1.05f), b.w * 0.42f, b.h * 0.5f, 0.0f});
    s.fill(pad, Style(colour).outline(lineFor(colour), s.ink()).faded(0.9f));
    kit::shine(s, b.at(0.4f, 0.3f), b.w * 0.1f, b.h * 0.06f, 0.6f);
}

// A leaf with its stalk: what haldi paste is spread with.
void paintLeaf(Sketch& s) {
    const Box b = s.box().fitted(0.8f).inset(s.ink());
    const Rgb colour = s.colour(kLeaf);
    s.fill(Capsule{b.at(0.7f, 0.02f), b.at(0.6f, 0.3f), b.w * 0.03f, b.w * 0.02f}, Style(kDarkGreen));
    kit::leaf(s, b.at(0.62f, 0.25f), b.at(0.3f, 0.98f), b.w * 0.36f, colour);
}

// A soft sponge, for wiping paste off.
void paintSponge(Sketch& s) {
    const Box b = s.box().fitted(1.4f).inset(s.ink());
    const Rgb colour = s.colour(kYellow);
    s.fill(RoundBox{b.centre(), {b.w * 0.48f, b.h * 0.4f}, b.h * 0.25f},
           Style(colour).outline(lineFor(colour), s.ink()).shaded(0.3f));
    // The holes keep to the middle, and even the largest stays between 0.14 and 0.86 of the
    // height, inside the sponge's 0.1 to 0.9.
    kit::Scatter scatter(s.seed());
    for (int i = 0; i < 16; ++i)
        s.flat(Circle{b.at(scatter.between(0.12f, 0.88f), scatter.between(0.2f, 0.8f)),
                      b.h * scatter.between(0.03f, 0.06f)},
               darker(colour, 0.15f));
}

// A tin of wax with a spatula in it.
void paintWaxBox(Sketch& s) {
    const Box b = s.box().fitted(1.0f).inset(s.ink());
    const Rgb wax = s.colour(mix(kHaldi, kOrange, 0.3f));
    // The spatula is painted before the tin and the wax, so that the wax surface hides its lower
    // end and it seems to stand in the tin.
    s.fill(Capsule{b.at(0.55f, 0.55f), b.at(0.88f, 0.96f), b.w * 0.05f, b.w * 0.06f},
           Style(kTan).outline(lineFor(kTan), s.ink()));
    s.fill(RoundBox{b.at(0.5f, 0.32f), {b.w * 0.44f, b.h * 0.28f}, b.h * 0.08f}, metalStyle(s));
    s.fill(Ellipse{b.at(0.5f, 0.58f), b.w * 0.44f, b.h * 0.1f, 0.0f},
           Style(wax).outline(darker(wax, 0.3f), s.ink()));
    kit::shine(s, b.at(0.38f, 0.6f), b.w * 0.12f, b.h * 0.03f, 0.6f);
}

// A wax strip; its variant is how far it is peeled, 1 lying flat to 4 nearly off.
void paintStrip(Sketch& s) {
    const Box b = s.box().fitted(2.2f).inset(s.ink());
    const Rgb colour = s.colour(kWhite);
    // Variants 1 to 4 give a lift of 0, 1/3, 2/3 and 1. The clamp keeps other numbers usable: 0 is
    // drawn as 1, and 7 as 4.
    const float lift = std::clamp(static_cast<float>(s.variant() - 1) / 3.0f, 0.0f, 1.0f);
    // The part still stuck shrinks from the whole width to 0.3 of it: 1, 0.77, 0.53 and 0.3 for
    // variants 1 to 4.
    const float flat = 1.0f - 0.7f * lift;
    s.fill(RoundBox{b.at(flat * 0.5f, 0.3f), {b.w * flat * 0.5f, b.h * 0.22f}, b.h * 0.06f},
           Style(colour).outline(kGrey, s.ink()));
    if (lift > 0.0f) {
        const Vec hinge = b.at(flat, 0.3f);
        // The loose part is as long as what has come off, so the strip keeps its length. Its angle
        // grows with the lift, about 62, 98 and 135 degrees for variants 2 to 4; past 90 it leans
        // back over the stuck part.
        const Vec end = hinge + Vec{b.w * (1.0f - flat), 0.0f}.rotated(25.0f + 110.0f * lift);
        s.fill(Capsule{hinge, end, b.h * 0.22f, b.h * 0.2f},
               Style(lighter(kTan, 0.5f)).outline(kGrey, s.ink()));
    }
}

// A little fish facing right.
void paintFish(Sketch& s) {
    const Box b = s.box().fitted(1.6f).inset(s.ink());
    const Rgb colour = s.colour(kOrange);
    // The tail's tip at 0.3 lies inside the body, which begins at 0.24, so painting the body next
    // hides the joint.
    s.fill(Polygon{{b.at(0.3f, 0.5f), b.at(0.02f, 0.9f), b.at(0.1f, 0.5f), b.at(0.02f, 0.1f)}},
           Style(darker(colour, 0.1f)).outline(lineFor(colour), s.ink()));
    s.fill(Ellipse{b.at(0.6f, 0.5f), b.w * 0.36f, b.h * 0.36f, 0.0f},
           Style(colour).outline(lineFor(colour), s.ink()).shaded(0.3f));
    s.fill(Polygon{{b.at(0.5f, 0.82f), b.at(0.7f, 0.82f), b.at(0.45f, 1.0f)}},
           Style(darker(colour, 0.1f)).outline(lineFor(colour), s.ink()));
    s.fill(Circle{b.at(0.8f, 0.58f), b.h * 0.09f}, Style(kWhite).outline(kInk, s.ink() * 0.6f));
    s.flat(Circle{b.at(0.82f, 0.58f), b.h * 0.045f}, kBlack);
    s.flat(Region::stroke(arc(b.at(0.55f, 0.5f), b.h * 0.2f, -60.0f, 60.0f, 8), s.ink() * 0.6f),
           darker(colour, 0.3f));
}

// A wide basin to soak feet in.
// A wide basin seen from above, as feet soak in it: a broad rim round the whole box, its square
// inside deeper in colour, so that water filling its own box lies wholly in it.
void tubFromAbove(Sketch& s, Rgb colour) {
    const Box b = s.box().inset(s.ink());
    // Rim and corner are taken from the shorter side, so the rim is equally wide all round in an
    // oblong box: 200 by 100 gives a rim of 4.5 and a corner of 12.
    const float rim = std::min(b.w, b.h) * 0.045f;
    const float corner = std::min(b.w, b.h) * 0.12f;
    s.fill(RoundBox{b.centre(), {b.w * 0.5f, b.h * 0.5f}, corner},
           Style(colour).outline(lineFor(colour), s.ink()).shaded(0.3f));
    // Taking the rim off the corner radius as well keeps the inner and outer corners concentric,
    // so the rim doesn't thicken there. It stays positive because 0.12 is more than 0.045.
    s.fill(RoundBox{b.centre(), {b.w * 0.5f - rim, b.h * 0.5f - rim}, corner - rim},
           Style(darker(colour, 0.25f)).outline(lineFor(colour), s.ink()));
    // A gleam along the middle of the upper rim, half as thick as the rim. It starts where the
    // rounded corner ends.
    s.flat(Region::stroke(
               {b.at(0.0f, 1.0f) + Vec{corner, -rim * 0.5f}, b.at(0.35f, 1.0f) - Vec{0.0f, rim * 0.5f}},
               rim * 0.25f),
           kWhite, 0.6f);
}

// A wide basin to soak feet in; view=top, seen from above.
void paintTub(Sketch& s) {
    const Rgb colour = s.colour(kTeal);
    if (s.word("view", "front") == "top") {
        tubFromAbove(s, colour);
        return;
    }
    const Box b = s.box().fitted(1.8f).inset(s.ink());
    // This is the dark inside. The front wall painted over it covers its lower part and leaves the
    // far side in view.
    s.fill(Ellipse{b.at(0.5f, 0.78f), b.w * 0.49f, b.h * 0.2f, 0.0f},
           Style(darker(colour, 0.3f)).outline(lineFor(colour), s.ink()));
    // A quadratic curve passes halfway to its control point, so -0.35 brings the bottom to about
    // 0.22 of the height, not below the box.
    std::vector<Vec> front = curve(b.at(0.01f, 0.78f), b.at(0.5f, -0.35f), b.at(0.99f, 0.78f), 20);
    // The lip runs from right to left, opposite to the front curve, so that joining the two lists
    // goes once round the wall. In the same direction the outline would cross itself.
    const std::vector<Vec> lip = curve(b.at(0.96f, 0.74f), b.at(0.5f, 0.5f), b.at(0.04f, 0.74f), 16);
    front.insert(front.end(), lip.begin(), lip.end());
    s.fill(Polygon{front}, Style(colour).outline(lineFor(colour), s.ink()).shaded(0.3f));
    for (float u : {0.25f, 0.5f, 0.75f}) s.flat(Circle{b.at(u, 0.3f), b.h * 0.05f}, lighter(colour, 0.45f));
}

// Clear water seen from above, with ripples, filling its box but for rounded corners: it lies
// over what is in it, and what swims in it stays within the box.
void paintWater(Sketch& s) {
    const Box b = s.box().inset(s.ink());
    const Rgb colour = s.colour(kWater);
    // At an opacity of 0.55 whatever was painted earlier shines through, so water has to be drawn
    // after the things lying in it.
    s.fill(RoundBox{b.centre(), {b.w * 0.5f, b.h * 0.5f}, std::min(b.w, b.h) * 0.08f},
           Style(colour).outline(darker(colour, 0.2f), s.ink()).faded(0.55f));
    for (int i = 0; i < 4; ++i)
        s.flat(Region::stroke(
                   arc(b.at(0.3f + 0.15f * i, 0.4f + 0.08f * (i % 2)), b.w * 0.06f, 200.0f, 340.0f, 8),
                   s.ink() * 0.6f),
               kWhite, 0.7f);
}

// A lipstick with its cap off.
void paintLipstick(Sketch& s) {
    const Box b = s.box().fitted(0.45f).inset(s.ink());
    const Rgb colour = s.colour(kLips);
    // The three parts overlap by a little, 0.01 and 0.02 of the height, each painted over the one
    // below it, so no gap opens at the joints.
    s.fill(RoundBox{b.at(0.5f, 0.25f), {b.w * 0.45f, b.h * 0.24f}, b.w * 0.1f}, metalStyle(s, kGold));
    s.fill(RoundBox{b.at(0.5f, 0.56f), {b.w * 0.36f, b.h * 0.08f}, b.w * 0.05f}, metalStyle(s));
    s.fill(Polygon{{b.at(0.18f, 0.62f), b.at(0.82f, 0.62f), b.at(0.82f, 0.86f), b.at(0.18f, 0.98f)}},
           Style(colour).outline(darker(colour, 0.35f), s.ink()));
}

// A camera with its lens and flash.
void paintCamera(Sketch& s) {
    const Box b = s.box().fitted(1.4f).inset(s.ink());
    const Rgb colour = s.colour(kCharcoal);
    // Painted before the body, whose top edge at 0.83 covers its lower half and makes it seem to
    // stick out from behind.
    s.fill(RoundBox{b.at(0.3f, 0.86f), {b.w * 0.12f, b.h * 0.08f}, b.h * 0.03f},
           Style(kSilver).outline(kGrey, s.ink()));
    s.fill(RoundBox{b.at(0.5f, 0.45f), {b.w * 0.48f, b.h * 0.38f}, b.h * 0.1f},
           Style(colour).outline(kBlack, s.ink()).shaded(0.3f));
    s.fill(Circle{b.at(0.5f, 0.45f), b.h * 0.3f}, metalStyle(s));
    s.fill(Circle{b.at(0.5f, 0.45f), b.h * 0.2f}, Style(kNavy).outline(kBlack, s.ink()));
    kit::shine(s, b.at(0.47f, 0.5f), b.h * 0.08f, b.h * 0.06f, 0.8f);
    s.fill(RoundBox{b.at(0.82f, 0.72f), {b.w * 0.07f, b.h * 0.05f}, b.h * 0.02f},
           Style(kYellow).outline(kDarkGold, s.ink() * 0.6f));
}

constexpr KeySpec kStateKeys[] = {{"state", ValueType::Word, kStates}};
// paintJar tests for aside and treats anything else as the middle, its fallback. The views below
// work the same way with top.
constexpr std::string_view kTags[] = {"middle", "aside"};
constexpr KeySpec kTagKeys[] = {{"tag", ValueType::Word, kTags}};
constexpr std::string_view kViews[] = {"front", "top"};
constexpr KeySpec kViewKeys[] = {{"view", ValueType::Word, kViews}};

// One row for each shape: its name, the keys it reads and its painter. A painter that asks for a
// word has its key listed here, as cutter, bottle and towel do for state; a new painter is reached
// just through a row of its own.
constexpr ShapeInfo kShapes[] = {
    {"shower", {}, {}, paintShower},
    {"dryer", {}, {}, paintDryer},
    {"cutter", kStateKeys, {}, paintCutter},
    {"nailfile", {}, {}, paintNailFile},
    {"bottle", kStateKeys, {}, paintBottle},
    {"jar", kTagKeys, {}, paintJar},
    {"cotton", {}, {}, paintCotton},
    {"brush", {}, {}, paintBrush},
    {"towel", kStateKeys, {}, paintTowel},
    {"steamer", {}, {}, paintSteamer},
    {"puff", {}, {}, paintPuff},
    {"cucumber", {}, {}, paintCucumber},
    {"eyepad", {}, {}, paintEyePad},
    {"leaf", {}, {}, paintLeaf},
    {"sponge", {}, {}, paintSponge},
    {"waxbox", {}, {}, paintWaxBox},
    {"strip", {}, {}, paintStrip},
    {"fish", {}, {}, paintFish},
    {"tub", kViewKeys, {}, paintTub},
    {"water", {}, {}, paintWater},
    {"lipstick", {}, {}, paintLipstick},
    {"camera", {}, {}, paintCamera},
};

}  // namespace

// The span looks into a constant table that lives as long as the program, so callers may keep it.
std::span<const ShapeInfo> toolShapes() {
    return kShapes;
}

}  // namespace artgen
