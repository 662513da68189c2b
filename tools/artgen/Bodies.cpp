#include "tools/artgen/Bodies.h"

#include <algorithm>
#include <numeric>

#include "tools/artgen/OptionValues.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// Widths of the fingers and toes against the common one.
constexpr std::array<float, 5> kFingerWidths{1.12f, 1.0f, 1.02f, 0.96f, 0.86f};
constexpr std::array<float, 5> kToeWidths{1.45f, 1.0f, 0.94f, 0.88f, 0.8f};

// The first point is the tip and the second the base. The width stays 0 here because the callers
// can set it only after every digit is read; with fewer than two points the digit is left at its
// defaults.
Digit digitOf(const Options& options, std::string_view key) {
    const std::vector<Vec> points = pointsOption(options, key);
    if (points.size() < 2) return {};
    return {points[0], points[1], 0.0f};
}

// Both ends of the range count, so Index to Ring averages three fingers; last must not be below
// first.
float meanLength(const std::array<Digit, 5>& digits, std::size_t first, std::size_t last) {
    float sum = 0.0f;
    for (std::size_t i = first; i <= last; ++i) sum += digits[i].length();
    return sum / static_cast<float>(last - first + 1);
}

void moveDigits(std::array<Digit, 5>& digits, Vec by) {
    for (Digit& d : digits) {
        d.tip = d.tip + by;
        d.base = d.base + by;
    }
}

// Both shares are taken of the digit's width, never its length. A digit pointing at 90 degrees
// gets a nail turned by 0, which is why 90 is subtracted.
Nail nailOn(const Digit& digit, float widthShare, float lengthShare) {
    const Vec d = digit.direction();
    const float halfLength = digit.width * lengthShare;
    return {digit.tip, digit.width * widthShare, halfLength, d.degrees() - 90.0f};
}

// A finger or toe's capsule: it ends a little beyond the nail's centre, so the nail sits at the
// rounded tip.
Capsule digitForm(const Digit& digit) {
    // For a width of 50 the end lies 3 past the tip, with radii of 26 at the base and 25 at the
    // end.
    const Vec end = digit.tip + digit.direction() * (digit.width * 0.06f);
    return {digit.base, end, digit.width * 0.52f, digit.width * 0.5f};
}

}  // namespace

Vec Nail::tip() const {
    return centre + Vec{0.0f, 1.0f}.rotated(degrees) * halfLength;
}

