#include "tools/artgen/DrawKit.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/ShapeFamilies.h"

namespace artgen {

namespace {

using namespace palette;

constexpr BodyKind kOnAnyBody[] = {BodyKind::Hand, BodyKind::Foot, BodyKind::Face, BodyKind::Figure};

// A water drop, its point up.
void paintDrop(Sketch& s) {
    const Box b = s.box().fitted(0.75f).inset(s.ink() * 0.5f);
    const Rgb colour = s.colour(kWater);
    Region drop(Circle{b.at(0.5f, 0.36f), b.w * 0.5f});
    drop.add(Polygon{{b.at(0.5f, 1.0f), b.at(0.06f, 0.5f), b.at(0.94f, 0.5f)}});
    s.fill(drop, Style(colour).outline(darker(colour, 0.35f), std::max(1.0f, s.ink() * 0.8f)).shaded(0.3f));
    s.flat(Ellipse{b.at(0.36f, 0.42f), b.w * 0.1f, b.h * 0.14f, -15.0f}, kWhite, 0.85f);
}

// A dollop of cream with a curl on top.
void paintCream(Sketch& s) {
    const Box b = s.box().fitted(1.0f);
    const Rgb colour = s.colour(lighter(kPink, 0.45f));
    Region dollop(Ellipse{b.at(0.5f, 0.34f), b.w * 0.42f, b.h * 0.2f, 0.0f});
    dollop.add(Ellipse{b.at(0.5f, 0.5f), b.w * 0.3f, b.h * 0.15f, 0.0f});
    dollop.add(Ellipse{b.at(0.52f, 0.63f), b.w * 0.17f, b.h * 0.1f, 0.0f});
    dollop.add(Capsule{b.at(0.55f, 0.68f), b.at(0.62f, 0.8f), b.w * 0.06f, b.w * 0.02f});
    s.fill(dollop, Style(colour).outline(darker(colour, 0.3f), std::max(1.0f, s.ink() * 0.7f)).shaded(0.2f));
    for (float v : {0.43f, 0.57f})
        s.flat(Region::stroke(curve(b.at(0.28f + (v - 0.43f), v), b.at(0.5f, v - 0.05f),
                                    b.at(0.72f - (v - 0.43f), v), 8),
                              std::max(0.8f, b.w * 0.012f)),
               darker(colour, 0.12f));
    kit::shine(s, b.at(0.4f, 0.5f), b.w * 0.12f, b.h * 0.06f, 0.7f);
}

// Dirt on the skin: smudges and specks, only where the body it lies on has skin.
void paintDirt(Sketch& s) {
    const Box b = s.box();
    const Rgb colour = s.colour(kBrown);
    ClipScope clip(s.painter(), s.skin());
    kit::Scatter scatter(s.seed());
    const int smudges = std::clamp(static_cast<int>(b.w * b.h / 9000.0f), 3, 14);
    for (int i = 0; i < smudges; ++i) {
        const Vec at = b.at(scatter.between(0.15f, 0.85f), scatter.between(0.15f, 0.85f));
        const float r = b.side() * scatter.between(0.08f, 0.16f);
        s.fill(Ellipse{at, r, r * scatter.between(0.5f, 0.9f), scatter.between(0.0f, 180.0f)},
               Style(colour).faded(0.45f).softened(r * 0.7f));
    }
    const int specks = std::clamp(static_cast<int>(b.w * b.h / 1600.0f), 6, 50);
    for (int i = 0; i < specks; ++i) {
        const Vec at = b.at(scatter.between(0.05f, 0.95f), scatter.between(0.05f, 0.95f));
        s.flat(Circle{at, std::max(1.0f, b.side() * scatter.between(0.008f, 0.02f))}, darker(colour, 0.3f),
               0.8f);
    }
}

// A thick layer of paste over the skin of the body it lies on: haldi on a figure's face, arms
// and feet, or on a whole hand.
void paintPaste(Sketch& s) {
    const Box b = s.box();
    const Rgb colour = s.colour(kHaldi);
    const Region skin = s.skin();
    ClipScope clip(s.painter(), skin);
    s.fill(skin, Style(colour).outline(darker(colour, 0.2f), s.ink() * 0.8f).faded(0.9f));
    kit::Scatter scatter(s.seed());
    for (int i = 0; i < 30; ++i) {
        const Vec at = b.at(scatter.next(), scatter.next());
        const float r = b.side() * scatter.between(0.01f, 0.03f);
        s.fill(Ellipse{at, r, r * 0.7f, scatter.between(0.0f, 180.0f)},
               Style(lighter(colour, 0.35f)).faded(0.8f).softened(r * 0.5f));
    }
}

// Jewellery of flowers for the haldi: a garland at the neck and bands at the wrists of a
// figure (variant 1), or bands of flowers round its ankles (variant 2).
void paintFlowerJewellery(Sketch& s) {
    const FigureGeometry f = s.figure();
    const float u = f.unit();
    const Rgb colour = s.colour(s.variant() % 2 ? kYellow : kOrange);
    if (s.variant() % 2 == 1) {
        const std::vector<Vec> garland =
            curve(f.at(-0.55f, 0.78f), f.at(0.0f, 0.55f), f.at(0.55f, 0.78f), 20);
        for (Vec at : kit::evenly(garland, u * 2.6f)) kit::marigold(s, at, u * 1.5f, colour);
        for (int side = 0; side < 2; ++side) {
            // Round the wrist, across the forearm wherever the hand is held.
            const Vec up = (f.elbow(side) - f.hand(side)).normalised();
            const Vec wrist = f.hand(side) + up * (u * 2.0f);
            const Vec across = up.perpendicular() * (u * 2.4f);
            for (Vec at : kit::evenly({wrist - across, wrist + across}, u * 1.9f))
                kit::flower(s, at, u * 1.2f, kWhite, 5);
        }
        return;
    }
    for (int side = 0; side < 2; ++side) {
        const Vec ankle = f.at(side == 0 ? -0.3f : 0.3f, 0.07f);
        for (Vec at : kit::evenly({ankle + Vec{-u * 3.0f, 0.0f}, ankle + Vec{u * 3.0f, 0.0f}}, u * 1.9f))
            kit::marigold(s, at, u * 1.2f, colour);
    }
}

// A garland of flowers round the neck and down the chest: the groom's varmala. On a figure it
// carries the neck with it, so that its picture joins a head drawn apart to the body under it.
void paintMala(Sketch& s) {
    const Rgb bloom = s.colour(flower(s.variant()));
    const Rgb second = flower(s.variant() + 3);
    if (!s.onBody()) {
        const Box b = s.box().fitted(0.8f).inset(s.ink());
        const std::vector<Vec> loop = curve(b.at(0.15f, 0.95f), b.at(0.5f, -0.45f), b.at(0.85f, 0.95f), 24);
        int n = 0;
        for (Vec at : kit::evenly(loop, b.w * 0.13f))
            kit::marigold(s, at, b.w * 0.09f, n++ % 2 ? second : bloom);
        return;
    }
    const FigureGeometry f = s.figure();
    const float u = f.unit();
    s.fill(Capsule{f.at(0.0f, 0.86f), f.at(0.0f, 0.72f), u * 3.2f, u * 3.6f},
           Style(f.skin).outline(lineFor(f.skin), s.ink()));
    const std::vector<Vec> inner = curve(f.at(-0.38f, 0.79f), f.at(0.0f, 0.6f), f.at(0.38f, 0.79f), 20);
    for (Vec at : kit::evenly(inner, u * 1.8f)) kit::flower(s, at, u * 1.0f, kWhite, 5);
    const std::vector<Vec> strand = curve(f.at(-0.5f, 0.79f), f.at(0.0f, 0.5f), f.at(0.5f, 0.79f), 24);
    int n = 0;
    for (Vec at : kit::evenly(strand, u * 2.4f))
        kit::marigold(s, at, u * 1.5f, n++ % 3 == 2 ? second : bloom);
}

constexpr BodyKind kOnFigure[] = {BodyKind::Figure};

constexpr ShapeInfo kShapes[] = {
    {"drop", {}, {}, paintDrop},
    {"paste", {}, kOnAnyBody, paintPaste},
    {"flowerjewellery", {}, kOnFigure, paintFlowerJewellery},
    {"mala", {}, kOnFigure, paintMala},
    {"cream", {}, {}, paintCream},
    {"dirt", {}, kOnAnyBody, paintDirt},
};

}  // namespace

std::span<const ShapeInfo> careShapes() {
    return kShapes;
}

}  // namespace artgen
