/*
 * Paints a hand with its forearm and the things that lie on its nails. The painters take their
 * positions from the geometry the sketch returns and measure in finger widths and nail half-sizes,
 * so nails drawn alone line up with those of the full hand. Polish and the broken tip choose their
 * finger by a word in the sketch. The table at the end ties shape names to painters.
 */
#include "tools/artgen/DrawKit.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/ShapeFamilies.h"

namespace artgen {

namespace {

using namespace palette;

constexpr BodyKind kOnHand[] = {BodyKind::Hand};

// The result indexes both hand.fingers and hand.nail, so kFingerNames has to keep the order of
// HandGeometry's finger numbers.
int fingerOf(const Sketch& s) {
    const std::string_view name = s.word("finger", "index");
    for (int f = 0; f < 5; ++f) {
        if (kFingerNames[f] == name) return f;
    }
    // A word that matches no finger name ends here, on the same finger as a missing word.
    return HandGeometry::Index;
}

Region nailForm(const Nail& nail) {
    return Ellipse{nail.centre, nail.halfWidth, nail.halfLength, nail.degrees};
}

// A clean nail: pale pink with a white free edge and a shine.
void paintNail(Sketch& s, const Nail& nail) {
    const Region form = nailForm(nail);
    s.fill(form, Style(kNail).outline(lineFor(kNail), std::max(1.0f, s.ink() * 0.6f)));
    {
        // The white ellipse is centred beyond the nail's end and spans 0.70 to 1.40 half-lengths
        // from the centre; the clip cuts it at 1.0, leaving a white tip.
        ClipScope clip(s.painter(), form);
        const Vec up = Vec{0.0f, 1.0f}.rotated(nail.degrees);
        s.flat(Ellipse{nail.centre + up * (nail.halfLength * 1.05f), nail.halfWidth * 1.1f,
                       nail.halfLength * 0.35f, nail.degrees},
               kWhite, 0.85f);
    }
    const Vec side = Vec{1.0f, 0.0f}.rotated(nail.degrees);
    s.flat(Ellipse{nail.centre - side * (nail.halfWidth * 0.35f), nail.halfWidth * 0.18f,
                   nail.halfLength * 0.45f, nail.degrees},
           kWhite, 0.6f);
}

// A crease across a finger: a short curved line.
void crease(Sketch& s, const Digit& d, float t, float share, Rgb line) {
    // The share is half the crease's length in finger widths, so 0.26 gives a crease about half a
    // finger wide, bowed towards the tip.
    const Vec at = d.along(t);
    const Vec across = d.direction().perpendicular() * (d.width * share);
    const Vec bow = d.direction() * (d.width * 0.08f);
    s.flat(Region::stroke(curve(at - across, at + bow, at + across, 6), std::max(0.8f, s.ink() * 0.4f)), line,
           0.8f);
}

// The hand and forearm, nails bare, seen from the back.
void paintHand(Sketch& s) {
    const HandGeometry hand = s.hand();
    const Rgb line = lineFor(hand.skin);
    const float ink = s.ink() * 1.2f;
    const Style skin = Style(hand.skin).outline(line, ink);
    s.fill(hand.skinArea(), skin);
    {
        // Where two fingers touch, each keeps its own edge; inside the back of the hand none shows.
        ClipScope clip(s.painter(), kit::outside(s.box(), hand.backOfHand()));
        // Running from little to index puts each finger's edge over that of the neighbour painted
        // before it.
        for (int f = HandGeometry::Little; f >= HandGeometry::Index; --f) {
            const Digit& d = hand.fingers[static_cast<std::size_t>(f)];
            s.fill(
                Capsule{d.base, d.tip + d.direction() * (d.width * 0.06f), d.width * 0.52f, d.width * 0.5f},
                skin);
        }
    }
    {
        const Digit& thumb = hand.fingers[HandGeometry::Thumb];
        // The clip starts 0.45 of the way along the thumb, so only the outer part gets its own
        // edge and the base runs into the hand without a line.
        ClipScope clip(s.painter(), Capsule{thumb.along(0.45f), thumb.tip + thumb.direction() * thumb.width,
                                            thumb.width * 1.2f, thumb.width * 1.2f});
        s.fill(Capsule{thumb.base, thumb.tip + thumb.direction() * (thumb.width * 0.06f), thumb.width * 0.52f,
                       thumb.width * 0.5f},
               skin);
    }
    const Rgb fold = mix(hand.skin, line, 0.45f);
    for (int f = HandGeometry::Thumb; f <= HandGeometry::Little; ++f) {
        const Digit& d = hand.fingers[static_cast<std::size_t>(f)];
        // The thumb gets one crease, the other fingers a second, shorter one just beyond the
        // first. The nail follows the skin and creases so that nothing covers it.
        crease(s, d, f == HandGeometry::Thumb ? 0.42f : 0.5f, 0.26f, fold);
        if (f != HandGeometry::Thumb) crease(s, d, 0.56f, 0.18f, fold);
        paintNail(s, hand.nail(f));
    }
    // Knuckle dimples on the back of the hand.
    for (int f = HandGeometry::Index; f <= HandGeometry::Little; ++f) {
        const Digit& d = hand.fingers[static_cast<std::size_t>(f)];
        const Vec at = d.base - d.direction() * (d.width * 0.2f);
        // The arc spans 40 degrees either side of the direction back towards the wrist: for a
        // finger pointing straight up, at 90 degrees, it runs from 230 to 310.
        s.flat(Region::stroke(arc(at, d.width * 0.22f, d.direction().degrees() + 140.0f,
                                  d.direction().degrees() + 220.0f, 6),
                              std::max(0.8f, s.ink() * 0.35f)),
               fold, 0.7f);
    }
}

// The five bare nails alone, exactly where the hand has them.
void paintNails(Sketch& s) {
    const HandGeometry hand = s.hand();
    for (int f = HandGeometry::Thumb; f <= HandGeometry::Little; ++f) paintNail(s, hand.nail(f));
}

// Polish on one nail (finger=NAME), glossy, a little inside the nail's edge.
void paintPolish(Sketch& s) {
    const Nail nail = s.hand().nail(fingerOf(s));
    const Rgb colour = s.colour(gem(s.variant()));
    // Shifted 0.06 towards the root and shrunk to 0.9, the polish covers -0.96 to 0.84
    // half-lengths, so more of the bare nail shows at the tip than at the root.
    const Nail inside{nail.centre - Vec{0.0f, 1.0f}.rotated(nail.degrees) * (nail.halfLength * 0.06f),
                      nail.halfWidth * 0.9f, nail.halfLength * 0.9f, nail.degrees};
    s.fill(nailForm(inside), Style(colour).outline(darker(colour, 0.3f), std::max(1.0f, s.ink() * 0.5f)));
    const Vec side = Vec{1.0f, 0.0f}.rotated(nail.degrees);
    s.flat(Ellipse{nail.centre - side * (nail.halfWidth * 0.35f), nail.halfWidth * 0.2f,
                   nail.halfLength * 0.5f, nail.degrees},
           kWhite, 0.65f);
}

// An overgrown nail tip with a crack (finger=NAME) that the cutter clips off.
void paintBrokenNail(Sketch& s) {
    const HandGeometry hand = s.hand();
    const Nail nail = hand.nail(fingerOf(s));
    const Vec up = Vec{0.0f, 1.0f}.rotated(nail.degrees);
    const Vec side = Vec{1.0f, 0.0f}.rotated(nail.degrees);
    // The piece starts 0.3 half-lengths inside the nail's tip to overlap it, and with a reach of
    // 1.05 its peaks stand 0.75 beyond the tip.
    const Vec root = nail.tip() - up * (nail.halfLength * 0.3f);
    const float w = nail.halfWidth * 1.02f;
    const float reach = nail.halfLength * 1.05f;
    std::vector<Vec> outline{root - side * w, root - side * w + up * (reach * 0.7f)};
    const int teeth = 4;
    // Five points from left to right, at u = -1, -0.5, 0, 0.5 and 1, alternate between full and
    // 0.72 reach: three peaks with two notches between them. They must stay in this order to keep
    // the outline from crossing itself.
    for (int i = 0; i <= teeth; ++i) {
        const float u = -1.0f + 2.0f * static_cast<float>(i) / teeth;
        const float lift = i % 2 == 0 ? reach : reach * 0.72f;
        outline.push_back(root + side * (u * w * 0.92f) + up * lift);
    }
    outline.push_back(root + side * w + up * (reach * 0.7f));
    outline.push_back(root + side * w);
    const Rgb colour = mix(kNail, kIvory, 0.6f);
    s.fill(Polygon{outline}, Style(colour).outline(lineFor(colour), std::max(1.0f, s.ink() * 0.6f)));
    s.flat(Region::stroke({root + up * (reach * 0.95f) - side * (w * 0.1f),
                           root + up * (reach * 0.55f) + side * (w * 0.2f),
                           root + up * (reach * 0.3f) - side * (w * 0.15f)},
                          std::max(0.8f, s.ink() * 0.4f)),
           kInk, 0.8f);
}

constexpr KeySpec kFingerKeys[] = {{"finger", ValueType::Word, kFingerNames}};

constexpr ShapeInfo kShapes[] = {
    {"hand", {}, kOnHand, paintHand},
    {"nails", {}, kOnHand, paintNails},
    {"polish", kFingerKeys, kOnHand, paintPolish},
    {"brokennail", kFingerKeys, kOnHand, paintBrokenNail},
};

}  // namespace

// The span views a constant array that lasts as long as the program, so callers may keep it.
std::span<const ShapeInfo> handShapes() {
    return kShapes;
}

}  // namespace artgen