// Builds the hull as two chains over points sorted by x, then y: the lower one left to right, the
// upper one back again. A point is dropped when the next one makes no left turn, which also
// removes duplicates and points along an edge. The corners of a 4 by 4 square with (2, 2) inside
// give (0, 0), (4, 0), (4, 4), (0, 4). Fewer than three points come back unchanged, and points all
// on one line leave two.
std::vector<Vec> convexHull(std::vector<Vec> points) {
    if (points.size() < 3) return points;
    std::sort(points.begin(), points.end(),
              [](Vec a, Vec b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec> hull(2 * points.size());
    std::size_t k = 0;
    for (Vec p : points) {
        while (k >= 2 && cross(hull[k - 1] - hull[k - 2], p - hull[k - 2]) <= 0.0f) --k;
        hull[k++] = p;
    }
    // The walk back starts at the last point but one, as the last already ends the lower chain.
    // The limit k + 1 keeps that chain from being popped while the upper one is built.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // The upper chain ends on the very first point again, so that repeat is cut off.
    hull.resize(k - 1);
    return hull;
}

Who whoOf(const Options& options) {
    // Any word other than "groom" gives the bride, as does a missing option.
    return wordOption(options, "who", "bride") == "groom" ? Who::Groom : Who::Bride;
}

Rgb skinOf(const Options& options, Who who) {
    if (auto skin = colourOption(options, "skin")) return *skin;
    return who == Who::Groom ? palette::kGroomSkin : palette::kBrideSkin;
}

// --- Hand -----------------------------------------------------------------------------------

HandGeometry HandGeometry::standIn(Box box, Rgb skin) {
    HandGeometry hand;
    const auto at = [&](float u, float v) { return box.at(u, v); };
    // One common width for all the fingers; the loop below scales it for each, so a w of 26 makes
    // the thumb 29.12 wide. That has to be done after the fingers are assigned, since the
    // assignments set the plain width.
    const float w = box.side() * 0.13f;
    hand.fingers[Thumb] = {at(0.16f, 0.5f), at(0.36f, 0.3f), w};
    hand.fingers[Index] = {at(0.33f, 0.86f), at(0.38f, 0.52f), w};
    hand.fingers[Middle] = {at(0.5f, 0.9f), at(0.5f, 0.53f), w};
    hand.fingers[Ring] = {at(0.66f, 0.85f), at(0.62f, 0.52f), w};
    hand.fingers[Little] = {at(0.8f, 0.73f), at(0.72f, 0.48f), w};
    hand.wrist = at(0.54f, 0.14f);
    // The negative fraction puts the arm's end outside the box, so the forearm runs on past the
    // edge.
    hand.arm = at(0.56f, -0.3f);
    hand.skin = skin;
    for (std::size_t f = 0; f < 5; ++f) hand.fingers[f].width = w * kFingerWidths[f];
    hand.wristHalf = (hand.fingers[Index].base - hand.fingers[Little].base).length() * 0.5f + w * 0.3f;
    return hand;
}

HandGeometry HandGeometry::from(const Options& options) {
    HandGeometry hand;
    for (std::size_t f = 0; f < 5; ++f) hand.fingers[f] = digitOf(options, kFingerNames[f]);
    hand.wrist = pointOption(options, "wrist").value_or(Vec{});
    // Without an arm point the forearm runs 200 straight down from the wrist.
    hand.arm = pointOption(options, "arm").value_or(hand.wrist - Vec{0.0f, 200.0f});
    hand.palmExtra = pointsOption(options, "palm");
    // The fingers must be read before this, because the default width comes from their lengths:
    // index, middle and ring of 100, 110 and 90 average 100, which gives 32, and the thumb then
    // gets 35.84.
    const float width =
        numberOption(options, "width").value_or(meanLength(hand.fingers, Index, Ring) * 0.32f);
    for (std::size_t f = 0; f < 5; ++f) hand.fingers[f].width = width * kFingerWidths[f];
    // The option is the full width across the wrist, and the factors halve and slightly narrow it,
    // so 100 gives 46. The same factors apply to the default, which is the spread of the finger
    // bases plus one finger width.
    hand.wristHalf = numberOption(options, "wristwidth")
                         .value_or((hand.fingers[Index].base - hand.fingers[Little].base).length() + width) *
                     0.5f * 0.92f;
    hand.skin = skinOf(options, whoOf(options));
    return hand;
}

// Only positions shift; widths and the wrist's half width are sizes and stay as they are.
void HandGeometry::move(Vec by) {
    moveDigits(fingers, by);
    wrist = wrist + by;
    arm = arm + by;
    for (Vec& p : palmExtra) p = p + by;
}

// The finger must be 0 to 4, as the index is not checked. A finger 50 wide gets a nail with a half
// length of 23.
Nail HandGeometry::nail(int finger) const {
    return nailOn(fingers[static_cast<std::size_t>(finger)], 0.36f, 0.46f);
}

// Takes both sides of every digit's base and both sides of the wrist, 12 points besides any extra
// ones, and wraps them in a hull. The order in which they are added therefore does not matter, and
// an extra point inside the outline changes nothing.
std::vector<Vec> HandGeometry::palm() const {
    std::vector<Vec> points = palmExtra;
    for (std::size_t f = Index; f <= Little; ++f) {
        const Digit& d = fingers[f];
        const Vec side = d.direction().perpendicular() * (d.width * 0.5f);
        points.push_back(d.base + side);
        points.push_back(d.base - side);
    }
    const Digit& thumb = fingers[Thumb];
    const Vec thumbSide = thumb.direction().perpendicular() * (thumb.width * 0.5f);
    points.push_back(thumb.base + thumbSide);
    points.push_back(thumb.base - thumbSide);
    const Vec across = armDirection().perpendicular() * wristHalf;
    points.push_back(wrist + across);
    points.push_back(wrist - across);
    return convexHull(points);
}

Region HandGeometry::backOfHand() const {
    return roundedPolygon(palm(), fingers[Index].width * 0.3f);
}

Region HandGeometry::forearm() const {
    return Region(Capsule{wrist, arm, wristHalf, wristHalf * 1.12f});
}

Region HandGeometry::skinArea() const {
    Region area = backOfHand();
    area.add(forearm());
    for (const Digit& d : fingers) area.add(digitForm(d));
    return area;
}

Vec HandGeometry::backCentre() const {
    Vec sum;
    for (std::size_t f = Index; f <= Little; ++f) sum = sum + fingers[f].base;
    // The average of the four finger bases, thumb left out, moved 45 percent of the way to the
    // wrist: bases at height 100 and a wrist at 0 give 55.
    return lerp(sum / 4.0f, wrist, 0.45f);
}

// --- Foot -----------------------------------------------------------------------------------

FootGeometry FootGeometry::standIn(Box box, Rgb skin) {
    FootGeometry foot;
    const auto at = [&](float u, float v) { return box.at(u, v); };
    const float w = box.w * 0.1f;
    // The toes point down the box, with tips at lower fractions than their bases, while the leg
    // leaves through the top at 1.3.
    foot.toes[Big] = {at(0.3f, 0.12f), at(0.31f, 0.27f), w};
    foot.toes[Second] = {at(0.45f, 0.08f), at(0.44f, 0.24f), w};
    foot.toes[Third] = {at(0.57f, 0.1f), at(0.54f, 0.24f), w};
    foot.toes[Fourth] = {at(0.67f, 0.14f), at(0.63f, 0.26f), w};
    foot.toes[Little] = {at(0.76f, 0.2f), at(0.71f, 0.29f), w};
    foot.ankle = at(0.5f, 0.55f);
    foot.leg = at(0.5f, 1.3f);
    foot.ankleHalf = box.w * 0.17f;
    foot.skin = skin;
    for (std::size_t t = 0; t < 5; ++t) foot.toes[t].width = w * kToeWidths[t];
    return foot;
}

FootGeometry FootGeometry::from(const Options& options) {
    FootGeometry foot;
    for (std::size_t t = 0; t < 5; ++t) foot.toes[t] = digitOf(options, kToeNames[t]);
    foot.ankle = pointOption(options, "ankle").value_or(Vec{});
    foot.leg = pointOption(options, "leg").value_or(foot.ankle + Vec{0.0f, 400.0f});
    // Second to fourth toes set the common width, leaving out the big and the little one. A mean
    // length of 60 gives 33, and the big toe becomes 47.85 wide. The toes must have been read by
    // now.
    const float width =
        numberOption(options, "width").value_or(meanLength(foot.toes, Second, Fourth) * 0.55f);
    for (std::size_t t = 0; t < 5; ++t) foot.toes[t].width = width * kToeWidths[t];
    // When no width is given, big and little toe bases 100 apart and a toe width of 30 make 36 +
    // 12 = 48.
    foot.ankleHalf =
        numberOption(options, "anklewidth")
            .value_or((foot.toes[Big].base - foot.toes[Little].base).length() * 0.36f + width * 0.4f);
    foot.skin = skinOf(options, whoOf(options));
    return foot;
}

void FootGeometry::move(Vec by) {
    moveDigits(toes, by);
    ankle = ankle + by;
    leg = leg + by;
}

Nail FootGeometry::nail(int toe) const {
    return nailOn(toes[static_cast<std::size_t>(toe)], 0.34f, 0.32f);
}

// Same construction as the palm, but the toe sides reach out by 0.55 of the width instead of half,
// so the sole is a little wider than the toes at their bases.
Region FootGeometry::sole() const {
    std::vector<Vec> points;
    for (const Digit& d : toes) {
        const Vec side = d.direction().perpendicular() * (d.width * 0.55f);
        points.push_back(d.base + side);
        points.push_back(d.base - side);
    }
    const Vec across = legDirection().perpendicular() * (ankleHalf * 1.02f);
    points.push_back(ankle + across);
    points.push_back(ankle - across);
    return roundedPolygon(convexHull(points), toes[Second].width * 0.45f);
}

float FootGeometry::shinHalfAt(float t) const {
    // The calf swells a little above the ankle.
    return ankleHalf * (1.0f + 0.28f * std::min(t * 2.2f, 1.0f));
}

Region FootGeometry::shin() const {
    // The shin is split at 0.45, where the swell is nearly complete (1.277 of the ankle against
    // 1.28 at the end). The first capsule holds the taper and the second is almost straight; one
    // capsule would spread the taper over the whole leg.
    Region region(Capsule{ankle, shinAt(0.45f), ankleHalf, shinHalfAt(0.45f)});
    region.add(Capsule{shinAt(0.45f), leg, shinHalfAt(0.45f), shinHalfAt(1.0f)});
    return region;
}

Region FootGeometry::skinArea() const {
    Region area = sole();
    area.add(shin());
    for (const Digit& d : toes) area.add(digitForm(d));
    return area;
}

// --- Face -----------------------------------------------------------------------------------

FaceGeometry FaceGeometry::standIn(Box box, Rgb skin, Who who) {
    FaceGeometry face;
    face.centre = box.at(0.5f, 0.58f);
    face.half = {box.w * 0.32f, box.h * 0.3f};
    // Keeps the face narrower than it is tall in a wide box: 400 by 400 gives half sizes of 128
    // and 120, and the width is cut to 98.4. The eyes are placed from this width, so the cut has
    // to come first.
    face.half.x = std::min(face.half.x, face.half.y * 0.82f);
    face.eyes = {face.centre + Vec{-face.half.x * 0.42f, face.half.y * 0.08f},
                 face.centre + Vec{face.half.x * 0.42f, face.half.y * 0.08f}};
    face.mouth = face.centre - Vec{0.0f, face.half.y * 0.52f};
    face.skin = skin;
    face.hair = palette::kHair;
    face.who = who;
    return face;
}

FaceGeometry FaceGeometry::from(const Options& options) {
    FaceGeometry face;
    face.who = whoOf(options);
    face.centre = pointOption(options, "centre").value_or(Vec{});
    // The option is the full size, halved here; the default gives half sizes of 150 and 190.
    face.half = pointOption(options, "size").value_or(Vec{300.0f, 380.0f}) * 0.5f;
    const std::vector<Vec> eyes = pointsOption(options, "eyes");
    // Eyes are taken only as a pair. Any other number of points falls back to places worked out
    // from the face: with the default size, 63 to either side of the centre and 15.2 above it.
    face.eyes = eyes.size() == 2
                    ? std::array<Vec, 2>{eyes[0], eyes[1]}
                    : std::array<Vec, 2>{face.centre + Vec{-face.half.x * 0.42f, face.half.y * 0.08f},
                                         face.centre + Vec{face.half.x * 0.42f, face.half.y * 0.08f}};
    face.mouth = pointOption(options, "mouth").value_or(face.centre - Vec{0.0f, face.half.y * 0.52f});
    face.skin = skinOf(options, face.who);
    face.hair = colourOption(options, "hair").value_or(palette::kHair);
    return face;
}

void FaceGeometry::move(Vec by) {
    centre = centre + by;
    eyes[0] = eyes[0] + by;
    eyes[1] = eyes[1] + by;
    mouth = mouth + by;
}

// The two ellipses together keep the full height: the upper one reaches 0.08 + 0.92 = 1 half
// height above the centre, the lower one 0.3 + 0.7 = 1 below it. A change to one offset needs a
// matching change to its radius.
Region FaceGeometry::oval() const {
    // Wider at the cheeks than at the chin.
    Region region(Ellipse{centre + Vec{0.0f, half.y * 0.08f}, half.x, half.y * 0.92f, 0.0f});
    region.add(Ellipse{centre - Vec{0.0f, half.y * 0.3f}, half.x * 0.8f, half.y * 0.7f, 0.0f});
    return region;
}

// Side 0 is the one with the smaller x, matching the order of the default eyes. The height follows
// the eyes, not the centre, so ears stay level with eyes given by options.
Vec FaceGeometry::ear(int side) const {
    const float s = side == 0 ? -1.0f : 1.0f;
    return {centre.x + s * half.x * 0.98f, (eyes[0].y + eyes[1].y) * 0.5f - half.y * 0.22f};
}

Vec FaceGeometry::cheek(int side) const {
    const Vec eye = eyes[static_cast<std::size_t>(side)];
    const float s = side == 0 ? -1.0f : 1.0f;
    // The x sits slightly outside the eye and only the height is taken from the line to the mouth,
    // so the cheeks do not draw in towards the middle.
    return {eye.x + s * half.x * 0.12f, lerp(eye, mouth, 0.55f).y};
}

Vec FaceGeometry::nose() const {
    return lerp(lerp(eyes[0], eyes[1], 0.5f), mouth, 0.55f);
}

Vec FaceGeometry::brow() const {
    return lerp(eyes[0], eyes[1], 0.5f) + Vec{0.0f, half.y * 0.3f};
}

Vec FaceGeometry::parting() const {
    return centre + Vec{0.0f, half.y * 0.86f};
}

// --- Figure ---------------------------------------------------------------------------------

FigureGeometry FigureGeometry::standIn(Box box, Rgb skin, Who who) {
    FigureGeometry figure;
    figure.feet = box.at(0.5f, 0.02f);
    // The radius comes before the head because the head's centre lies one radius below the 0.98
    // mark: a box 500 high from 0 gives a radius of 50 and a centre at 440.
    figure.headRadius = box.h * 0.1f;
    figure.head = box.at(0.5f, 0.98f) - Vec{0.0f, figure.headRadius};
    figure.skin = skin;
    figure.hair = palette::kHair;
    figure.who = who;
    return figure;
}

FigureGeometry FigureGeometry::from(const Options& options) {
    FigureGeometry figure;
    figure.who = whoOf(options);
    figure.head = pointOption(options, "head").value_or(Vec{});
    figure.feet = pointOption(options, "feet").value_or(figure.head - Vec{0.0f, 500.0f});
    // The option is a diameter. The default doubles its share so that the closing half leaves 11
    // percent of the distance from head to feet: 500 gives a radius of 55.
    figure.headRadius =
        numberOption(options, "headsize").value_or((figure.head.y - figure.feet.y) * 0.11f * 2.0f) * 0.5f;
    // Hands and elbows count only as a pair; otherwise they stay empty, and hand and elbow work
    // out places of their own.
    if (const std::vector<Vec> hands = pointsOption(options, "hands"); hands.size() == 2)
        figure.hands = std::array<Vec, 2>{hands[0], hands[1]};
    if (const std::vector<Vec> elbows = pointsOption(options, "elbows"); elbows.size() == 2)
        figure.elbows = std::array<Vec, 2>{elbows[0], elbows[1]};
    figure.shoulderWidth = numberOption(options, "shoulders");
    figure.skin = skinOf(options, figure.who);
    figure.hair = colourOption(options, "hair").value_or(palette::kHair);
    return figure;
}

void FigureGeometry::move(Vec by) {
    head = head + by;
    feet = feet + by;
    for (auto* points : {&hands, &elbows}) {
        // Points that were not given are skipped; their fallbacks are computed from head and feet,
        // which have already moved.
        if (!*points) continue;
        for (Vec& p : **points) p = p + by;
    }
}

// Here u counts breadths sideways from the head and v counts heights up from the feet, so (0, 0)
// lies level with the feet, below the head.
Vec FigureGeometry::at(float u, float v) const {
    return {head.x + u * breadth(), feet.y + v * height()};
}

// Built from the head on every call, so it follows a moved figure without a face of its own to
// keep in step.
FaceGeometry FigureGeometry::face() const {
    FaceGeometry face;
    face.who = who;
    face.centre = head - Vec{0.0f, headRadius * 0.08f};
    face.half = {headRadius * 0.8f, headRadius * 0.95f};
    face.eyes = {face.centre + Vec{-face.half.x * 0.42f, face.half.y * 0.05f},
                 face.centre + Vec{face.half.x * 0.42f, face.half.y * 0.05f}};
    face.mouth = face.centre - Vec{0.0f, face.half.y * 0.5f};
    face.skin = skin;
    face.hair = hair;
    return face;
}

Vec FigureGeometry::hand(int side) const {
    if (hands) return (*hands)[static_cast<std::size_t>(side)];
    return at(side == 0 ? -1.12f : 1.12f, 0.42f);
}

// Given elbows win. With neither elbows nor hands the arm hangs at the side, in line with the
// default hand; with hands alone the elbow is placed between shoulder and hand.
Vec FigureGeometry::elbow(int side) const {
    if (elbows) return (*elbows)[static_cast<std::size_t>(side)];
    if (!hands) return at(side == 0 ? -1.12f : 1.12f, 0.58f);
    // Half-way from the shoulder to the hand, bent outwards.
    const float outwards = side == 0 ? -1.0f : 1.0f;
    // With a shoulder at x -40, a hand at -60 and a unit of 2, the middle is -50 and the bend
    // takes it to -55.
    return lerp(shoulder(side), hand(side), 0.5f) + Vec{outwards * unit() * 2.5f, 0.0f};
}

Vec FigureGeometry::shoulder(int side) const {
    return at(side == 0 ? -0.9f : 0.9f, 0.73f);
}

Region FigureGeometry::skinArea() const {
    const float u = unit();
    Region area = face().oval();
    area.add(Capsule{at(0.0f, 0.8f), at(0.0f, 0.7f), u * 3.2f, u * 3.6f});
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? -1.0f : 1.0f;
        // Upper arm and forearm share a radius of 2.8 units at the elbow, so the two capsules join
        // without a step.
        area.add(Capsule{shoulder(side), elbow(side), u * 3.4f, u * 2.8f});
        area.add(Capsule{elbow(side), hand(side), u * 2.8f, u * 2.3f});
        area.add(Circle{hand(side) - Vec{0.0f, u * 1.5f}, u * 3.0f});
        area.add(Capsule{at(s * 0.32f, 0.08f), at(s * 0.36f, 0.015f), u * 2.4f, u * 2.6f});
    }
    return area;
}

// --- Bodies of the manifest -----------------------------------------------------------------

Body standInBody(BodyKind kind, Box box, const Options& options) {
    const Who who = whoOf(options);
    const Rgb skin = skinOf(options, who);
    // Of the options only who and skin count here; the box sets every position.
    switch (kind) {
        case BodyKind::Hand:
            return HandGeometry::standIn(box, skin);
        case BodyKind::Foot:
            return FootGeometry::standIn(box, skin);
        case BodyKind::Face:
            return FaceGeometry::standIn(box, skin, who);
        case BodyKind::Figure:
            return FigureGeometry::standIn(box, skin, who);
    }
    return {};
}

// Reads the geometry from the entry's options and shifts it by the offset before wrapping it. An
// unknown kind gives a default Body and not an error, so a caller has to allow for that.
Body makeBody(const BodyEntry& entry, Vec offset) {
    const auto moved = [offset](auto geometry) {
        geometry.move(offset);
        return Body(geometry);
    };
    if (entry.kind == "hand") return moved(HandGeometry::from(entry.options));
    if (entry.kind == "foot") return moved(FootGeometry::from(entry.options));
    if (entry.kind == "face") return moved(FaceGeometry::from(entry.options));
    if (entry.kind == "figure") return moved(FigureGeometry::from(entry.options));
    return {};
}

}  // namespace artgen
