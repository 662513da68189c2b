#include <cmath>

#include "tools/artgen/DrawKit.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/ShapeFamilies.h"

namespace artgen {

namespace {

using namespace palette;

constexpr std::string_view kParts[] = {"whole", "back", "front"};

Style potStyle(const Sketch& s, Rgb colour) {
    return Style(colour).outline(lineFor(colour), s.ink()).shaded(0.35f);
}

Rgb contentColour(std::string_view content) {
    if (content == "haldi") return kHaldi;
    if (content == "khir" || content == "milk") return kIvory;
    if (content == "shiro") return mix(kOrange, kTan, 0.5f);
    if (content == "water") return kWater;
    if (content == "rice" || content == "sugar") return kWhite;
    if (content == "flour") return mix(kIvory, kTan, 0.3f);
    if (content == "ghee") return mix(kYellow, kIvory, 0.4f);
    if (content == "turmeric") return mix(kHaldi, kOrange, 0.35f);
    return kBrown;
}

// What lies in a pot, seen over its rim: a flat surface with the grains or nuts of its kind.
void contents(Sketch& s, std::string_view content, Vec centre, float rx, float ry) {
    if (content == "none" || content.empty()) return;
    const Rgb colour = contentColour(content);
    const Region surface(Ellipse{centre, rx, ry, 0.0f});
    s.fill(surface, Style(colour).outline(darker(colour, 0.25f), s.ink() * 0.7f).shaded(0.2f));
    ClipScope clip(s.painter(), surface);
    kit::Scatter scatter(static_cast<std::uint64_t>(content.size()) * 977u + s.seed());
    if (content == "rice" || content == "sugar" || content == "khir" || content == "turmeric") {
        const Rgb grain = content == "khir"       ? kCream
                          : content == "turmeric" ? darker(colour, 0.2f)
                                                  : darker(kWhite, 0.08f);
        for (int i = 0; i < 40; ++i) {
            const Vec at = centre + Vec{rx * scatter.between(-0.9f, 0.9f), ry * scatter.between(-0.8f, 0.8f)};
            s.flat(Ellipse{at, rx * 0.04f, rx * 0.02f, scatter.between(0.0f, 180.0f)}, grain);
        }
    }
    if (content == "khir" || content == "shiro" || content == "dryfruit") {
        for (int i = 0; i < 9; ++i) {
            const Vec at = centre + Vec{rx * scatter.between(-0.7f, 0.7f), ry * scatter.between(-0.5f, 0.5f)};
            s.fill(Ellipse{at, rx * 0.07f, rx * 0.04f, scatter.between(0.0f, 180.0f)},
                   Style(i % 3 == 0 ? kGreen : kTan).outline(kBrown, s.ink() * 0.5f));
        }
    }
    if (content == "haldi" || content == "ghee" || content == "water" || content == "milk")
        kit::shine(s, centre + Vec{-rx * 0.2f, ry * 0.1f}, rx * 0.3f, ry * 0.3f, 0.5f);
}

// A round bowl; part=back or part=front gives its two halves, for things that go in between.
void paintBowl(Sketch& s) {
    const Box b = s.box().fitted(1.5f).inset(s.ink());
    const Rgb colour = s.colour(kCoral);
    const std::string_view part = s.word("part", "whole");
    const Vec rim = b.at(0.5f, 0.72f);
    const float rx = b.w * 0.48f;
    const float ry = b.h * 0.16f;
    if (part != "front") {
        s.fill(Ellipse{rim, rx, ry, 0.0f}, potStyle(s, darker(colour, 0.25f)));
        contents(s, s.word("fill", "none"), rim - Vec{0.0f, ry * 0.15f}, rx * 0.9f, ry * 0.75f);
    }
    if (part == "back") return;
    std::vector<Vec> front = curve(rim + Vec{-rx, 0.0f}, b.at(0.5f, -0.42f), rim + Vec{rx, 0.0f}, 20);
    front.push_back(rim + Vec{rx * 0.9f, -ry * 0.3f});
    const std::vector<Vec> lip = curve(rim + Vec{rx * 0.95f, -ry * 0.2f}, rim - Vec{0.0f, ry * 1.1f},
                                       rim + Vec{-rx * 0.95f, -ry * 0.2f}, 16);
    front.insert(front.end(), lip.begin(), lip.end());
    // The foot ring under the bowl's lowest point, so that the bowl stands on it.
    s.fill(Ellipse{b.at(0.5f, 0.12f), rx * 0.4f, ry * 0.4f, 0.0f}, potStyle(s, darker(colour, 0.15f)));
    s.fill(Polygon{front}, potStyle(s, colour));
    for (float u : {0.3f, 0.5f, 0.7f}) s.flat(Circle{b.at(u, 0.42f), b.h * 0.04f}, lighter(colour, 0.45f));
}

// A cooking pot with handles on both sides: the tapeli.
void paintPan(Sketch& s) {
    const Box b = s.box().fitted(1.5f).inset(s.ink());
    const Rgb colour = s.colour(kSilver);
    for (float u : {0.02f, 0.98f})
        s.fill(Capsule{b.at(0.5f, 0.6f), b.at(u, 0.64f), b.h * 0.06f, b.h * 0.06f}, potStyle(s, kSteel));
    s.fill(RoundBox{b.at(0.5f, 0.38f), {b.w * 0.4f, b.h * 0.32f}, b.h * 0.12f}, potStyle(s, colour));
    s.fill(Ellipse{b.at(0.5f, 0.7f), b.w * 0.42f, b.h * 0.1f, 0.0f}, potStyle(s, darker(colour, 0.2f)));
    contents(s, s.word("fill", "none"), b.at(0.5f, 0.69f), b.w * 0.38f, b.h * 0.075f);
    kit::shine(s, b.at(0.28f, 0.4f), b.w * 0.04f, b.h * 0.18f, 0.5f);
}

// A kullad: a small round-bellied cup of fired clay with a thick rolled lip, on a saucer, the hot
// sweet in it steaming, so that it reads as a cup and not as a pot.
void paintKullad(Sketch& s) {
    const Box b = s.box().fitted(0.9f).inset(s.ink());
    const Rgb clay = s.colour(mix(kCoral, kBrown, 0.45f));
    s.fill(Ellipse{b.at(0.5f, 0.09f), b.w * 0.48f, b.h * 0.07f, 0.0f}, potStyle(s, darker(clay, 0.15f)));
    std::vector<Vec> body = curve(b.at(0.12f, 0.78f), b.at(0.0f, 0.32f), b.at(0.3f, 0.12f), 16);
    const std::vector<Vec> right = curve(b.at(0.7f, 0.12f), b.at(1.0f, 0.32f), b.at(0.88f, 0.78f), 16);
    body.insert(body.end(), right.begin(), right.end());
    s.fill(Polygon{body}, potStyle(s, clay));
    s.fill(Ellipse{b.at(0.5f, 0.79f), b.w * 0.42f, b.h * 0.085f, 0.0f}, potStyle(s, lighter(clay, 0.15f)));
    contents(s, s.word("fill", "none"), b.at(0.5f, 0.8f), b.w * 0.34f, b.h * 0.055f);
    s.flat(Region::stroke(curve(b.at(0.14f, 0.5f), b.at(0.5f, 0.44f), b.at(0.86f, 0.5f), 12), b.h * 0.012f),
           darker(clay, 0.3f), 0.6f);
    for (float u : {0.36f, 0.5f, 0.64f}) {
        std::vector<Vec> steam;
        for (int i = 0; i <= 8; ++i) {
            const float t = static_cast<float>(i) / 8.0f;
            steam.push_back(b.at(u + 0.03f * std::sin(t * 6.3f), 0.88f + 0.12f * t));
        }
        s.flat(Region::stroke(steam, b.w * 0.02f), kWhite, 0.55f);
    }
}

// A gas stove with two burners.
void paintStove(Sketch& s) {
    const Box b = s.box().fitted(2.2f).inset(s.ink());
    s.fill(RoundBox{b.at(0.5f, 0.35f), {b.w * 0.48f, b.h * 0.32f}, b.h * 0.08f}, potStyle(s, kCharcoal));
    s.fill(RoundBox{b.at(0.5f, 0.68f), {b.w * 0.46f, b.h * 0.05f}, b.h * 0.03f}, potStyle(s, kSteel));
    for (float u : {0.28f, 0.72f}) {
        s.fill(Ellipse{b.at(u, 0.74f), b.w * 0.14f, b.h * 0.1f, 0.0f}, potStyle(s, kBlack));
        for (int i = 0; i < 5; ++i)
            s.fill(Ellipse{b.at(u - 0.08f + 0.04f * i, 0.82f), b.w * 0.012f, b.h * 0.06f, 0.0f},
                   Style(kBlue).faded(0.8f).softened(2.0f));
        s.fill(Circle{b.at(u, 0.3f), b.h * 0.09f}, potStyle(s, kSilver));
    }
}

// A jug with a spout to the left and a handle to the right.
void paintJug(Sketch& s) {
    const Box b = s.box().fitted(0.8f).inset(s.ink());
    const Rgb colour = s.colour(kSteel);
    s.fill(Region::stroke(arc(b.at(0.82f, 0.55f), b.w * 0.18f, -80.0f, 80.0f, 12), b.w * 0.05f),
           potStyle(s, colour));
    s.fill(Polygon{{b.at(0.2f, 0.9f), b.at(0.82f, 0.9f), b.at(0.9f, 0.05f), b.at(0.14f, 0.05f)}},
           potStyle(s, colour));
    s.fill(Polygon{{b.at(0.22f, 0.9f), b.at(0.02f, 0.98f), b.at(0.3f, 0.78f)}}, potStyle(s, colour));
    contents(s, s.word("fill", "none"), b.at(0.51f, 0.89f), b.w * 0.29f, b.h * 0.04f);
    kit::shine(s, b.at(0.35f, 0.5f), b.w * 0.05f, b.h * 0.25f, 0.45f);
}

// A paper packet of flour or sugar, its top folded, its label written on it; with fill=, a picture
// of what it holds on the label instead.
void paintPacket(Sketch& s) {
    const Box b = s.box().fitted(0.72f).inset(s.ink());
    const Rgb colour = s.colour(kYellow);
    s.fill(Polygon{{b.at(0.06f, 0.0f), b.at(0.94f, 0.0f), b.at(0.9f, 0.82f), b.at(0.1f, 0.82f)}},
           potStyle(s, colour));
    s.fill(Polygon{{b.at(0.1f, 0.82f), b.at(0.9f, 0.82f), b.at(0.8f, 1.0f), b.at(0.2f, 1.0f)}},
           potStyle(s, darker(colour, 0.15f)));
    const Box tag = b.part(0.16f, 0.22f, 0.84f, 0.68f);
    const std::string_view content = s.word("fill", "none");
    if (content == "none") {
        kit::labelTag(s, tag, kWhite, darker(colour, 0.6f), lineFor(colour));
        return;
    }
    // A picture of what it holds instead of words, for the packet tips over as it pours: a heap
    // of it, and for flour the ears of wheat it is ground from.
    s.fill(RoundBox{tag.centre(), {tag.w * 0.5f, tag.h * 0.5f}, tag.h * 0.18f},
           Style(kWhite).outline(lineFor(colour), s.ink() * 0.7f));
    const Rgb heap = contentColour(content);
    s.fill(Ellipse{tag.at(0.5f, 0.24f), tag.w * 0.36f, tag.h * 0.16f, 0.0f},
           Style(heap).outline(darker(heap, 0.3f), s.ink() * 0.6f).shaded(0.2f));
    if (content != "flour") return;
    for (float lean : {-1.0f, 1.0f}) {
        const Vec foot = tag.at(0.5f + lean * 0.06f, 0.34f);
        const Vec tip = tag.at(0.5f + lean * 0.26f, 0.9f);
        s.flat(Region::stroke({foot, tip}, std::max(1.0f, s.ink() * 0.5f)), kDarkGold);
        for (int i = 1; i <= 4; ++i) {
            const Vec grain = lerp(foot, tip, 0.35f + 0.16f * static_cast<float>(i));
            for (float side : {-1.0f, 1.0f})
                s.fill(Ellipse{grain + Vec{side * tag.w * 0.035f, 0.0f}, tag.w * 0.035f, tag.h * 0.055f,
                               side * 25.0f - lean * 20.0f},
                       Style(kGold).outline(kDarkGold, s.ink() * 0.4f));
        }
    }
}

// A flat plate or tray with what lies on it (fill=).
void paintPlate(Sketch& s) {
    const Box b = s.box().fitted(2.0f).inset(s.ink());
    const Rgb colour = s.colour(kSilver);
    s.fill(Ellipse{b.centre(), b.w * 0.49f, b.h * 0.42f, 0.0f}, potStyle(s, colour));
    s.fill(Ellipse{b.centre() + Vec{0.0f, b.h * 0.04f}, b.w * 0.38f, b.h * 0.3f, 0.0f},
           potStyle(s, lighter(colour, 0.3f)));
    contents(s, s.word("fill", "none"), b.centre() + Vec{0.0f, b.h * 0.05f}, b.w * 0.3f, b.h * 0.22f);
}

// A spoon lying from lower right to upper left, its bowl dipped in what it stirs.
void paintSpoon(Sketch& s) {
    const Box b = s.box().fitted(0.5f).inset(s.ink());
    const Rgb colour = s.colour(kWood);
    s.fill(Capsule{b.at(0.5f, 0.02f), b.at(0.5f, 0.62f), b.w * 0.1f, b.w * 0.08f}, potStyle(s, colour));
    s.fill(Ellipse{b.at(0.5f, 0.8f), b.w * 0.38f, b.h * 0.18f, 0.0f}, potStyle(s, colour));
    const std::string_view content = s.word("fill", "none");
    if (content != "none")
        s.fill(Ellipse{b.at(0.5f, 0.82f), b.w * 0.28f, b.h * 0.12f, 0.0f},
               Style(contentColour(content)).outline(darker(contentColour(content), 0.3f), s.ink() * 0.6f));
}

// A spice jar with a lid and its label.
void paintSpiceJar(Sketch& s) {
    const Box b = s.box().fitted(0.75f).inset(s.ink());
    const Rgb glass = mix(kSky, kWhite, 0.55f);
    const std::string_view content = s.word("fill", "haldi");
    s.fill(RoundBox{b.at(0.5f, 0.42f), {b.w * 0.46f, b.h * 0.4f}, b.w * 0.12f},
           Style(glass).outline(lineFor(glass), s.ink()));
    s.fill(RoundBox{b.at(0.5f, 0.32f), {b.w * 0.42f, b.h * 0.28f}, b.w * 0.1f},
           Style(contentColour(content)).shaded(0.25f));
    s.fill(RoundBox{b.at(0.5f, 0.88f), {b.w * 0.5f, b.h * 0.09f}, b.w * 0.05f}, potStyle(s, s.colour(kRed)));
    kit::labelTag(s, b.part(0.14f, 0.44f, 0.86f, 0.7f), kCream, kBrown, kBrown);
}

// Dried fruit: almonds, cashews and pistachios in a little heap.
void paintDryFruit(Sketch& s) {
    const Box b = s.box().fitted(1.3f).inset(s.ink());
    kit::Scatter scatter(s.seed());
    for (int i = 0; i < 14; ++i) {
        const Vec at = b.at(scatter.between(0.15f, 0.85f),
                            scatter.between(0.15f, 0.4f + 0.4f * (1.0f - std::abs(0.5f - scatter.next()))));
        const Rgb colour = i % 3 == 0 ? kGreen : (i % 3 == 1 ? kTan : mix(kTan, kBrown, 0.6f));
        s.fill(Ellipse{at, b.w * 0.09f, b.w * 0.05f, scatter.between(-40.0f, 40.0f)}, potStyle(s, colour));
    }
}

// A wide low table seen from above, as things stand on it all over: its top fills the box,
// planks running across, over a front edge and short feet.
void tableFromAbove(Sketch& s, Rgb wood) {
    const Box b = s.box();
    for (float u : {0.06f, 0.94f})
        s.fill(RoundBox{b.at(u, 0.04f), {b.w * 0.02f, b.h * 0.04f}, b.w * 0.006f},
               potStyle(s, darker(wood, 0.25f)));
    s.fill(RoundBox{b.at(0.5f, 0.1f), {b.w * 0.49f, b.h * 0.05f}, b.h * 0.02f},
           potStyle(s, darker(wood, 0.15f)));
    const Region top(
        Polygon{{b.at(0.01f, 0.13f), b.at(0.99f, 0.13f), b.at(0.95f, 0.98f), b.at(0.05f, 0.98f)}});
    s.fill(top, potStyle(s, wood));
    ClipScope clip(s.painter(), top);
    for (float v : {0.34f, 0.55f, 0.76f})
        s.flat(Region::stroke({b.at(0.0f, v), b.at(1.0f, v)}, std::max(1.0f, s.ink() * 0.5f)),
               darker(wood, 0.2f), 0.7f);
}

// A wooden table top with its front edge and legs; view=top, a low table seen from above.
void paintTable(Sketch& s) {
    const Box b = s.box();
    const Rgb wood = s.colour(kWood);
    if (s.word("view", "front") == "top") {
        tableFromAbove(s, wood);
        return;
    }
    for (float u : {0.08f, 0.92f})
        s.fill(RoundBox{b.at(u, 0.3f), {b.w * 0.03f, b.h * 0.3f}, b.w * 0.01f},
               potStyle(s, darker(wood, 0.2f)));
    s.fill(Polygon{{b.at(0.0f, 0.62f), b.at(1.0f, 0.62f), b.at(0.92f, 0.98f), b.at(0.08f, 0.98f)}},
           potStyle(s, wood));
    s.fill(RoundBox{b.at(0.5f, 0.6f), {b.w * 0.5f, b.h * 0.05f}, b.h * 0.02f},
           potStyle(s, darker(wood, 0.15f)));
}

// A wide glass jar with an open mouth, standing on the lower part of its box; part=back is its
// far wall and floor, part=front its rim and near wall of clear glass, so that what lies
// between shows through.
void paintGlassJar(Sketch& s) {
    const Box b = s.box().fitted(1.3f).inset(s.ink());
    const Rgb glass = mix(kSky, kWhite, 0.45f);
    const std::string_view part = s.word("part", "whole");
    const Region body(RoundBox{b.at(0.5f, 0.58f), {b.w * 0.45f, b.h * 0.32f}, b.w * 0.1f});
    const Vec mouth = b.at(0.5f, 0.9f);
    const float rx = b.w * 0.4f;
    const float ry = b.h * 0.06f;
    if (part != "front") {
        s.fill(body, Style(glass).outline(lineFor(glass), s.ink()).faded(0.75f));
        s.fill(Ellipse{mouth, rx, ry, 0.0f}, Style(darker(glass, 0.15f)).outline(lineFor(glass), s.ink()));
    }
    if (part == "back") return;
    s.fill(body, Style(kWhite).faded(0.18f));
    Region rim(Ellipse{mouth, rx, ry, 0.0f});
    rim.cut(Ellipse{mouth + Vec{0.0f, ry * 0.35f}, rx * 0.92f, ry * 0.75f, 0.0f});
    s.fill(rim, Style(lighter(glass, 0.3f)).outline(lineFor(glass), s.ink()));
    Region wall(RoundBox{b.at(0.5f, 0.58f), {b.w * 0.45f, b.h * 0.32f}, b.w * 0.1f});
    wall.cut(RoundBox{
        b.at(0.5f, 0.58f), {b.w * 0.45f - s.ink() * 1.5f, b.h * 0.32f - s.ink() * 1.5f}, b.w * 0.09f});
    s.fill(wall, Style(lineFor(glass)));
    for (float u : {0.16f, 0.24f})
        s.fill(RoundBox{b.at(u, 0.6f), {b.w * 0.015f, b.h * 0.18f}, b.w * 0.01f}, Style(kWhite).faded(0.7f));
}

// What lies in a pot or pan, seen from above its rim, filling the box.
void paintSurface(Sketch& s) {
    const Box b = s.box().inset(s.ink());
    contents(s, s.word("fill", "milk"), b.centre(), b.w * 0.5f, b.h * 0.45f);
}

// Paste being stirred: a swirl that turns a quarter from one variant to the next, so the
// numbered pictures play as a stirring animation.
void paintMixture(Sketch& s) {
    const Box b = s.box().inset(s.ink());
    const std::string_view content = s.word("fill", "haldi");
    contents(s, content, b.centre(), b.w * 0.5f, b.h * 0.45f);
    const Rgb swirl = darker(contentColour(content), 0.18f);
    const float turn = 90.0f * static_cast<float>(s.variant());
    std::vector<Vec> spiral;
    for (int i = 0; i <= 40; ++i) {
        const float t = static_cast<float>(i) / 40.0f;
        const Vec at = Vec{t * 0.42f, 0.0f}.rotated(turn + t * 540.0f);
        spiral.push_back(b.centre() + Vec{at.x * b.w, at.y * b.h});
    }
    s.flat(Region::stroke(spiral, std::max(1.0f, b.h * 0.03f)), swirl);
}

constexpr KeySpec kFillKeys[] = {{"fill", ValueType::Word, kContentWords}};
constexpr KeySpec kBowlKeys[] = {{"fill", ValueType::Word, kContentWords}, {"part", ValueType::Word, kParts}};
constexpr KeySpec kPartKeys[] = {{"part", ValueType::Word, kParts}};
constexpr std::string_view kViews[] = {"front", "top"};
constexpr KeySpec kTableKeys[] = {{"view", ValueType::Word, kViews}};

constexpr ShapeInfo kShapes[] = {
    {"bowl", kBowlKeys, {}, paintBowl},         {"pan", kFillKeys, {}, paintPan},
    {"kullad", kFillKeys, {}, paintKullad},     {"stove", {}, {}, paintStove},
    {"jug", kFillKeys, {}, paintJug},           {"packet", kFillKeys, {}, paintPacket},
    {"plate", kFillKeys, {}, paintPlate},       {"spoon", kFillKeys, {}, paintSpoon},
    {"spicejar", kFillKeys, {}, paintSpiceJar}, {"dryfruit", {}, {}, paintDryFruit},
    {"table", kTableKeys, {}, paintTable},      {"glassjar", kPartKeys, {}, paintGlassJar},
    {"surface", kFillKeys, {}, paintSurface},   {"mixture", kFillKeys, {}, paintMixture},
};

}  // namespace

std::span<const ShapeInfo> kitchenShapes() {
    return kShapes;
}

}  // namespace artgen
