#include "tools/artgen/DrawKit.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/ShapeFamilies.h"

namespace artgen {

namespace {

using namespace palette;

constexpr BodyKind kOnFoot[] = {BodyKind::Foot};

int toeOf(const Sketch& s) {
    const std::string_view name = s.word("toe", "big");
    for (int t = 0; t < 5; ++t) {
        if (kToeNames[t] == name) return t;
    }
    return FootGeometry::Big;
}

Region nailForm(const Nail& nail) {
    return Ellipse{nail.centre, nail.halfWidth, nail.halfLength, nail.degrees};
}

void paintToenail(Sketch& s, const Nail& nail) {
    s.fill(nailForm(nail), Style(kNail).outline(lineFor(kNail), std::max(1.0f, s.ink() * 0.6f)));
    const Vec side = Vec{1.0f, 0.0f}.rotated(nail.degrees);
    s.flat(Ellipse{nail.centre - side * (nail.halfWidth * 0.35f), nail.halfWidth * 0.18f,
                   nail.halfLength * 0.5f, nail.degrees},
           kWhite, 0.6f);
}

// The leg and the foot seen from the front, the toes towards the bottom of the picture.
void paintFoot(Sketch& s) {
    const FootGeometry foot = s.foot();
    const Rgb line = lineFor(foot.skin);
    const Style skin = Style(foot.skin).outline(line, s.ink() * 1.2f);
    s.fill(foot.skinArea(), skin);
    // The toes keep their own edges below the foot.
    for (int t = FootGeometry::Little; t >= FootGeometry::Big; --t) {
        const Digit& d = foot.toes[static_cast<std::size_t>(t)];
        const Vec end = d.tip + d.direction() * (d.width * 0.06f);
        ClipScope clip(s.painter(), Capsule{d.along(0.35f), end + d.direction() * d.width, d.width * 0.9f,
                                            d.width * 0.9f});
        s.fill(Capsule{d.base, end, d.width * 0.52f, d.width * 0.5f}, skin);
    }
    const Rgb fold = mix(foot.skin, line, 0.45f);
    for (int t = FootGeometry::Big; t <= FootGeometry::Little; ++t) {
        const Digit& d = foot.toes[static_cast<std::size_t>(t)];
        const Vec at = d.along(0.22f);
        const Vec across = d.direction().perpendicular() * (d.width * 0.25f);
        s.flat(Region::stroke(curve(at - across, at + d.direction() * (d.width * 0.08f), at + across, 6),
                              std::max(0.8f, s.ink() * 0.4f)),
               fold, 0.8f);
        paintToenail(s, foot.nail(t));
    }
    // The ankle bones either side.
    const Vec across = foot.legDirection().perpendicular() * (foot.ankleHalf * 0.8f);
    for (float side : {-1.0f, 1.0f})
        s.flat(Region::stroke(arc(foot.ankle + across * side, foot.ankleHalf * 0.18f,
                                  side < 0 ? 60.0f : -120.0f, side < 0 ? 240.0f : 60.0f, 8),
                              std::max(0.8f, s.ink() * 0.4f)),
               fold, 0.7f);
}

void paintToenails(Sketch& s) {
    const FootGeometry foot = s.foot();
    for (int t = FootGeometry::Big; t <= FootGeometry::Little; ++t) paintToenail(s, foot.nail(t));
}

// Polish on one toenail (toe=NAME).
void paintToePolish(Sketch& s) {
    const Nail nail = s.foot().nail(toeOf(s));
    const Rgb colour = s.colour(gem(s.variant()));
    s.fill(nailForm({nail.centre, nail.halfWidth * 0.9f, nail.halfLength * 0.9f, nail.degrees}),
           Style(colour).outline(darker(colour, 0.3f), std::max(1.0f, s.ink() * 0.5f)));
    const Vec side = Vec{1.0f, 0.0f}.rotated(nail.degrees);
    s.flat(Ellipse{nail.centre - side * (nail.halfWidth * 0.35f), nail.halfWidth * 0.2f,
                   nail.halfLength * 0.5f, nail.degrees},
           kWhite, 0.65f);
}

// A crack across one toenail (toe=NAME), for the file to smooth.
void paintCrackedNail(Sketch& s) {
    const Nail nail = s.foot().nail(toeOf(s));
    const Vec up = Vec{0.0f, 1.0f}.rotated(nail.degrees);
    const Vec side = Vec{1.0f, 0.0f}.rotated(nail.degrees);
    const float w = nail.halfWidth;
    const float l = nail.halfLength;
    s.flat(Region::stroke({nail.centre - side * (w * 0.8f) + up * (l * 0.3f),
                           nail.centre - side * (w * 0.2f) - up * (l * 0.1f),
                           nail.centre + side * (w * 0.25f) + up * (l * 0.2f),
                           nail.centre + side * (w * 0.8f) - up * (l * 0.25f)},
                          std::max(0.9f, w * 0.1f)),
           kInk, 0.85f);
    s.flat(Region::stroke({nail.centre - side * (w * 0.2f) - up * (l * 0.1f),
                           nail.centre - side * (w * 0.1f) - up * (l * 0.7f)},
                          std::max(0.7f, w * 0.07f)),
           kInk, 0.7f);
}

// The stretch of a toe's line that a picture covers, as shares of the way from its base to its
// tip: the hair and the wax lie where the scene puts their pictures along the toe, or on the
// foot just above it.
std::pair<float, float> stretchUnder(const Sketch& s, const Digit& d) {
    const float length = std::max(d.length(), 1.0f);
    const float middle = std::clamp(dot(s.box().centre() - d.base, d.direction()) / length, -1.0f, 1.0f);
    const float reach = s.box().side() * 0.4f / length;
    return {std::max(middle - reach, -1.0f), std::min(middle + reach, 1.0f)};
}

// Fine hairs on one toe (toe=NAME) where its picture lies, for the wax to take away.
void paintToeHair(Sketch& s) {
    const Digit d = s.foot().toes[static_cast<std::size_t>(toeOf(s))];
    const auto [from, to] = stretchUnder(s, d);
    kit::Scatter scatter(s.seed());
    const Vec across = d.direction().perpendicular();
    for (int i = 0; i < 7; ++i) {
        const Vec root =
            d.along(scatter.between(from, to)) + across * (d.width * scatter.between(-0.3f, 0.3f));
        const Vec tip =
            root - d.direction() * (d.width * 0.22f) + across * (d.width * scatter.between(-0.12f, 0.12f));
        s.flat(Region::stroke(curve(root, lerp(root, tip, 0.5f) + across * (d.width * 0.06f), tip, 4),
                              std::max(0.6f, d.width * 0.025f)),
               kHair, 0.9f);
    }
}

// A layer of warm wax over one toe (toe=NAME) where its picture lies.
void paintWax(Sketch& s) {
    const Digit d = s.foot().toes[static_cast<std::size_t>(toeOf(s))];
    const auto [from, to] = stretchUnder(s, d);
    const Rgb colour = s.colour(mix(kHaldi, kOrange, 0.3f));
    s.fill(Capsule{d.along(from), d.along(to), d.width * 0.5f, d.width * 0.44f},
           Style(colour).outline(darker(colour, 0.25f), std::max(1.0f, s.ink() * 0.6f)).faded(0.92f));
    kit::shine(s, d.along(from + (to - from) * 0.6f), d.width * 0.14f, d.width * 0.2f, 0.6f);
}

constexpr KeySpec kToeKeys[] = {{"toe", ValueType::Word, kToeNames}};

constexpr ShapeInfo kShapes[] = {
    {"foot", {}, kOnFoot, paintFoot},
    {"toenails", {}, kOnFoot, paintToenails},
    {"toepolish", kToeKeys, kOnFoot, paintToePolish},
    {"crackednail", kToeKeys, kOnFoot, paintCrackedNail},
    {"toehair", kToeKeys, kOnFoot, paintToeHair},
    {"wax", kToeKeys, kOnFoot, paintWax},
};

}  // namespace

std::span<const ShapeInfo> footShapes() {
    return kShapes;
}

}  // namespace artgen
