/*
 * Draws a face and what is painted or worn on it, with one painter function for each named shape.
 * faceShapes() hands out the table that ties a shape's name to its keys, its bodies and its
 * painter. Most painters take positions from the sketch's FaceGeometry and scale them by its eye
 * radius or half-extents, so separate pictures made from the same geometry line up when stacked.
 * Eye whites and eyeballs belong under the face, whose eyes are holes by default, and eyelids over
 * it. Y grows upwards, and side 0 is treated as the side of smaller x.
 */
#include "tools/artgen/DrawKit.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/ShapeFamilies.h"

namespace artgen {

namespace {

using namespace palette;

constexpr BodyKind kOnFace[] = {BodyKind::Face, BodyKind::Figure};
// paintFace tests for these words one by one. A word added here without a branch there would give
// a face with neither holes nor drawn eyes.
constexpr std::string_view kEyeStates[] = {"holes", "open", "closed"};
constexpr std::string_view kMouths[] = {"smile", "none"};
// In paintBust, robe and towel are white and the others take the variant's fabric; choli and kurta
// also get gold trim. A new word would fall through to fabric, the deep neckline and no trim.
constexpr std::string_view kWear[] = {"robe", "choli", "kurta", "towel"};

constexpr std::array kEyeColours{Rgb{92, 58, 38},    Rgb{60, 120, 200}, Rgb{60, 150, 90},  Rgb{150, 110, 50},
                                 Rgb{110, 120, 130}, Rgb{40, 30, 30},   Rgb{130, 80, 160}, Rgb{30, 140, 150},
                                 Rgb{170, 90, 50},   Rgb{70, 90, 160}};
constexpr std::array kLipColours{Rgb{214, 58, 90}, Rgb{230, 90, 110},  Rgb{200, 40, 50}, Rgb{240, 120, 100},
                                 Rgb{160, 40, 90}, Rgb{250, 140, 160}, Rgb{180, 60, 60}, Rgb{220, 80, 140},
                                 Rgb{140, 30, 50}, Rgb{255, 110, 90}};

// Variants count from 1 and wrap round the list. With ten colours, variant 1 gives entry 0,
// variant 10 entry 9 and variant 11 entry 0 again; zero and negative variants are raised to 1
// first, so the index can't go below 0.
template <std::size_t N>
Rgb pick(const std::array<Rgb, N>& list, int variant) {
    return list[static_cast<std::size_t>((std::max(variant, 1) - 1) % static_cast<int>(N))];
}

// The one definition of the eye hole. The face cuts it out, open eyes clip their irises to it and
// eye shadow leaves it free, so a change here moves them together. The whites, closed lids and the
// white of open eyes repeat its factors as numbers and must be changed by hand.
Region eyeOpening(const FaceGeometry& face, int side) {
    const float r = face.eyeRadius();
    return Ellipse{face.eyes[static_cast<std::size_t>(side)], r * 1.1f, r * 0.78f, 0.0f};
}

// The outline of a face and what lies on it: the picture's own, but finer on a small face, as
// the tiles of the makeup panels show one.
float lineOf(const Sketch& s, const FaceGeometry& face) {
    // With a half-width of 40 and an ink of 3 the line is 2 wide; with a half-width of 100 the 5
    // it would get is held to the ink's 3.
    return std::min(s.ink(), std::max(1.0f, face.half.x * 0.05f));
}

// For inner details: 70% of the face's line but at least 1, so that it doesn't vanish on a small
// tile. It asks the sketch for its face even when the shape is drawn without a body.
float thin(const Sketch& s) {
    return std::max(1.0f, lineOf(s, s.face()) * 0.7f);
}

void brows(Sketch& s, const FaceGeometry& face) {
    const float r = face.eyeRadius();
    for (int side = 0; side < 2; ++side) {
        // The sign points away from the nose, so -sgn is the inner end of a brow and +sgn the
        // outer; one set of offsets then serves both eyes in mirror image.
        const float sgn = side == 0 ? -1.0f : 1.0f;
        const Vec eye = face.eyes[static_cast<std::size_t>(side)];
        const Vec inner = eye + Vec{-sgn * r * 0.9f, r * 1.35f};
        const Vec outer = eye + Vec{sgn * r * 1.1f, r * 1.25f};
        s.flat(Region::stroke(curve(inner, eye + Vec{sgn * r * 0.2f, r * 1.7f}, outer, 10),
                              r * (face.who == Who::Groom ? 0.16f : 0.11f)),
               darker(face.hair, 0.1f));
    }
}

// The corners lie 0.2 w above the mouth's point and the middle control point 0.45 w below it,
// which turns the corners up.
void smile(Sketch& s, const FaceGeometry& face) {
    const float w = face.half.x * 0.22f;
    s.flat(Region::stroke(curve(face.mouth + Vec{-w, w * 0.2f}, face.mouth - Vec{0.0f, w * 0.45f},
                                face.mouth + Vec{w, w * 0.2f}, 12),
                          std::max(1.0f, face.half.x * 0.025f)),
           darker(face.skin, 0.5f));
}

// Declared ahead because paintFace calls them, while their bodies build on irises and lashes
// further down.
void openEyes(Sketch& s, const FaceGeometry& face, int variant);
void closedLids(Sketch& s, const FaceGeometry& face);

// The face with its ears and neck, nose and brows. Its eyes are clear holes for the layers of
// eyes under it, unless eyes=open or eyes=closed draws them in.
void paintFace(Sketch& s) {
    const FaceGeometry face = s.face();
    const float r = face.eyeRadius();
    Region skin = face.oval();
    for (int side = 0; side < 2; ++side)
        skin.add(
            Ellipse{face.ear(side), face.half.x * 0.15f, face.half.y * 0.2f, side == 0 ? 10.0f : -10.0f});
    // The neck starts 0.3 of the half-height above the chin, inside the oval, so that the two join
    // without a gap. paintBust draws the same capsule and has to keep the same numbers.
    skin.add(Capsule{face.chin() + Vec{0.0f, face.half.y * 0.3f}, face.neckBottom(), face.neckHalf(),
                     face.neckHalf() * 1.1f});
    const std::string_view eyes = s.word("eyes", "holes");
    // The holes are cut after ears and neck have joined the region, and before the fill, so the
    // outline also runs round each hole.
    if (eyes == "holes") {
        skin.cut(eyeOpening(face, 0));
        skin.cut(eyeOpening(face, 1));
    }
    s.fill(skin, Style(face.skin).outline(lineFor(face.skin), lineOf(s, face) * 1.1f));
    // Each arc covers 180 degrees, and the two start 180 degrees apart, so the ears get opposite
    // halves of a circle as their inner fold.
    for (int side = 0; side < 2; ++side)
        s.flat(Region::stroke(arc(face.ear(side), face.half.x * 0.07f, side == 0 ? 60.0f : -120.0f,
                                  side == 0 ? 240.0f : 60.0f, 8),
                              thin(s) * 0.7f),
               mix(face.skin, lineFor(face.skin), 0.5f));
    const Vec nose = face.nose();
    s.flat(Region::stroke(curve(nose + Vec{-r * 0.25f, r * 0.05f}, nose - Vec{0.0f, r * 0.25f},
                                nose + Vec{r * 0.25f, r * 0.05f}, 8),
                          thin(s) * 0.8f),
           mix(face.skin, lineFor(face.skin), 0.6f));
    brows(s, face);
    // Eyes drawn in come after the skin, since in these states nothing was cut and the skin would
    // cover them.
    if (eyes == "open") openEyes(s, face, s.variant());
    if (eyes == "closed") closedLids(s, face);
    // With mouth=none the skin stays bare there, which leaves room for a separate picture of lips.
    if (s.word("mouth", "smile") == "smile") smile(s, face);
}

// Slightly larger than the hole, 1.18 by 0.86 eye radii against 1.1 by 0.78, so that the white and
// its outline reach under the edge of the face and no gap shows.
void paintEyeWhites(Sketch& s) {
    const FaceGeometry face = s.face();
    const float r = face.eyeRadius();
    for (const Vec eye : face.eyes)
        s.fill(Ellipse{eye, r * 1.18f, r * 0.86f, 0.0f}, Style(kWhite).outline(kSilver, thin(s)));
}

// Draws both eyes at once, from the iris up through the pupil to the glints. The glints are not
// mirrored, so both eyes seem lit from the same side.
void irises(Sketch& s, const FaceGeometry& face, int variant) {
    const float r = face.eyeRadius();
    const Rgb colour = s.colour(pick(kEyeColours, variant));
    for (const Vec eye : face.eyes) {
        s.fill(Circle{eye - Vec{0.0f, r * 0.05f}, r * 0.62f},
               Style(colour).outline(darker(colour, 0.5f), thin(s)).shaded(0.3f));
        s.flat(Circle{eye - Vec{0.0f, r * 0.05f}, r * 0.3f}, kBlack);
        s.flat(Circle{eye + Vec{r * 0.22f, r * 0.2f}, r * 0.16f}, kWhite);
        s.flat(Circle{eye + Vec{-r * 0.2f, -r * 0.25f}, r * 0.07f}, kWhite, 0.8f);
    }
}

void paintEyeballs(Sketch& s) {
    irises(s, s.face(), s.variant());
}

// Draws the lid line, and three lashes at its outer end unless the face is the groom's. For open
// eyes the line arches above the eye; for closed ones both ends sit at eye height and the middle
// sags 0.45 r below.
void lashes(Sketch& s, const FaceGeometry& face, bool open) {
    const float r = face.eyeRadius();
    for (int side = 0; side < 2; ++side) {
        const float sgn = side == 0 ? -1.0f : 1.0f;
        const Vec eye = face.eyes[static_cast<std::size_t>(side)];
        const float lift = open ? r * 0.78f : 0.0f;
        const Vec inner = eye + Vec{-sgn * r * 1.1f, open ? r * 0.1f : 0.0f};
        const Vec outer = eye + Vec{sgn * r * 1.12f, open ? r * 0.18f : 0.0f};
        const Vec middle = eye + Vec{0.0f, open ? lift * 1.35f : -r * 0.45f};
        s.flat(Region::stroke(curve(inner, middle, outer, 12), r * 0.12f), kInk);
        if (face.who == Who::Groom) continue;
        for (int k = 0; k < 3; ++k) {
            // Finds the point at t = 0.75, 0.875 and 1 on the quadratic curve with control point
            // middle, by lerping twice and then between the results. The last lash therefore grows
            // from the outer corner itself.
            const Vec root = lerp(lerp(inner, middle, 0.75f + 0.125f * k),
                                  lerp(middle, outer, 0.75f + 0.125f * k), 0.75f + 0.125f * k);
            // Open lashes point up and outwards, closed ones down and outwards; both directions
            // are about one unit long, so the lashes keep the same length.
            const Vec dir = open ? Vec{sgn * 0.7f, 0.7f} : Vec{sgn * 0.6f, -0.8f};
            s.flat(Region::stroke({root, root + dir * (r * 0.35f)}, r * 0.06f), kInk);
        }
    }
}

void openEyes(Sketch& s, const FaceGeometry& face, int variant) {
    const float r = face.eyeRadius();
    for (const Vec eye : face.eyes)
        s.fill(Ellipse{eye, r * 1.1f, r * 0.78f, 0.0f}, Style(kWhite).outline(lineFor(face.skin), thin(s)));
    for (int side = 0; side < 2; ++side) {
        // irises paints both eyes on each pass, and the clip lets just this side's eye through.
        // The clip ends with the loop body, so the lashes drawn afterwards can reach past the
        // opening.
        ClipScope clip(s.painter(), eyeOpening(face, side));
        irises(s, face, variant);
    }
    lashes(s, face, true);
}

// The lines of open eyes: upper lids and lashes, laid over the edges of the eye holes.
void paintEyelids(Sketch& s) {
    lashes(s, s.face(), true);
}

// The skin-coloured lids, 1.2 by 0.88 eye radii, are larger than both the hole and the eye whites,
// so they hide an open eye lying beneath them. The lash line goes on last.
void closedLids(Sketch& s, const FaceGeometry& face) {
    const float r = face.eyeRadius();
    for (const Vec eye : face.eyes)
        s.fill(Ellipse{eye, r * 1.2f, r * 0.88f, 0.0f},
               Style(face.skin).outline(lineFor(face.skin), thin(s) * 0.6f));
    lashes(s, face, false);
}

// Closed eyelids over the eye holes, lashes down.
void paintClosedEyes(Sketch& s) {
    closedLids(s, s.face());
}

void paintEyeliner(Sketch& s) {
    const FaceGeometry face = s.face();
    const float r = face.eyeRadius();
    for (int side = 0; side < 2; ++side) {
        const float sgn = side == 0 ? -1.0f : 1.0f;
        const Vec eye = face.eyes[static_cast<std::size_t>(side)];
        s.flat(Region::stroke(curve(eye + Vec{-sgn * r * 1.05f, r * 0.15f}, eye + Vec{0.0f, r * 1.1f},
                                    eye + Vec{sgn * r * 1.15f, r * 0.3f}, 12),
                              r * 0.1f),
               kBlack);
        // The wing at the outer corner: two of its points lie on either side of the end of the
        // line above, so the triangle grows out of the stroke, and the third is the tip, 1.5 r
        // out.
        s.fill(Polygon{{eye + Vec{sgn * r * 1.0f, r * 0.38f}, eye + Vec{sgn * r * 1.5f, r * 0.6f},
                        eye + Vec{sgn * r * 1.12f, r * 0.2f}}},
               Style(kBlack));
    }
}

void paintEyeShadow(Sketch& s) {
    const FaceGeometry face = s.face();
    const float r = face.eyeRadius();
    // Unqualified gem() gives a colour for the variant; kit::gem is the one that draws a stone.
    const Rgb colour = s.colour(gem(s.variant()));
    for (int side = 0; side < 2; ++side) {
        // The ellipse sits 0.6 r above the eye, reaching from 0.1 r below its centre to 1.3 r
        // above, and the opening is cut out so that the tint forms a band over the lid.
        Region lid(Ellipse{face.eyes[static_cast<std::size_t>(side)] + Vec{0.0f, r * 0.6f}, r * 1.35f,
                           r * 0.7f, 0.0f});
        lid.cut(eyeOpening(face, side));
        s.fill(lid, Style(colour).faded(0.7f).softened(r * 0.35f));
    }
}

// Half the width of the lips, as the face has them or smaller, so that they fit their picture
// wherever the mouth stands in it: they reach about half their half-width above the mouth and
// below it.
float lipHalfWidth(const Sketch& s, const FaceGeometry& face) {
    const Box b = s.box().inset(s.ink());
    const Vec m = face.mouth;
    // Each distance from the mouth to an edge is turned into the half-width it allows: doubled
    // above and nearly doubled below, where the lips take about half of it, and plain at the
    // sides. With 10 free above, 20 below and 30 at each side, the room is min(20, 38, 30, 30) =
    // 20.
    const float room = std::min({(b.y + b.h - m.y) * 2.0f, (m.y - b.y) * 1.9f, m.x - b.x, b.x + b.w - m.x});
    // A mouth outside the inset box gives negative room, which the floor of 1 turns into tiny lips
    // instead of an inside-out shape.
    return std::max(1.0f, std::min(face.half.x * 0.34f, room));
}

void paintLips(Sketch& s) {
    const FaceGeometry face = s.face();
    const Rgb colour = s.colour(pick(kLipColours, s.variant()));
    const float w = lipHalfWidth(s, face);
    const Vec m = face.mouth;
    std::vector<Vec> upper =
        curve(m + Vec{-w, 0.0f}, m + Vec{-w * 0.5f, w * 0.75f}, m + Vec{0.0f, w * 0.28f}, 8);
    const std::vector<Vec> upperRight =
        curve(m + Vec{0.0f, w * 0.28f}, m + Vec{w * 0.5f, w * 0.75f}, m + Vec{w, 0.0f}, 8);
    // The outline runs from the left corner over the dip in the middle to the right corner and
    // back along the lower lip. Each piece starts where the last one ended, so its first point is
    // skipped; the lower lip also drops its last point, which is the starting corner.
    upper.insert(upper.end(), upperRight.begin() + 1, upperRight.end());
    const std::vector<Vec> lower = curve(m + Vec{w, 0.0f}, m - Vec{0.0f, w * 0.95f}, m + Vec{-w, 0.0f}, 12);
    upper.insert(upper.end(), lower.begin() + 1, lower.end() - 1);
    s.fill(Polygon{upper}, Style(colour).outline(darker(colour, 0.35f), thin(s)).shaded(0.25f));
    s.flat(
        Region::stroke(curve(m + Vec{-w * 0.9f, 0.0f}, m - Vec{0.0f, w * 0.12f}, m + Vec{w * 0.9f, 0.0f}, 10),
                       thin(s) * 0.8f),
        darker(colour, 0.4f));
    s.flat(Ellipse{m + Vec{w * 0.25f, -w * 0.3f}, w * 0.2f, w * 0.07f, 0.0f}, kWhite, 0.55f);
}

// Both radii come from the half-width, so the patch keeps its proportions on a longer or shorter
// face.
void paintBlush(Sketch& s) {
    const FaceGeometry face = s.face();
    const Rgb colour = s.colour(mix(kBlush, gem(s.variant()), 0.25f));
    for (int side = 0; side < 2; ++side)
        s.fill(Ellipse{face.cheek(side), face.half.x * 0.22f, face.half.x * 0.14f, 0.0f},
               Style(colour).faded(0.65f).softened(face.half.x * 0.12f));
}

// Hair in the variant's style, clear over the face below the hairline.
void paintHair(Sketch& s) {
    const FaceGeometry face = s.face();
    const Rgb colour = s.colour(face.hair);
    const Vec c = face.centre;
    const Vec h = face.half;
    // The variant modulo 3 picks the style for anyone but the groom, who has short hair whatever
    // the variant: 1 is a bun with hair behind the shoulders, 2 a lock on each side, 0 a single
    // tapering lock on the side of larger x.
    const int v = s.variant();
    // The crown and the bun come down when the picture ends lower, so that the hair keeps its
    // round top inside it.
    const float top = s.box().y + s.box().h - s.ink();
    // Shortens an ellipse's upward reach so that it ends at top. With top at 80, a centre at 60
    // and a reach of 30, it gives 20; a centre above top gives 1, so the radius stays positive.
    const auto within = [top](float centre, float reach) {
        return std::max(std::min(reach, top - centre), 1.0f);
    };
    const float bunRadius = h.x * 0.48f;
    // The bun keeps its size and moves down instead, until its upper edge touches top.
    const Vec bun{c.x, std::min(c.y + h.y * 1.12f, top - bunRadius)};
    Region hair;
    if (face.who == Who::Groom) {
        hair.add(
            Ellipse{c + Vec{0.0f, h.y * 0.42f}, h.x * 1.05f, within(c.y + h.y * 0.42f, h.y * 0.72f), 0.0f});
    } else {
        hair.add(Ellipse{c + Vec{0.0f, h.y * 0.3f}, h.x * 1.14f, within(c.y + h.y * 0.3f, h.y * 0.9f), 0.0f});
        if (v % 3 == 1) {
            // The bun, and the rest of her hair falling behind her shoulders on either side.
            hair.add(Circle{bun, bunRadius});
            for (float side : {-1.0f, 1.0f})
                hair.add(Capsule{c + Vec{side * h.x * 0.95f, h.y * 0.05f},
                                 c + Vec{side * h.x * 1.08f, -h.y * 1.4f}, h.x * 0.3f, h.x * 0.24f});
        }
        if (v % 3 == 2) {
            hair.add(Capsule{c + Vec{-h.x * 0.9f, h.y * 0.1f}, c + Vec{-h.x * 1.0f, -h.y * 1.25f},
                             h.x * 0.32f, h.x * 0.2f});
            hair.add(Capsule{c + Vec{h.x * 0.9f, h.y * 0.1f}, c + Vec{h.x * 1.0f, -h.y * 1.25f}, h.x * 0.32f,
                             h.x * 0.2f});
        }
        if (v % 3 == 0)
            hair.add(Capsule{c + Vec{h.x * 0.7f, 0.0f}, c + Vec{h.x * 1.1f, -h.y * 1.5f}, h.x * 0.3f,
                             h.x * 0.12f});
    }
    // Frees the face. The upper edge of this ellipse, 0.81 of the half-height above the centre,
    // becomes the hairline that the locks below then overlap.
    hair.cut(Ellipse{c - Vec{0.0f, h.y * 0.12f}, h.x * 0.95f, h.y * 0.93f, 0.0f});
    // A parting: two locks meeting at the top of the forehead.
    Region locks(Ellipse{c + Vec{-h.x * 0.45f, h.y * 0.8f}, h.x * 0.55f, h.y * 0.2f, 16.0f});
    locks.add(Ellipse{c + Vec{h.x * 0.45f, h.y * 0.8f}, h.x * 0.55f, h.y * 0.2f, -16.0f});
    // The locks join after the face has been cut out. Added to the hair earlier, they would lose
    // the part that falls over the forehead.
    locks.add(hair);
    hair = locks;
    s.fill(hair, Style(colour).outline(darker(colour, 0.4f), lineOf(s, face) * 1.1f));
    s.flat(Region::stroke(curve(c + Vec{-h.x * 0.5f, h.y * 1.05f}, c + Vec{-h.x * 0.2f, h.y * 1.15f},
                                c + Vec{0.0f, h.y * 0.95f}, 8),
                          thin(s) * 0.8f),
           lighter(colour, 0.25f), 0.8f);
    // Five flowers in an arch over the bun, the middle one highest, with a cap that keeps them on
    // it. For half-extents of 100 by 120 the bun's radius is 48 and the cap 38.4: the outer
    // flowers sit 31.2 up, and the middle one would sit at 45.6 but is held to 38.4.
    if (face.who == Who::Bride && v % 3 == 1) {
        for (int i = 0; i < 5; ++i)
            kit::flower(s,
                        bun + Vec{h.x * (-0.4f + 0.2f * static_cast<float>(i)),
                                  std::min(h.y * (0.38f - 0.06f * std::abs(i - 2.0f)), bunRadius * 0.8f)},
                        h.x * 0.1f, kWhite, 5);
    }
}

void paintBindi(Sketch& s) {
    const FaceGeometry face = s.face();
    const Rgb colour = s.colour(gem(s.variant()));
    // Without a face, a bindi large enough to choose.
    const float r = s.onBody() ? face.eyeRadius() * 0.26f : s.box().side() * 0.2f;
    const Vec at = s.onBody() ? face.brow() + Vec{0.0f, face.half.y * 0.04f} : s.box().centre();
    // Shape and side dots follow separate remainders, so the looks repeat after six variants: 2 is
    // a drop with dots, 3 a plain circle, 4 a circle with dots and 5 a plain drop.
    if (s.variant() % 3 == 2) {
        s.fill(Polygon{{at + Vec{0.0f, r * 1.8f}, at + Vec{r, 0.0f}, at + Vec{0.0f, -r * 0.8f},
                        at + Vec{-r, 0.0f}}},
               Style(colour).outline(darker(colour, 0.4f), thin(s)));
    } else {
        s.fill(Circle{at, r}, Style(colour).outline(darker(colour, 0.4f), thin(s)));
    }
    if (s.variant() % 2 == 0)
        for (float dx : {-1.8f, 1.8f})
            s.fill(Circle{at + Vec{dx * r, r * 0.9f}, r * 0.3f},
                   Style(kWhite).outline(kSilver, thin(s) * 0.5f));
}

Style goldStyle(const Sketch& s, Rgb colour = kGold) {
    return Style(colour).outline(darker(colour, 0.45f), thin(s)).shaded(0.4f);
}

// A maang tikka: a chain down the parting to a jewel on the forehead.
void paintTikka(Sketch& s) {
    const FaceGeometry face = s.face();
    const float r = face.eyeRadius();
    const Vec top = face.parting() + Vec{0.0f, face.half.y * 0.25f};
    const Vec jewel = face.parting() - Vec{0.0f, face.half.y * 0.18f};
    // Painted from back to front: the chain ends at the jewel's centre, where the flower and then
    // the stone cover its end.
    kit::beads(s, {top, jewel}, r * 0.08f, kGold, 0.2f);
    kit::flower(s, jewel, r * 0.6f, kGold, 8);
    kit::gem(s, jewel, r * 0.3f, s.colour(gem(s.variant())));
    s.fill(Capsule{jewel - Vec{0.0f, r * 0.55f}, jewel - Vec{0.0f, r * 1.0f}, r * 0.1f, r * 0.22f},
           goldStyle(s));
}

// Hangs down from top: a stud, a short stem, a bell with its rim, and three pearls. It reaches
// 0.22 of size above top and about 1.01 below, which paintEarrings has to allow for. The stem runs
// to 0.35 and the bell begins at 0.32, so they overlap.
void jhumka(Sketch& s, Vec top, float size, Rgb stone) {
    s.fill(Circle{top, size * 0.22f}, goldStyle(s));
    kit::gem(s, top, size * 0.12f, stone);
    s.fill(Capsule{top, top - Vec{0.0f, size * 0.35f}, size * 0.04f, size * 0.04f}, goldStyle(s));
    s.fill(Polygon{{top - Vec{0.0f, size * 0.32f}, top + Vec{size * 0.36f, -size * 0.82f},
                    top + Vec{-size * 0.36f, -size * 0.82f}}},
           goldStyle(s));
    s.fill(Ellipse{top - Vec{0.0f, size * 0.82f}, size * 0.36f, size * 0.1f, 0.0f}, goldStyle(s));
    for (float u : {-0.28f, 0.0f, 0.28f})
        s.fill(Circle{top + Vec{size * u, -size * 0.95f}, size * 0.06f},
               Style(kWhite).outline(kSilver, 1.0f));
}

// One earring hanging from `lobe`: a hoop, or a jhumka, as the variant has it.
void earring(Sketch& s, Vec lobe, float size, Rgb stone) {
    if (s.variant() % 3 == 0) {
        // The ring's centre is 0.4 of size below the lobe and its radius 0.42, so its upper edge
        // just passes the lobe. The stone sits on its lowest edge, at 0.82.
        Region hoop(Circle{lobe - Vec{0.0f, size * 0.4f}, size * 0.42f});
        hoop.cut(Circle{lobe - Vec{0.0f, size * 0.4f}, size * 0.32f});
        s.fill(hoop, goldStyle(s));
        kit::gem(s, lobe - Vec{0.0f, size * 0.82f}, size * 0.12f, stone);
    } else {
        jhumka(s, lobe, size, stone);
    }
}

// Earrings on the earlobes; without a face, the pair itself as large as the box holds, one a
// little above the other, as a tile that offers them shows them.
void paintEarrings(Sketch& s) {
    const Rgb stone = s.colour(gem(s.variant()));
    if (!s.onBody()) {
        const Box b = s.box().inset(s.ink());
        // In an inset box of 100 by 100 the size is 55. The left jhumka then reaches about 42
        // above the middle and the right one about 47 below, so both stay within the 50 there is.
        const float size = std::min(b.w * 0.55f, b.h * 0.6f);
        earring(s, b.at(0.3f, 0.5f) + Vec{0.0f, size * 0.55f}, size, stone);
        earring(s, b.at(0.7f, 0.5f) + Vec{0.0f, size * 0.15f}, size, stone);
        return;
    }
    const FaceGeometry face = s.face();
    const float size = face.half.x * 0.45f;
    // The ears are ellipses with a half-height of 0.2, so a drop of 0.14 puts the hook in the
    // lower part of the ear.
    for (int side = 0; side < 2; ++side)
        earring(s, face.ear(side) - Vec{0.0f, face.half.y * 0.14f}, size, stone);
}

// A necklace round the neck with a pendant, lying on the chest; without a face, the necklace
// itself filling the box's width, as a tile that offers it shows it.
void paintNecklace(Sketch& s) {
    // A copy, since without a body its centre and half-extents are replaced by ones fitted to the
    // box. That has to happen before the neck's points are read from it below.
    FaceGeometry face = s.face();
    // Beads, chain and pendant in proportion to the face; bolder alone, where they must show.
    float weight = 1.0f;
    if (!s.onBody()) {
        const Box b = s.box().inset(s.ink());
        face.half = {b.w * 0.7f, b.w * 0.84f};
        // The neck's foot, where the necklace hangs from, a quarter of the width above the middle.
        face.centre = b.centre() + Vec{0.0f, b.w * 0.2f + face.half.y * 1.45f};
        weight = 2.0f;
    }
    const float unit = face.half.x * weight;
    const Vec neck = face.neckBottom();
    const float half = face.neckHalf() * 1.5f;
    const Rgb stone = s.colour(gem(s.variant()));
    const std::vector<Vec> line =
        curve(neck + Vec{-half, face.half.y * 0.1f}, neck - Vec{0.0f, face.half.y * 0.45f},
              neck + Vec{half, face.half.y * 0.1f}, 24);
    s.fill(Region::stroke(line, unit * 0.04f), goldStyle(s));
    // Odd variants string coloured stones along the chain, even ones white.
    for (Vec at : kit::evenly(line, unit * 0.12f))
        kit::gem(s, at, unit * 0.035f, s.variant() % 2 ? stone : kWhite);
    // Points 11 and 13 lie on either side of the middle of the curve's 24 steps; change the step
    // count and these indices together.
    const Vec pendant = lerp(line[11], line[13], 0.5f) - Vec{0.0f, unit * 0.1f};
    kit::flower(s, pendant, unit * 0.12f, kGold, 7);
    kit::gem(s, pendant, unit * 0.07f, stone);
    s.fill(Capsule{pendant - Vec{0.0f, unit * 0.1f}, pendant - Vec{0.0f, unit * 0.2f}, unit * 0.015f,
                   unit * 0.04f},
           goldStyle(s));
}

void paintNoseRing(Sketch& s) {
    const FaceGeometry face = s.face();
    const float r = face.half.x * 0.13f;
    const Vec at = face.nose() + Vec{face.half.x * 0.1f, -face.half.x * 0.02f};
    Region hoop(Circle{at - Vec{0.0f, r * 0.5f}, r});
    hoop.cut(Circle{at - Vec{0.0f, r * 0.5f}, r * 0.82f});
    s.fill(hoop, goldStyle(s));
    // The chain starts 1.4 r below the nostril, within the ring's lowest band, which runs from
    // 1.32 r to 1.5 r, and goes to the ear on side 1, the side the ring is shifted towards.
    kit::beads(s,
               curve(at - Vec{0.0f, r * 1.4f}, face.ear(1) - Vec{0.0f, face.half.y * 0.05f},
                     face.ear(1) + Vec{0.0f, face.half.y * 0.1f}, 14),
               r * 0.08f, kWhite, 0.3f);
}

// A shower cap over the hair, its elastic edge frilled.
void paintCap(Sketch& s) {
    const FaceGeometry face = s.face();
    const Rgb colour = s.colour(lighter(kPink, 0.2f));
    const Vec c = face.centre;
    const Vec h = face.half;
    // The crown is lower when the picture ends lower, so that the cap keeps its round top.
    const float top = std::min(c.y + h.y * 1.37f, s.box().y + s.box().h - s.ink());
    const Vec crown = c + Vec{0.0f, h.y * 0.75f};
    // With room to spare this is 0.62 of the half-height, from 0.75 up to 1.37. The floor of 0.2
    // keeps the cap from flattening to nothing, even if it then passes the picture's limit.
    const float crownHeight = std::max(top - crown.y, h.y * 0.2f);
    Region cap(Ellipse{crown, h.x * 1.22f, crownHeight, 0.0f});
    // The cut is wider than the cap, 1.4 against 1.22 half-widths, so it takes the cap's lower
    // part away across the whole width and leaves the forehead and face free.
    cap.cut(Ellipse{c - Vec{0.0f, h.y * 0.05f}, h.x * 1.4f, h.y * 0.68f, 0.0f});
    s.fill(cap, Style(colour).outline(lineFor(colour), s.ink()).shaded(0.3f));
    const std::vector<Vec> edge = curve(c + Vec{-h.x * 1.15f, h.y * 0.55f}, c + Vec{0.0f, h.y * 0.66f},
                                        c + Vec{h.x * 1.15f, h.y * 0.55f}, 20);
    for (Vec at : kit::evenly(edge, h.x * 0.12f))
        s.fill(Circle{at, h.x * 0.075f}, Style(lighter(colour, 0.3f)).outline(lineFor(colour), thin(s)));
    // The dots alternate between two heights, taken as shares of the crown's height, so that they
    // come down with a lowered crown.
    for (int i = 0; i < 6; ++i)
        s.flat(Circle{crown + Vec{h.x * (-0.7f + 0.28f * i), crownHeight * (0.4f + 0.12f * (i % 2))},
                      h.x * 0.05f},
               kWhite, 0.8f);
}

// A face mask over the skin, clear at the eyes and the mouth.
void paintFaceMask(Sketch& s) {
    const FaceGeometry face = s.face();
    const Rgb colour = s.colour(kMint);
    Region mask(
        Ellipse{face.centre - Vec{0.0f, face.half.y * 0.08f}, face.half.x * 0.9f, face.half.y * 0.82f, 0.0f});
    // The gaps are larger than the eye opening, and the one for the mouth wider than the lips'
    // largest half-width, 0.38 against 0.34, so a rim of skin shows round each.
    for (int side = 0; side < 2; ++side)
        mask.cut(Ellipse{face.eyes[static_cast<std::size_t>(side)], face.eyeRadius() * 1.5f,
                         face.eyeRadius() * 1.15f, 0.0f});
    mask.cut(Ellipse{face.mouth, face.half.x * 0.38f, face.half.x * 0.2f, 0.0f});
    s.fill(mask, Style(colour).outline(darker(colour, 0.25f), thin(s)).faded(0.95f));
    kit::Scatter scatter(s.seed());
    // Specks are scattered over a rectangle around the face; the clip keeps them off the eyes, the
    // mouth and the surroundings.
    ClipScope clip(s.painter(), mask);
    for (int i = 0; i < 24; ++i)
        s.flat(Circle{face.centre + Vec{face.half.x * scatter.between(-0.8f, 0.8f),
                                        face.half.y * scatter.between(-0.8f, 0.7f)},
                      face.half.x * scatter.between(0.02f, 0.05f)},
               lighter(colour, 0.4f), 0.8f);
}

// Black dots on the nose and cheeks.
void paintBlackDots(Sketch& s) {
    const FaceGeometry face = s.face();
    // One stream serves all three spots, nine dots each, so the spots get different patterns while
    // the same seed repeats the whole picture.
    kit::Scatter scatter(s.seed());
    const Vec spots[] = {face.nose(), face.cheek(0), face.cheek(1)};
    for (const Vec spot : spots) {
        for (int i = 0; i < 9; ++i)
            s.flat(Circle{spot + Vec{face.half.x * scatter.between(-0.16f, 0.16f),
                                     face.half.x * scatter.between(-0.1f, 0.1f)},
                          std::max(1.0f, face.half.x * scatter.between(0.012f, 0.022f))},
                   kCharcoal, 0.9f);
    }
}

// A dark shadow under one eye, centred in its picture (the scene places one at each eye).
void paintDarkCircle(Sketch& s) {
    // Works from the box alone and never asks for a face, which fits its entry without bodies in
    // the table.
    const Box b = s.box();
    Region shadow(Ellipse{b.at(0.5f, 0.45f), b.w * 0.42f, b.h * 0.32f, 0.0f});
    // The second ellipse's lower edge comes down to 0.45 of the height, the first one's centre, so
    // what remains is a crescent open at the top.
    shadow.cut(Ellipse{b.at(0.5f, 0.75f), b.w * 0.45f, b.h * 0.3f, 0.0f});
    s.fill(shadow, Style(mix(kPlum, kGrey, 0.5f)).faded(0.6f).softened(b.h * 0.15f));
}

// Shoulders and the top of what is worn (wear=), below the face's neck.
void paintBust(Sketch& s) {
    const FaceGeometry face = s.face();
    const Vec neck = face.neckBottom();
    const float w = face.half.x * 1.9f;
    const Rgb skin = face.skin;
    const std::string_view wear = s.word("wear", face.who == Who::Groom ? "kurta" : "choli");
    // The chest goes on to the picture's bottom edge when that lies lower.
    const float low = std::min(-face.half.y * 1.2f, s.box().y - s.ink() * 2.0f - neck.y);
    // The face's own neck, outline for outline, so that where the face's picture ends over it the
    // two meet without a step.
    s.fill(
        Capsule{face.chin() + Vec{0.0f, face.half.y * 0.3f}, neck, face.neckHalf(), face.neckHalf() * 1.1f},
        Style(skin).outline(lineFor(skin), s.ink()));
    const std::vector<Vec> shoulders{neck + Vec{-face.neckHalf(), 0.0f},
                                     neck + Vec{-w * 0.8f, -face.half.y * 0.25f},
                                     neck + Vec{-w, low},
                                     neck + Vec{w, low},
                                     neck + Vec{w * 0.8f, -face.half.y * 0.25f},
                                     neck + Vec{face.neckHalf(), 0.0f}};
    s.fill(roundedPolygon(shoulders, face.half.x * 0.2f), Style(skin).outline(lineFor(skin), s.ink()));
    const Rgb cloth = s.colour(wear == "robe" || wear == "towel" ? kWhite : fabric(s.variant()));
    // The garment is a little wider and lower than the shoulders, 1.02 w and a further 0.05, so it
    // covers the skin's edge there. The third point is the neckline: shallow for a kurta, deep for
    // the rest.
    std::vector<Vec> top{neck + Vec{-w * 0.75f, -face.half.y * 0.28f},
                         neck + Vec{-w * 0.35f, -face.half.y * 0.2f},
                         neck - Vec{0.0f, face.half.y * (wear == "kurta" ? 0.1f : 0.45f)},
                         neck + Vec{w * 0.35f, -face.half.y * 0.2f},
                         neck + Vec{w * 0.75f, -face.half.y * 0.28f},
                         neck + Vec{w * 1.02f, low - face.half.y * 0.05f},
                         neck + Vec{-w * 1.02f, low - face.half.y * 0.05f}};
    // A towel replaces the whole outline with a straight band below the shoulders, which stay
    // bare.
    if (wear == "towel")
        top = {neck + Vec{-w * 1.02f, -face.half.y * 0.55f}, neck + Vec{w * 1.02f, -face.half.y * 0.55f},
               neck + Vec{w * 1.02f, low - face.half.y * 0.05f},
               neck + Vec{-w * 1.02f, low - face.half.y * 0.05f}};
    s.fill(roundedPolygon(top, face.half.x * 0.08f),
           Style(cloth).outline(lineFor(cloth), s.ink()).shaded(0.2f));
    // The trim follows points 1 to 3, the neckline of the seven-point outline. The towel's four
    // points have no neckline, so it must not come here.
    if (wear == "choli" || wear == "kurta")
        s.flat(Region::stroke({top[1], top[2], top[3]}, face.half.x * 0.04f), kGold);
}

constexpr KeySpec kFaceKeys[] = {{"eyes", ValueType::Word, kEyeStates}, {"mouth", ValueType::Word, kMouths}};
constexpr KeySpec kBustKeys[] = {{"wear", ValueType::Word, kWear}};

// Each entry gives the name, the keys it takes, the bodies it is drawn on and the painter.
// darkcircle alone lists no bodies, as it is placed by its own box.
constexpr ShapeInfo kShapes[] = {
    {"face", kFaceKeys, kOnFace, paintFace},      {"eyewhites", {}, kOnFace, paintEyeWhites},
    {"eyeballs", {}, kOnFace, paintEyeballs},     {"eyelids", {}, kOnFace, paintEyelids},
    {"closedeyes", {}, kOnFace, paintClosedEyes}, {"eyeliner", {}, kOnFace, paintEyeliner},
    {"eyeshadow", {}, kOnFace, paintEyeShadow},   {"lips", {}, kOnFace, paintLips},
    {"blush", {}, kOnFace, paintBlush},           {"hair", {}, kOnFace, paintHair},
    {"bindi", {}, kOnFace, paintBindi},           {"tikka", {}, kOnFace, paintTikka},
    {"earrings", {}, kOnFace, paintEarrings},     {"necklace", {}, kOnFace, paintNecklace},
    {"nosering", {}, kOnFace, paintNoseRing},     {"cap", {}, kOnFace, paintCap},
    {"facemask", {}, kOnFace, paintFaceMask},     {"blackdots", {}, kOnFace, paintBlackDots},
    {"darkcircle", {}, {}, paintDarkCircle},      {"bust", kBustKeys, kOnFace, paintBust},
};

}  // namespace

// The span points at a constant table with static lifetime, so callers may keep it for the whole
// run.
std::span<const ShapeInfo> faceShapes() {
    return kShapes;
}

}  // namespace artgen
