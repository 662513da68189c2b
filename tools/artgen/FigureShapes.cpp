#include "tools/artgen/DrawKit.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/ShapeFamilies.h"

namespace artgen {

namespace {

using namespace palette;

constexpr BodyKind kOnFigure[] = {BodyKind::Figure};
constexpr BodyKind kOnFaceOrFigure[] = {BodyKind::Face, BodyKind::Figure};

Style clothStyle(const Sketch& s, Rgb colour) {
    return Style(colour).outline(lineFor(colour), s.ink()).shaded(0.25f);
}

// Where the sleeves end, as a share of the way from the elbow to the hand, wherever the hand is:
// the sherwani's a little above the wrist, the kurta's rolled up below the elbow.
constexpr float kSherwaniCuff = 0.75f;
constexpr float kKurtaCuff = 0.3f;

float sign(int side) {
    return side == 0 ? -1.0f : 1.0f;
}

// The forearms from where the sleeves end (a share of the way from the elbow to the hand), and
// the hands.
Region forearms(const FigureGeometry& f, float cuff) {
    const float u = f.unit();
    Region arms;
    for (int side = 0; side < 2; ++side) {
        arms.add(Capsule{lerp(f.elbow(side), f.hand(side), cuff), f.hand(side), u * 2.7f, u * 2.2f});
        arms.add(Circle{f.hand(side) - Vec{0.0f, u * 1.6f}, u * 3.0f});
    }
    return arms;
}

// Hands held in front of the body (hands= on its line) lie over the clothes: a garment leaves
// the forearms below its sleeves clear, so that the arms of the body drawn under it, and the
// bangles on them, show through.
class Garment {
public:
    Garment(Sketch& s, const FigureGeometry& f, float cuff) {
        if (!f.hands) return;
        m_arms = forearms(f, cuff);
        m_clear.emplace(s.painter(), kit::outside(s.box(), *m_arms));
    }
    // A region of the garment less the forearms over it, for painting clipped to the garment.
    [[nodiscard]] Region without(Region region) const {
        if (m_arms) region.cut(*m_arms);
        return region;
    }

private:
    std::optional<Region> m_arms;
    std::optional<ClipScope> m_clear;
};

// The body without its head: neck, arms, hands, legs and feet, in a plain slip.
void paintFigure(Sketch& s) {
    const FigureGeometry f = s.figure();
    const float u = f.unit();
    const Style skin = Style(f.skin).outline(lineFor(f.skin), s.ink());
    Region body(Capsule{f.at(0.0f, 0.84f), f.at(0.0f, 0.72f), u * 3.2f, u * 3.6f});
    for (int side = 0; side < 2; ++side) {
        const float x = sign(side);
        body.add(Capsule{f.shoulder(side), f.elbow(side), u * 3.2f, u * 2.7f});
        body.add(Capsule{f.elbow(side), f.hand(side), u * 2.7f, u * 2.2f});
        body.add(Circle{f.hand(side) - Vec{0.0f, u * 1.6f}, u * 3.0f});
        body.add(Capsule{f.at(x * 0.3f, 0.46f), f.at(x * 0.3f, 0.24f), u * 4.2f, u * 3.4f});
        body.add(Capsule{f.at(x * 0.3f, 0.24f), f.at(x * 0.3f, 0.05f), u * 3.4f, u * 2.4f});
        body.add(Ellipse{f.at(x * 0.36f, 0.025f), u * 4.2f, u * 2.2f, 0.0f});
    }
    s.fill(body, skin);
    const Rgb slip = s.colour(kCream);
    std::vector<Vec> torso{f.at(-0.82f, 0.74f), f.at(0.82f, 0.74f), f.at(0.5f, 0.55f),
                           f.at(0.7f, 0.36f),   f.at(-0.7f, 0.36f), f.at(-0.5f, 0.55f)};
    const Garment garment(s, f, 0.0f);
    s.fill(roundedPolygon(torso, u * 2.0f), clothStyle(s, slip));
}

// The bride's lehenga: a blouse and a wide skirt with golden borders, down to the ground or,
// length=ankle, to above the bare feet.
void paintLehenga(Sketch& s) {
    const FigureGeometry f = s.figure();
    const float u = f.unit();
    const int v = s.variant();
    const Rgb cloth = s.colour(fabric(v));
    const Rgb border = v % 2 == 0 ? kGold : lighter(kGold, 0.2f);
    const float hem = s.word("length", "floor") == "ankle" ? 0.11f : 0.0f;
    const float flare = hem > 0.0f ? 1.0f : 1.2f;
    const Garment garment(s, f, 0.0f);
    std::vector<Vec> blouse{f.at(-0.88f, 0.745f), f.at(-0.3f, 0.76f),  f.at(0.0f, 0.7f),
                            f.at(0.3f, 0.76f),    f.at(0.88f, 0.745f), f.at(1.0f, 0.66f),
                            f.at(0.55f, 0.55f),   f.at(-0.55f, 0.55f), f.at(-1.0f, 0.66f)};
    s.fill(roundedPolygon(blouse, u * 1.5f), clothStyle(s, darker(cloth, 0.1f)));
    s.flat(Region::stroke({f.at(-0.3f, 0.755f), f.at(0.0f, 0.705f), f.at(0.3f, 0.755f)}, u * 0.8f), border);
    std::vector<Vec> skirt{f.at(-0.52f, 0.56f), f.at(0.52f, 0.56f)};
    for (int i = 12; i >= 0; --i) {
        const float t = static_cast<float>(i) / 12.0f;
        skirt.push_back(f.at(-flare + 2.0f * flare * t, hem + (i % 2 == 0 ? 0.015f : 0.035f)));
    }
    const Region lehenga(Polygon{skirt});
    s.fill(lehenga, clothStyle(s, cloth));
    ClipScope clip(s.painter(), garment.without(lehenga));
    s.fill(Polygon{{f.at(-1.3f, hem), f.at(1.3f, hem), f.at(1.25f, hem + 0.12f), f.at(-1.25f, hem + 0.12f)}},
           Style(border).shaded(0.3f));
    s.fill(RoundBox{f.at(0.0f, 0.54f), {u * 16.0f, u * 1.6f}, u}, Style(border));
    kit::Scatter scatter(s.seed());
    for (int i = 0; i < 18; ++i) {
        const float t = scatter.between(0.2f, 0.5f);
        const float half = 0.55f + (0.5f - t) * 1.4f;
        const Vec at = f.at(scatter.between(-half, half), t);
        if (v % 3 == 0)
            kit::flower(s, at, u * 1.6f, border, 5);
        else
            s.flat(Circle{at, u * 0.9f}, border);
    }
    for (int i = 0; i < 10; ++i)
        kit::flower(s, f.at((-1.1f + 0.245f * static_cast<float>(i)) * flare / 1.2f, hem + 0.065f), u * 1.7f,
                    lighter(cloth, 0.5f), 5);
}

// A dupatta over the head and down past the shoulders, its face clear.
void paintVeil(Sketch& s) {
    const FaceGeometry face = s.face();
    const int v = s.variant();
    const Rgb cloth = s.colour(lighter(fabric(v), 0.15f));
    const Vec c = face.centre;
    const Vec h = face.half;
    const bool onFigure = std::holds_alternative<FigureGeometry>(s.body());
    const float drop = onFigure ? h.y * 4.5f : h.y * 2.2f;
    std::vector<Vec> outline =
        curve(c + Vec{-h.x * 1.45f, -drop}, c + Vec{-h.x * 1.7f, h.y * 1.9f}, c + Vec{0.0f, h.y * 1.45f}, 16);
    const std::vector<Vec> right =
        curve(c + Vec{0.0f, h.y * 1.45f}, c + Vec{h.x * 1.7f, h.y * 1.9f}, c + Vec{h.x * 1.45f, -drop}, 16);
    outline.insert(outline.end(), right.begin() + 1, right.end());
    // Open round the face down to the chin; the neck and the shoulders stay covered.
    Region veil(Polygon{outline});
    veil.cut(Ellipse{c - Vec{0.0f, h.y * 0.12f}, h.x * 1.04f, h.y * 0.8f, 0.0f});
    s.fill(veil, Style(cloth).outline(lineFor(cloth), s.ink()).faded(0.88f));
    ClipScope clip(s.painter(), veil);
    s.flat(Region::stroke(curve(c + Vec{-h.x * 1.1f, -h.y * 0.3f}, c + Vec{0.0f, h.y * 1.7f},
                                c + Vec{h.x * 1.1f, -h.y * 0.3f}, 16),
                          h.x * 0.07f),
           kGold);
    for (Vec at : kit::evenly(curve(c + Vec{-h.x * 1.4f, -drop * 0.9f}, c + Vec{0.0f, h.y * 1.8f},
                                    c + Vec{h.x * 1.4f, -drop * 0.9f}, 20),
                              h.x * 0.25f))
        s.flat(Circle{at, h.x * 0.03f}, kGold);
}

// The groom's sherwani: a long coat with a standing collar over narrow trousers and shoes.
void paintSherwani(Sketch& s) {
    const FigureGeometry f = s.figure();
    const float u = f.unit();
    const int v = s.variant();
    const Rgb coat = s.colour(v % 2 == 1 ? mix(fabric(v), kIvory, 0.55f) : fabric(v));
    const Rgb trousers = kCream;
    const Garment garment(s, f, kSherwaniCuff);
    for (int side = 0; side < 2; ++side) {
        const float x = sign(side);
        s.fill(Capsule{f.at(x * 0.3f, 0.3f), f.at(x * 0.3f, 0.05f), u * 3.8f, u * 2.7f},
               clothStyle(s, trousers));
        std::vector<Vec> shoe{f.at(x * 0.14f, 0.045f), f.at(x * 0.56f, 0.045f), f.at(x * 0.72f, 0.03f),
                              f.at(x * 0.6f, 0.0f), f.at(x * 0.14f, 0.0f)};
        s.fill(roundedPolygon(shoe, u * 0.8f), clothStyle(s, kGold));
        const Vec cuff = lerp(f.elbow(side), f.hand(side), kSherwaniCuff);
        s.fill(Capsule{f.shoulder(side), f.elbow(side), u * 3.6f, u * 3.1f}, clothStyle(s, coat));
        s.fill(Capsule{f.elbow(side), cuff, u * 3.1f, u * 2.8f}, clothStyle(s, coat));
    }
    std::vector<Vec> body{f.at(-0.9f, 0.75f), f.at(0.9f, 0.75f),  f.at(0.72f, 0.5f),
                          f.at(0.86f, 0.2f),  f.at(-0.86f, 0.2f), f.at(-0.72f, 0.5f)};
    s.fill(roundedPolygon(body, u * 1.6f), clothStyle(s, coat));
    s.fill(RoundBox{f.at(0.0f, 0.76f), {u * 4.2f, u * 1.6f}, u * 0.8f}, clothStyle(s, darker(coat, 0.15f)));
    s.flat(Region::stroke({f.at(0.0f, 0.75f), f.at(0.0f, 0.2f)}, u * 0.5f), lineFor(coat));
    for (int i = 0; i < 5; ++i)
        s.fill(Circle{f.at(0.08f, 0.71f - 0.06f * static_cast<float>(i)), u * 0.8f},
               Style(kGold).outline(kDarkGold, s.ink() * 0.6f));
    ClipScope clip(s.painter(), garment.without(roundedPolygon(body, u * 1.6f)));
    s.fill(Polygon{{f.at(-1.0f, 0.2f), f.at(1.0f, 0.2f), f.at(1.0f, 0.25f), f.at(-1.0f, 0.25f)}},
           Style(kGold).faded(0.9f));
}

// The groom's kurta: a long plain shirt to the knees, its sleeves rolled up below the elbows,
// over a white pyjama that stops above the bare feet.
void paintKurta(Sketch& s) {
    const FigureGeometry f = s.figure();
    const float u = f.unit();
    const Rgb cloth = s.colour(lighter(kYellow, 0.25f));
    const Garment garment(s, f, kKurtaCuff);
    for (int side = 0; side < 2; ++side) {
        const float x = sign(side);
        s.fill(Capsule{f.at(x * 0.3f, 0.34f), f.at(x * 0.3f, 0.1f), u * 4.0f, u * 3.0f},
               clothStyle(s, kWhite));
    }
    std::vector<Vec> body{f.at(-0.9f, 0.75f), f.at(0.9f, 0.75f),  f.at(0.74f, 0.5f),
                          f.at(0.9f, 0.27f),  f.at(-0.9f, 0.27f), f.at(-0.74f, 0.5f)};
    s.fill(roundedPolygon(body, u * 1.6f), clothStyle(s, cloth));
    for (int side = 0; side < 2; ++side) {
        const Vec cuff = lerp(f.elbow(side), f.hand(side), kKurtaCuff);
        s.fill(Capsule{f.shoulder(side), f.elbow(side), u * 3.6f, u * 3.2f}, clothStyle(s, cloth));
        s.fill(Capsule{f.elbow(side), cuff, u * 3.2f, u * 3.1f}, clothStyle(s, cloth));
    }
    s.fill(RoundBox{f.at(0.0f, 0.76f), {u * 3.6f, u * 1.3f}, u * 0.6f}, clothStyle(s, darker(cloth, 0.12f)));
    s.flat(Region::stroke({f.at(0.0f, 0.75f), f.at(0.0f, 0.6f)}, u * 0.4f), lineFor(cloth));
    for (int i = 0; i < 3; ++i)
        s.fill(Circle{f.at(0.06f, 0.72f - 0.05f * static_cast<float>(i)), u * 0.7f},
               Style(kWhite).outline(kSilver, s.ink() * 0.6f));
    s.flat(Region::stroke({f.at(-0.88f, 0.29f), f.at(0.88f, 0.29f)}, u * 0.6f), kOrange);
}

// A stole over one shoulder and across the chest.
void paintStole(Sketch& s) {
    const FigureGeometry f = s.figure();
    const float u = f.unit();
    const Rgb cloth = s.colour(fabric(s.variant() + 4));
    const std::vector<Vec> sash = curve(f.at(-0.75f, 0.76f), f.at(-0.1f, 0.52f), f.at(0.75f, 0.36f), 16);
    s.fill(Region::stroke(sash, u * 3.0f), clothStyle(s, cloth));
    s.fill(Capsule{f.at(-0.8f, 0.75f), f.at(-0.95f, 0.45f), u * 3.0f, u * 3.4f}, clothStyle(s, cloth));
    for (Vec at : kit::evenly(sash, u * 5.0f)) s.flat(Circle{at, u * 0.8f}, kGold);
}

// A safa: a turban over the top of the head with a jewelled brooch and a plume.
void paintTurban(Sketch& s) {
    const FaceGeometry face = s.face();
    const Rgb cloth = s.colour(s.variant() % 2 ? kOrange : fabric(s.variant()));
    const Vec c = face.centre;
    const Vec h = face.half;
    // The crown is lower when the picture ends lower, so that the safa keeps its round top.
    const Vec crown = c + Vec{0.0f, h.y * 0.9f};
    const float r = std::max(std::min(h.y * 0.62f, s.box().y + s.box().h - s.ink() - crown.y), h.y * 0.2f);
    Region turban(Ellipse{crown, h.x * 1.22f, r, 0.0f});
    turban.cut(Ellipse{c - Vec{0.0f, h.y * 0.02f}, h.x * 1.4f, h.y * 0.68f, 0.0f});
    s.fill(turban, clothStyle(s, cloth));
    for (int i = 0; i < 3; ++i) {
        const float fold = 0.26f * static_cast<float>(i);
        s.flat(Region::stroke(curve(crown + Vec{-h.x * 1.05f, r * (fold - 0.29f)},
                                    crown + Vec{0.0f, r * (0.03f + 0.35f * static_cast<float>(i))},
                                    crown + Vec{h.x * 1.05f, r * (fold - 0.13f)}, 12),
                              std::max(1.0f, h.x * 0.03f)),
               darker(cloth, 0.25f));
    }
    s.fill(
        Capsule{c + Vec{h.x * 0.9f, h.y * 0.8f}, c + Vec{h.x * 1.3f, -h.y * 0.2f}, h.x * 0.14f, h.x * 0.1f},
        clothStyle(s, cloth));
    const Vec brooch = crown + Vec{h.x * 0.2f, r * 0.35f};
    s.fill(Capsule{brooch, brooch + Vec{h.x * 0.22f, r * 0.5f}, h.x * 0.05f, h.x * 0.12f},
           Style(kWhite).outline(kSilver, s.ink() * 0.8f));
    kit::flower(s, brooch, h.x * 0.16f, kGold, 8);
    kit::gem(s, brooch, h.x * 0.08f, gem(s.variant()));
}

// A sehra: the safa with strings of pearls and flowers hanging from its front over the face, so
// that the face shows between them.
void paintSehra(Sketch& s) {
    paintTurban(s);
    const FaceGeometry face = s.face();
    const Vec c = face.centre;
    const Vec h = face.half;
    const Rgb bloom = s.colour(flower(s.variant()));
    for (int i = -4; i <= 4; ++i) {
        const float x = static_cast<float>(i) / 4.0f;
        const Vec top = c + Vec{h.x * 1.1f * x, h.y * (0.62f - 0.06f * x * x)};
        const Vec end = c + Vec{h.x * 1.15f * x, -h.y * (1.15f - 0.2f * x * x)};
        kit::beads(s, {top, end}, h.x * 0.045f, i % 2 == 0 ? kWhite : bloom, 0.25f);
        kit::flower(s, end, h.x * 0.09f, i % 2 == 0 ? bloom : kWhite, 5);
    }
    s.fill(RoundBox{c + Vec{0.0f, h.y * 0.64f}, {h.x * 1.15f, h.y * 0.05f}, h.y * 0.04f},
           Style(kGold).outline(kDarkGold, s.ink() * 0.7f));
}

// Hands that the body line holds in front of the body lie over the clothes of a whole person:
// the forearms from where the sleeves end, and the hands.
void forearmsInFront(Sketch& s, const FigureGeometry& f, float cuff) {
    if (!f.hands) return;
    s.fill(forearms(f, cuff), Style(f.skin).outline(lineFor(f.skin), s.ink()));
}

// The head of a dressed person: the face with open eyes, blush and hair in the given style,
// and the bride's lips and bindi.
void headOf(Sketch& s, const Body& body, bool bride, int style) {
    s.layer("face", body, {{"eyes", "open"}}, 1);
    s.layer("blush", body, {}, 1);
    s.layer("hair", body, {}, style);
    if (!bride) return;
    s.layer("lips", body, {}, style);
    s.layer("bindi", body, {}, 1);
}

// The bride and the groom as they come to the haldi: she in a plain yellow lehenga with bare
// feet and no gold, he in a kurta and pyjama, bare-headed and barefoot.
void dressForHaldi(Sketch& s, const FigureGeometry& figure, bool head) {
    const Body body = figure;
    const bool bride = figure.who == Who::Bride;
    if (bride && head) s.layer("hair", Body(figure.face()), {}, 2);
    s.layer("figure", body);
    if (bride) {
        s.layer("lehenga", body, {{"length", "ankle"}}, 1, kYellow);
    } else {
        s.layer("kurta", body);
    }
    forearmsInFront(s, figure, bride ? 0.0f : kKurtaCuff);
    if (head) headOf(s, body, bride, 2);
}

// A person dressed for the wedding, drawn layer by layer on the body as the scenes layer them:
// the bride in her lehenga and jewels, the groom in his sherwani, stole and turban; without the
// head, the body and clothes that a scene puts a head of its own on.
void dress(Sketch& s, const FigureGeometry& figure, int outfit, bool head) {
    const Body body = figure;
    const bool bride = figure.who == Who::Bride;
    // The hair first as well, so that a bun or a braid shows behind the head and shoulders.
    if (bride && head) s.layer("hair", Body(figure.face()), {}, 1);
    s.layer("figure", body);
    s.layer(bride ? "lehenga" : "sherwani", body, {}, outfit);
    if (!bride) s.layer("stole", body, {}, outfit + 3);
    forearmsInFront(s, figure, bride ? 0.0f : kSherwaniCuff);
    if (bride) s.layer("bangles", body, {}, 1);
    if (!head) return;
    headOf(s, body, bride, 1);
    if (bride) {
        s.layer("tikka", body, {}, 1);
        s.layer("earrings", body, {}, 2);
        s.layer("necklace", body, {}, 1);
    } else {
        s.layer("turban", body, {}, outfit);
    }
}

void paintPerson(Sketch& s) {
    const bool head = s.word("head", "yes") == "yes";
    if (s.word("wear", "wedding") == "haldi") {
        dressForHaldi(s, s.figure(), head);
        return;
    }
    dress(s, s.figure(), s.variant(), head);
}

// The bride and the groom side by side.
void paintCouple(Sketch& s) {
    const Box b = s.box();
    const float h = std::min(b.h, b.w * 1.4f);
    dress(s, FigureGeometry::standIn({b.x + b.w * 0.48f, b.y, b.w * 0.5f, h}, kGroomSkin, Who::Groom), 4,
          true);
    dress(s, FigureGeometry::standIn({b.x + b.w * 0.02f, b.y, b.w * 0.5f, h * 0.94f}, kBrideSkin, Who::Bride),
          1, true);
}

constexpr std::string_view kLengths[] = {"floor", "ankle"};
constexpr std::string_view kWear[] = {"wedding", "haldi"};
constexpr std::string_view kYesNo[] = {"yes", "no"};
constexpr KeySpec kLehengaKeys[] = {{"length", ValueType::Word, kLengths}};
constexpr KeySpec kPersonKeys[] = {{"wear", ValueType::Word, kWear}, {"head", ValueType::Word, kYesNo}};

constexpr ShapeInfo kShapes[] = {
    {"figure", {}, kOnFigure, paintFigure},
    {"lehenga", kLehengaKeys, kOnFigure, paintLehenga},
    {"veil", {}, kOnFaceOrFigure, paintVeil},
    {"sherwani", {}, kOnFigure, paintSherwani},
    {"kurta", {}, kOnFigure, paintKurta},
    {"stole", {}, kOnFigure, paintStole},
    {"turban", {}, kOnFaceOrFigure, paintTurban},
    {"sehra", {}, kOnFaceOrFigure, paintSehra},
    {"person", kPersonKeys, kOnFigure, paintPerson},
    {"couple", {}, {}, paintCouple},
};

}  // namespace

std::span<const ShapeInfo> figureShapes() {
    return kShapes;
}

}  // namespace artgen
