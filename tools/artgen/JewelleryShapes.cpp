/*
 * Draws jewellery for hands, feet and standing figures, and offers the painters to the rest of the
 * generator as a table of named shapes. A painter reads the variant number, turns it into metal,
 * stones and layout, then places the pieces from the geometry of the hand, foot or figure. Rings,
 * bangles and the hand chain's bracelet share one curved band routine, while anklets and leg
 * chains are strung along curves. Later fills cover earlier ones, so chains come before the jewels
 * that hide their ends. Rings, toe rings, bangles and anklets have a separate icon for a sketch
 * that is not on a body.
 */
#include "tools/artgen/DrawKit.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/ShapeFamilies.h"

namespace artgen {

namespace {

using namespace palette;

constexpr BodyKind kOnHand[] = {BodyKind::Hand};
constexpr BodyKind kOnFoot[] = {BodyKind::Foot};
constexpr BodyKind kOnHandOrFigure[] = {BodyKind::Hand, BodyKind::Figure};

// Every variant has its metal and its stone; the metal changes every third, the stone every one.
Rgb metalOf(const Sketch& s) {
    // The two tests overlap into a pattern that repeats every twelve variants: 0, 2, 3, 6, 9 and
    // 10 take metal(2), the others metal(1).
    return s.variant() % 3 == 0 ? metal(2) : (s.variant() % 4 == 2 ? metal(2) : metal(1));
}

Rgb stoneOf(const Sketch& s) {
    return s.colour(gem(s.variant()));
}

Style metalStyle(const Sketch& s, Rgb colour) {
    return Style(colour).outline(darker(colour, 0.45f), std::max(1.0f, s.ink() * 0.8f)).shaded(0.4f);
}

// A band across a finger, toe or arm at `at`, lying across `along`, `half` wide each side.
void band(Sketch& s, Vec at, Vec along, float half, float thickness, Rgb colour) {
    const Vec across = along.perpendicular();
    // The band bulges towards `along`, so its sign matters: rings pass the digit's direction,
    // while bangles pass -up to bulge towards the hand.
    const Vec bow = along * (thickness * 0.6f);
    s.fill(Region::stroke(curve(at - across * half, at + bow, at + across * half, 10), thickness * 0.5f),
           metalStyle(s, colour));
}

// --- Rings ------------------------------------------------------------------------------------

void ringOn(Sketch& s, const Digit& d, float t, Rgb metalColour, Rgb stone, bool jewelled) {
    const Vec at = d.along(t);
    // Half of 0.56 widths each side makes the band 1.12 widths long, so it reaches just past both
    // edges of the digit.
    band(s, at, d.direction(), d.width * 0.56f, d.width * 0.2f, metalColour);
    if (jewelled) kit::gem(s, at + d.direction() * (d.width * 0.05f), d.width * 0.22f, stone);
}

void ringIcon(Sketch& s) {
    const Box b = s.box().fitted(1.0f);
    const Rgb metalColour = metalOf(s);
    // The gem's centre at 0.74 lies just above the hoop's top edge at 0.4 + 0.3 = 0.7, so the
    // stone, filled after the hoop, overlaps the metal and looks set in it.
    Region hoop(Circle{b.at(0.5f, 0.4f), b.w * 0.3f});
    hoop.cut(Circle{b.at(0.5f, 0.4f), b.w * 0.2f});
    s.fill(hoop, metalStyle(s, metalColour));
    kit::gem(s, b.at(0.5f, 0.74f), b.w * 0.16f, stoneOf(s));
    kit::glint(s, b.at(0.7f, 0.82f), b.w * 0.08f);
}

// Rings on the fingers: the ring finger always, the others as the variant has them.
void paintRings(Sketch& s) {
    if (!s.onBody()) {
        ringIcon(s);
        return;
    }
    const HandGeometry hand = s.hand();
    const int v = s.variant();
    const Rgb metalColour = metalOf(s);
    const Rgb stone = stoneOf(s);
    ringOn(s, hand.fingers[HandGeometry::Ring], 0.3f, metalColour, stone, true);
    // The tests are independent and their rings add up. Variant 0 gets ring, middle, index and
    // thumb; variant 1 the ring finger alone; variant 7 ring, little and thumb. The middle ring
    // has a stone only when the variant divides by four.
    if (v % 2 == 0) ringOn(s, hand.fingers[HandGeometry::Middle], 0.3f, metalColour, stone, v % 4 == 0);
    if (v % 3 != 1) ringOn(s, hand.fingers[HandGeometry::Index], 0.3f, metalColour, gem(v + 3), true);
    if (v >= 5) ringOn(s, hand.fingers[HandGeometry::Little], 0.32f, metalColour, stone, false);
    if (v % 5 == 0 || v == 7)
        ringOn(s, hand.fingers[HandGeometry::Thumb], 0.35f, metalColour, gem(v + 1), true);
}

// Toe rings on the second toe, and on the third as well for some variants.
void paintToeRings(Sketch& s) {
    if (!s.onBody()) {
        ringIcon(s);
        return;
    }
    const FootGeometry foot = s.foot();
    const Rgb metalColour = metalOf(s);
    // Odd variants have the stone, and multiples of three add a plain ring on the third toe:
    // variant 3 shows both, variant 0 two plain rings.
    ringOn(s, foot.toes[FootGeometry::Second], 0.36f, metalColour, stoneOf(s), s.variant() % 2 == 1);
    if (s.variant() % 3 == 0)
        ringOn(s, foot.toes[FootGeometry::Third], 0.38f, metalColour, stoneOf(s), false);
}

// --- Bangles ----------------------------------------------------------------------------------

// The colours of one stack of bangles, from the wrist up.
Rgb bangleColour(int variant, int index) {
    // The index counts from the hand end. With variant % 4 == 3 the stack runs gold, light, main,
    // light, then gold again; with 1 it runs main, gold, main and repeats.
    const Rgb main = fabric(variant);
    switch (variant % 4) {
        case 1:
            return index % 3 == 1 ? kGold : main;
        case 2:
            return index % 2 == 0 ? main : kWhite;
        case 3:
            return index % 4 == 0 ? kGold : (index % 2 ? lighter(main, 0.3f) : main);
        default:
            return index % 2 == 0 ? kGold : main;
    }
}

// A stack of bangles round an arm from `wrist` towards `up`; the arm's skin comes first, so that
// a picture that reaches beyond the hand's own picture carries the arm on with it.
void bangleStack(Sketch& s, Vec wrist, Vec up, float half, float from, float to, int count, int variant,
                 const HandGeometry* hand) {
    if (hand != nullptr) {
        // Only beyond the hand, which its own picture draws with its details.
        Region rest = hand->backOfHand();
        // The fingers are added a little fatter than they are, with a radius of 0.6 widths, so
        // that the skin fill keeps clear of their edges too.
        for (const Digit& d : hand->fingers) rest.add(Capsule{d.base, d.tip, d.width * 0.6f, d.width * 0.6f});
        // The clip lasts to the end of this block, so it holds back the skin but not the bangles
        // drawn below.
        ClipScope clip(s.painter(), kit::outside(s.box(), rest));
        s.fill(hand->forearm(), Style(hand->skin).outline(lineFor(hand->skin), s.ink() * 1.2f));
    }
    // `count` must be above zero. Each bangle takes 95% of its slot, which leaves a thin gap
    // before the next.
    const float thickness = (to - from) / static_cast<float>(count) * 0.95f;
    for (int i = 0; i < count; ++i) {
        // The half step puts a bangle in the middle of its slot. From 0.6 to 2.4 with four
        // bangles, the slots are 0.45 long and the centres fall at 0.825, 1.275, 1.725 and 2.175.
        const float d = from + (to - from) * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const Vec at = wrist + up * d;
        // Bangles widen up the arm, from 1.08 towards 1.18 times `half`; the floor of 1 keeps a
        // tiny `to` from upsetting the division.
        const float widen = 1.08f + 0.1f * d / std::max(to, 1.0f);
        const Rgb colour = bangleColour(variant, i);
        band(s, at, -up, half * widen, thickness, colour);
        // Thin bangles stay plain, as the three dots would be too small to read.
        if (colour == kGold && thickness > 6.0f) {
            for (float u : {-0.5f, 0.0f, 0.5f})
                s.flat(Circle{at + up.perpendicular() * (half * u) - up * (thickness * 0.35f),
                              thickness * 0.13f},
                       lighter(kGold, 0.6f));
        }
    }
}

void bangleIcon(Sketch& s) {
    const Box b = s.box().fitted(1.0f);
    for (int i = 0; i < 4; ++i) {
        const Vec c = b.at(0.5f, 0.3f + 0.14f * static_cast<float>(i));
        Region hoop(Ellipse{c, b.w * 0.36f, b.w * 0.14f, 0.0f});
        // The hole sits slightly above the hoop's centre, so the near rim below is 0.08 of the
        // width thick and the far rim 0.04.
        hoop.cut(Ellipse{c + Vec{0.0f, b.w * 0.02f}, b.w * 0.28f, b.w * 0.08f, 0.0f});
        s.fill(hoop, metalStyle(s, bangleColour(s.variant(), i)));
    }
}

// A bride's stack of bangles up the forearm, or on both wrists of a standing figure.
void paintBangles(Sketch& s) {
    if (!s.onBody()) {
        bangleIcon(s);
        return;
    }
    // A figure is handled and returned from here, before s.hand() is asked for. It passes no hand,
    // so no forearm skin is painted.
    if (const auto* figure = std::get_if<FigureGeometry>(&s.body())) {
        const float half = figure->unit() * 2.5f;
        for (int side = 0; side < 2; ++side) {
            const Vec hand = figure->hand(side);
            const Vec up = (figure->elbow(side) - hand).normalised();
            bangleStack(s, hand, up, half, half * 0.6f, half * 2.4f, 4, s.variant(), nullptr);
        }
        return;
    }
    const HandGeometry hand = s.hand();
    const Vec up = hand.armDirection();
    const float reach = (hand.arm - hand.wrist).length();
    // The stack stops at the arm's end if that is nearer than 2.6 wrist halves. The count is 8, 10
    // or 12.
    bangleStack(s, hand.wrist, up, hand.wristHalf, hand.wristHalf * 0.25f,
                std::min(reach, hand.wristHalf * 2.6f), 8 + s.variant() % 3 * 2, s.variant(), &hand);
}

// --- Chains -----------------------------------------------------------------------------------

// A haath phool: a jewelled flower on the back of the hand, chained to rings and a bracelet.
void paintHandChain(Sketch& s) {
    const HandGeometry hand = s.hand();
    const Rgb metalColour = metalOf(s);
    const Rgb stone = stoneOf(s);
    const Vec centre = hand.backCentre();
    const float unit = hand.fingers[HandGeometry::Middle].width;
    const Vec up = hand.armDirection();
    const Vec bracelet = hand.wrist + up * (hand.wristHalf * 0.1f);
    // The loop counts on Index to Little being consecutive in the enum; the thumb gets no chain.
    for (int f = HandGeometry::Index; f <= HandGeometry::Little; ++f) {
        const Digit& d = hand.fingers[static_cast<std::size_t>(f)];
        const Vec ring = d.along(0.3f);
        kit::beads(
            s,
            curve(centre, lerp(centre, ring, 0.5f) + d.direction().perpendicular() * (unit * 0.1f), ring, 12),
            unit * 0.07f, metalColour, 0.3f);
        ringOn(s, d, 0.3f, metalColour, stone, f == HandGeometry::Middle || f == HandGeometry::Ring);
    }
    kit::beads(s, curve(centre, lerp(centre, bracelet, 0.5f), bracelet, 12), unit * 0.08f, metalColour, 0.3f);
    band(s, bracelet, -up, hand.wristHalf * 1.05f, unit * 0.28f, metalColour);
    // The flower goes on after the five chains, to cover the point where they meet.
    kit::flower(s, centre, unit * 0.55f, stone, 6 + s.variant() % 3);
    kit::gem(s, centre, unit * 0.22f, gem(s.variant() + 2));
}

// A string of bells and beads round the shin at the ankle: the payal.
void paintAnklets(Sketch& s) {
    if (!s.onBody()) {
        const Box b = s.box().fitted(1.0f);
        // The arc from 200 to 340 degrees is the lower part of the circle, so the string hangs
        // like a necklace with its bells below.
        const std::vector<Vec> loop = arc(b.at(0.5f, 0.62f), b.w * 0.36f, 200.0f, 340.0f, 16);
        kit::beads(s, loop, b.w * 0.04f, metalOf(s), 0.1f);
        for (Vec at : kit::evenly(loop, b.w * 0.14f))
            s.fill(Capsule{at, at - Vec{0.0f, b.w * 0.12f}, b.w * 0.02f, b.w * 0.05f},
                   metalStyle(s, metalOf(s)));
        return;
    }
    const FootGeometry foot = s.foot();
    const Vec up = foot.legDirection();
    const Vec at = foot.ankle + up * (foot.ankleHalf * 0.15f);
    const float half = foot.ankleHalf * 1.05f;
    const Rgb metalColour = metalOf(s);
    const std::vector<Vec> line =
        curve(at - up.perpendicular() * half, at - up * (half * 0.28f), at + up.perpendicular() * half, 20);
    // Bells go on before the beads, which then hide their tops. The spacing is 0.2, 0.26 or 0.32
    // of `half` by variant.
    for (Vec bell : kit::evenly(line, half * (0.2f + 0.06f * static_cast<float>(s.variant() % 3)))) {
        s.fill(Capsule{bell, bell - up * (half * 0.2f), half * 0.025f, half * 0.07f},
               metalStyle(s, metalColour));
    }
    kit::beads(s, line, half * 0.055f, metalColour, 0.05f);
    if (s.variant() % 2 == 0) {
        for (Vec stone : kit::evenly(line, half * 0.5f)) kit::gem(s, stone, half * 0.07f, stoneOf(s));
    }
}

// A jewelled chain round the calf.
void paintLegChain(Sketch& s) {
    const FootGeometry foot = s.foot();
    // Round the shin where the picture is centred.
    const Vec up = foot.legDirection();
    // This projects the picture's centre onto the shin as a fraction from ankle to leg end: 50
    // along a shin of 200 gives 0.25. Clamping keeps a picture centred beyond either end on the
    // shin.
    const float t =
        std::clamp(dot(s.box().centre() - foot.ankle, up) / std::max((foot.leg - foot.ankle).length(), 1.0f),
                   0.0f, 1.0f);
    const Vec centre = foot.shinAt(t);
    const float half = foot.shinHalfAt(t) * 1.04f;
    const Rgb metalColour = metalOf(s);
    // Odd variants get a second, white row nearer the foot.
    for (int row = 0; row < 1 + s.variant() % 2; ++row) {
        const Vec at = centre - up * (half * 0.25f * static_cast<float>(row));
        const std::vector<Vec> line = curve(at - up.perpendicular() * half, at - up * (half * 0.3f),
                                            at + up.perpendicular() * half, 20);
        kit::beads(s, line, half * 0.06f, row == 0 ? metalColour : kWhite, 0.05f);
    }
    // The drops hang from the first row's curve. Their gems, 0.24 of `half` down, land almost on
    // the second row at 0.25, so change those offsets together.
    const std::vector<Vec> drops =
        kit::evenly(curve(centre - up.perpendicular() * half, centre - up * (half * 0.3f),
                          centre + up.perpendicular() * half, 20),
                    half * 0.4f);
    for (Vec at : drops) {
        s.fill(Capsule{at, at - up * (half * 0.18f), half * 0.02f, half * 0.02f}, metalStyle(s, metalColour));
        kit::gem(s, at - up * (half * 0.24f), half * 0.08f, stoneOf(s));
    }
}

// The painters for handchain and legchain ask for the hand or foot at once, with no icon to fall
// back on.
constexpr ShapeInfo kShapes[] = {
    {"rings", {}, kOnHand, paintRings},
    {"toerings", {}, kOnFoot, paintToeRings},
    {"bangles", {}, kOnHandOrFigure, paintBangles},
    {"handchain", {}, kOnHand, paintHandChain},
    {"anklets", {}, kOnFoot, paintAnklets},
    {"legchain", {}, kOnFoot, paintLegChain},
};

}  // namespace

std::span<const ShapeInfo> jewelleryShapes() {
    // The table has static storage, so the span stays valid after the call.
    return kShapes;
}

}  // namespace artgen
