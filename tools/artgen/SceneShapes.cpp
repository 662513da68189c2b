#include "tools/artgen/DrawKit.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/ShapeFamilies.h"

namespace artgen {

namespace {

using namespace palette;

// Reaches 2 units past the box on every side, so the rectangle's own edge does not show along the
// border of the picture.
Region wholeOf(const Box& b) {
    return RoundBox{b.centre(), {b.w * 0.5f + 2.0f, b.h * 0.5f + 2.0f}, 0.0f};
}

// A band across the whole width from fraction v0 to v1 of the height.
Region band(const Box& b, float v0, float v1) {
    // Only the ends reach past the box; top and bottom lie exactly at the fractions. From 0.19 to
    // 0.23 the centre is at 0.21 and the half height is 0.02 of the box.
    return RoundBox{b.at(0.5f, (v0 + v1) * 0.5f), {b.w * 0.5f + 2.0f, b.h * (v1 - v0) * 0.5f}, 0.0f};
}

// Where the floor of a backdrop meets its wall, as a fraction of its height: the photo shoot's
// couple stands on it (their feet at about 0.21) whichever backdrop is on show.
constexpr float kFloorTop = 0.3f;

void backdrop(Sketch& s, Rgb colour, float shade = 0.35f) {
    s.fill(wholeOf(s.box()), Style(colour).shaded(shade));
}

// Marigold strings hanging in swags from the top edge, with tassels where they meet.
void topGarlands(Sketch& s, int swags, float depth, float radius) {
    const Box b = s.box();
    for (int i = 0; i < swags; ++i) {
        const Vec from = b.at(static_cast<float>(i) / swags, 1.0f) + Vec{0.0f, radius * 0.2f};
        const Vec to = b.at(static_cast<float>(i + 1) / swags, 1.0f) + Vec{0.0f, radius * 0.2f};
        // The count starts again with each swag, so each one runs orange, orange, yellow from its
        // left end.
        int n = 0;
        // The spacing of 1.7 radii is less than a flower's width of 2, so neighbours overlap and
        // no string needs to be drawn.
        for (Vec at : kit::evenly(kit::sag(from, to, depth), radius * 1.7f))
            kit::marigold(s, at, radius, n++ % 3 == 2 ? kYellow : kOrange);
    }
    // One more tassel than swags, since both outer edges get one: four swags have five. They are
    // painted after the strings and so cover the joints.
    for (int i = 0; i <= swags; ++i) {
        const Vec top = b.at(static_cast<float>(i) / swags, 1.0f);
        for (int k = 1; k <= 3; ++k)
            kit::marigold(s, top - Vec{0.0f, radius * 1.6f * static_cast<float>(k)}, radius * 0.85f,
                          k % 2 ? kRed : kOrange);
        // The leaf starts at 5.6 radii, just under the third flower, whose centre is at 4.8.
        kit::leaf(s, top - Vec{0.0f, radius * 5.6f}, top - Vec{radius * 0.5f, radius * 8.0f}, radius * 0.6f,
                  kLeaf);
    }
}

// Faint diamonds over the wall, the same on both halves so the mirrored margins match.
void diamonds(Sketch& s, float v0, float v1, float size, Rgb colour, float opacity) {
    const Box b = s.box();
    // All the marks go into one region and are filled once, so the opacity applies evenly.
    Region marks;
    int row = 0;
    for (float y = b.y + b.h * v0; y < b.y + b.h * v1; y += size, ++row) {
        // Every second row is shifted by half a step, and the row runs a step past the right edge
        // so that no gap is left there.
        for (float x = b.x + (row % 2 ? size * 0.5f : 0.0f); x < b.x + b.w + size; x += size)
            marks.add(Polygon{{{x, y - size * 0.16f},
                               {x + size * 0.12f, y},
                               {x, y + size * 0.16f},
                               {x - size * 0.12f, y}}});
    }
    s.fill(marks, Style(colour).faded(opacity));
}

void plant(Sketch& s, Vec pot, float size) {
    // Five leaves fan out at −60°, −30°, 0°, 30° and 60°, taking turns between two greens.
    for (int i = 0; i < 5; ++i) {
        const float a = -60.0f + 30.0f * static_cast<float>(i);
        kit::leaf(s, pot + Vec{0.0f, size * 0.3f},
                  pot + Vec{0.0f, size * 0.3f} + Vec{0.0f, size * 1.1f}.rotated(a), size * 0.22f,
                  i % 2 ? kLeaf : kGreen);
    }
    // Painted after the leaves because its rim, at 0.36 of the size, has to hide their stems,
    // which start at 0.3.
    s.fill(Polygon{{pot + Vec{-size * 0.36f, size * 0.36f}, pot + Vec{size * 0.36f, size * 0.36f},
                    pot + Vec{size * 0.26f, -size * 0.3f}, pot + Vec{-size * 0.26f, -size * 0.3f}}},
           Style(kCoral).outline(lineFor(kCoral), s.ink()).shaded(0.3f));
}

// Lanterns on a string hanging from the top edge.
void lanternString(Sketch& s, Vec top, float drop, int index) {
    const float size = s.box().h * 0.05f;
    // The thread never gets thinner than a radius of 1, so it stays visible in small pictures.
    s.flat(Region::stroke({top, top - Vec{0.0f, drop}}, std::max(1.0f, size * 0.05f)), kGold);
    // The body's centre is 0.6 of the size below the thread's end and its half height is 0.7, so
    // the two overlap a little instead of leaving a gap.
    s.fill(Ellipse{top - Vec{0.0f, drop + size * 0.6f}, size * 0.5f, size * 0.7f, 0.0f},
           Style(gem(index + 1)).outline(lineFor(gem(index + 1)), s.ink()).shaded(0.3f));
    // The glow is wider than the body and lies over it, which tints the lantern as well as the
    // wall around it.
    s.fill(Circle{top - Vec{0.0f, drop + size * 0.6f}, size * 0.9f},
           Style(kYellow).faded(0.3f).softened(size * 0.6f));
}

void paintPlain(Sketch& s) {
    backdrop(s, s.colour(kSky), 0.4f);
}

// A beauty salon: a tiled mint wall, a wooden counter with a folded towel and plants.
void paintSalon(Sketch& s) {
    const Box b = s.box();
    backdrop(s, s.colour(kMint), 0.3f);
    diamonds(s, 0.25f, 1.0f, b.h * 0.12f, kWhite, 0.35f);
    s.fill(band(s.box(), 0.0f, 0.2f), Style(kWood).outline(lineFor(kWood), s.ink()).shaded(0.3f));
    // The lighter strip starts just below the counter's top edge at 0.2 and so covers that edge.
    s.fill(band(s.box(), 0.19f, 0.23f), Style(lighter(kWood, 0.25f)).outline(lineFor(kWood), s.ink()));
    for (float u : {0.1f, 0.9f}) plant(s, b.at(u, 0.3f), b.h * 0.14f);
    for (float u : {0.24f, 0.76f}) {
        // The towel spans 0.225 to 0.295 of the height, and the counter's strip ends at 0.23, so
        // it appears to rest on it.
        s.fill(RoundBox{b.at(u, 0.26f), {b.w * 0.07f, b.h * 0.035f}, b.h * 0.02f},
               Style(kWhite).outline(kGrey, s.ink()));
        s.flat(Region::stroke({b.at(u - 0.065f, 0.255f), b.at(u + 0.065f, 0.255f)}, s.ink() * 0.7f), kPink);
    }
}

// Warm festive colours with marigold garlands along the top: the title and menu screens.
void paintFestive(Sketch& s) {
    const Box b = s.box();
    backdrop(s, s.colour(kPeach), 0.35f);
    Region rays;
    const Vec c = b.at(0.5f, 0.45f);
    for (int i = 0; i < 16; ++i) {
        const float a = 22.5f * static_cast<float>(i);
        rays.add(Polygon{{c, c + Vec{b.w, 0.0f}.rotated(a - 5.0f), c + Vec{b.w, 0.0f}.rotated(a + 5.0f)}});
    }
    s.fill(rays, Style(kWhite).faded(0.16f));
    kit::Scatter scatter(s.seed());
    for (int i = 0; i < 18; ++i) {
        const float u = scatter.between(0.05f, 0.95f);
        const float v = scatter.between(0.1f, 0.7f);
        s.fill(Circle{b.at(u, v), b.h * scatter.between(0.01f, 0.025f)},
               Style(kWhite).faded(0.5f).softened(3.0f));
    }
    // Variant 1 hangs garlands along the top; variant 2 keeps the top clear for what stands there
    // and strews flowers along the bottom instead; variant 3, for a picture that a tall window
    // shows in the middle of the screen, has neither, for they would hang there.
    if (s.variant() <= 1) {
        topGarlands(s, 4, b.h * 0.1f, b.h * 0.022f);
        return;
    }
    if (s.variant() >= 3) return;
    for (Vec at : kit::evenly({b.at(0.0f, 0.03f), b.at(1.0f, 0.03f)}, b.h * 0.05f))
        kit::marigold(s, at, b.h * 0.028f, kOrange);
}

// Deep red velvet with golden dots: the cloth that jewellery is shown on.
void paintVelvet(Sketch& s) {
    const Box b = s.box();
    backdrop(s, s.colour(kMaroon), 0.3f);
    Region dots;
    const float step = b.h * 0.09f;
    int row = 0;
    for (float y = b.y + step * 0.5f; y < b.y + b.h; y += step, ++row) {
        // The offset of half a step in every second row sets the dots in a diagonal pattern.
        for (float x = b.x + (row % 2 ? step * 0.5f : 0.0f); x < b.x + b.w + step; x += step)
            dots.add(Circle{{x, y}, step * 0.05f});
    }
    s.fill(dots, Style(kGold).faded(0.55f));
    for (float v : {0.08f, 0.92f}) s.fill(band(b, v - 0.012f, v + 0.012f), Style(kGold).faded(0.6f));
    // A broad soft sheen laid over the dots and the bands, so it lightens them along with the
    // cloth.
    s.fill(Ellipse{b.at(0.5f, 0.5f), b.w * 0.45f, b.h * 0.4f, 0.0f},
           Style(kWhite).faded(0.12f).softened(b.h * 0.35f));
}

// A palace courtyard under a blue sky: arches in a low sandstone wall, a tiled floor. A tall window
// mirrors two fifths of the picture above it and two fifths below: the top two fifths are sky
// alone and the arches start above the bottom two, so that none shows upside down.
void paintCourtyard(Sketch& s) {
    const Box b = s.box();
    backdrop(s, s.colour(kSky), 0.3f);
    const Rgb stone = mix(kTan, kPeach, 0.4f);
    Region wall = band(b, kFloorTop - 0.02f, 0.58f);
    for (int i = 0; i < 5; ++i) {
        const float u = 0.1f + 0.2f * static_cast<float>(i);
        wall.cut(RoundBox{b.at(u, 0.45f), {b.w * 0.045f, b.h * 0.05f}, 0.0f});
        wall.cut(Circle{b.at(u, 0.5f), b.w * 0.045f});
    }
    s.fill(wall, Style(stone).outline(lineFor(stone), s.ink()).shaded(0.2f));
    for (int i = 0; i < 10; ++i) {
        const float u = 0.05f + 0.1f * static_cast<float>(i);
        s.fill(Circle{b.at(u, 0.59f), b.h * 0.02f}, Style(stone).outline(lineFor(stone), s.ink()));
    }
    s.fill(band(b, 0.0f, kFloorTop),
           Style(mix(kTan, kWhite, 0.3f)).outline(lineFor(kTan), s.ink()).shaded(0.2f));
    for (int i = 1; i < 8; ++i)
        s.flat(
            Region::stroke({b.at(0.5f, kFloorTop), b.at(0.5f + (static_cast<float>(i) - 4.0f) * 0.4f, -0.1f)},
                           s.ink() * 0.5f),
            lineFor(kTan), 0.4f);
    for (float u : {0.1f, 0.9f}) plant(s, b.at(u, kFloorTop + 0.03f), b.h * 0.12f);
}

// A bridal bedroom: a rose wall with soft stripes over a wooden floor.
void paintBedroom(Sketch& s) {
    const Box b = s.box();
    backdrop(s, s.colour(mix(kPink, kPeach, 0.4f)), 0.25f);
    Region stripes;
    // The stripes reach from 0.22 to 1.02 of the height, so their lower ends disappear under the
    // floor painted next.
    for (float u = 0.0f; u <= 1.0f; u += 0.08f)
        stripes.add(RoundBox{b.at(u, 0.62f), {b.w * 0.012f, b.h * 0.4f}, 0.0f});
    s.fill(stripes, Style(kWhite).faded(0.25f));
    s.fill(band(b, 0.0f, 0.26f), Style(kWood).outline(lineFor(kWood), s.ink()).shaded(0.3f));
    for (float v : {0.08f, 0.17f}) s.flat(band(b, v - 0.002f, v + 0.002f), lineFor(kWood), 0.5f);
    // The skirting covers the line where the floor's top edge meets the wall.
    s.fill(band(b, 0.25f, 0.28f), Style(kCream).outline(lineFor(kCream), s.ink()));
    for (float u : {0.08f, 0.92f}) {
        s.fill(RoundBox{b.at(u, 0.62f), {b.w * 0.06f, b.h * 0.14f}, b.w * 0.01f},
               Style(kGold).outline(kDarkGold, s.ink()));
        // Smaller than the gold shape beneath by 0.015 of the width and 0.02 of the height on each
        // side; what remains showing is the frame.
        s.fill(RoundBox{b.at(u, 0.62f), {b.w * 0.045f, b.h * 0.12f}, b.w * 0.008f}, Style(kSky).shaded(0.3f));
    }
}

// A kitchen: tiled wall, shelves with jars, a counter along the bottom.
void paintKitchen(Sketch& s) {
    const Box b = s.box();
    backdrop(s, s.colour(kIvory), 0.2f);
    Region tiles;
    const float step = b.h * 0.08f;
    // Each tile fills 0.9 of its step, and the wall colour left between them serves as the grout.
    for (float y = b.y + b.h * 0.3f; y < b.y + b.h * 0.62f; y += step)
        for (float x = b.x; x < b.x + b.w + step; x += step)
            tiles.add(
                RoundBox{{x + step * 0.5f, y + step * 0.5f}, {step * 0.45f, step * 0.45f}, step * 0.08f});
    s.fill(tiles, Style(kSky).faded(0.6f));
    for (float u : {0.15f, 0.85f}) {
        s.fill(RoundBox{b.at(u, 0.78f), {b.w * 0.12f, b.h * 0.012f}, 0.0f},
               Style(kWood).outline(lineFor(kWood), s.ink()));
        for (int i = 0; i < 3; ++i) {
            // Jar bottoms come to 0.79 and the shelf's top is at 0.792, so the jars stand on the
            // shelf.
            const Vec jar = b.at(u - 0.07f + 0.07f * static_cast<float>(i), 0.83f);
            s.fill(RoundBox{jar, {b.w * 0.022f, b.h * 0.04f}, b.w * 0.006f},
                   Style(gem(i + 1)).outline(lineFor(gem(i + 1)), s.ink()));
        }
    }
    s.fill(band(b, 0.0f, 0.3f), Style(kWood).outline(lineFor(kWood), s.ink()).shaded(0.3f));
    // Hides both the counter's upper edge at 0.3 and the start of the tiles.
    s.fill(band(b, 0.28f, 0.32f), Style(kTan).outline(lineFor(kTan), s.ink()));
    for (float u : {0.2f, 0.5f, 0.8f})
        s.fill(Circle{b.at(u, 0.18f), b.h * 0.012f}, Style(kGold).outline(kDarkGold, s.ink()));
}

// A calm spa: lilac wall, a round window of light, candles and towels on a shelf.
void paintSpa(Sketch& s) {
    const Box b = s.box();
    backdrop(s, s.colour(mix(kLilac, kWhite, 0.45f)), 0.25f);
    s.fill(Circle{b.at(0.5f, 0.62f), b.h * 0.36f}, Style(kWhite).faded(0.35f).softened(b.h * 0.2f));
    s.fill(band(b, 0.0f, 0.14f), Style(kMint).outline(lineFor(kMint), s.ink()).shaded(0.2f));
    for (float u : {0.1f, 0.9f}) {
        plant(s, b.at(u, 0.22f), b.h * 0.12f);
        for (float dx : {-0.04f, 0.04f}) {
            // The candle is 0.06 tall around 0.17, so its foot is at 0.14, exactly the top of the
            // shelf.
            const Vec candle = b.at(u + dx, 0.17f);
            s.fill(RoundBox{candle, {b.w * 0.012f, b.h * 0.03f}, 2.0f},
                   Style(kCream).outline(lineFor(kCream), s.ink()));
            // The flame's lowest point is 0.031 above the candle's centre, just clear of the wick
            // end at 0.03.
            s.fill(Ellipse{candle + Vec{0.0f, b.h * 0.045f}, b.w * 0.006f, b.h * 0.014f, 0.0f},
                   Style(kOrange));
        }
    }
}

// A garden in bloom under a clear sky: the haldi is put on outdoors.
void paintGarden(Sketch& s) {
    const Box b = s.box();
    backdrop(s, s.colour(kSky), 0.3f);
    for (float u : {0.15f, 0.5f, 0.85f})
        s.fill(Ellipse{b.at(u, 0.35f), b.w * 0.25f, b.h * 0.18f, 0.0f},
               Style(kDarkGreen).outline(lineFor(kDarkGreen), s.ink()));
    s.fill(band(b, 0.0f, kFloorTop), Style(kGreen).outline(lineFor(kGreen), s.ink()).shaded(0.25f));
    kit::Scatter scatter(s.seed());
    for (int i = 0; i < 22; ++i)
        kit::flower(s, b.at(scatter.between(0.02f, 0.98f), scatter.between(0.03f, 0.26f)), b.h * 0.02f,
                    flower(i + 1), 5);
    s.fill(Circle{b.at(0.86f, 0.86f), b.h * 0.07f}, Style(kYellow).outline(kOrange, s.ink()));
    topGarlands(s, 3, b.h * 0.06f, b.h * 0.018f);
}

// The photo shoot's backdrops, one per variant: a mandap, a garden, a palace, a starry night, a
// sunset over the sea.
void paintBackdrop(Sketch& s) {
    const Box b = s.box();
    switch ((s.variant() - 1) % 5) {
        case 1:
            paintGarden(s);
            return;
        case 2:
            paintCourtyard(s);
            return;
        case 3: {
            backdrop(s, s.colour(kNavy), 0.4f);
            kit::Scatter scatter(s.seed());
            for (int i = 0; i < 40; ++i)
                kit::glint(s, b.at(scatter.next(), scatter.between(0.35f, 0.98f)),
                           b.h * scatter.between(0.006f, 0.014f));
            for (int i = 0; i < 6; ++i)
                lanternString(s, b.at(0.08f + 0.168f * i, 1.0f), b.h * (0.2f + 0.08f * (i % 2)), i);
            s.fill(band(b, 0.0f, kFloorTop), Style(kPlum).outline(lineFor(kPlum), s.ink()));
            return;
        }
        case 4:
            backdrop(s, s.colour(kCoral), 0.45f);
            s.fill(Circle{b.at(0.5f, 0.5f), b.h * 0.14f}, Style(kYellow).faded(0.9f));
            s.fill(band(b, kFloorTop - 0.02f, 0.5f),
                   Style(kBlue).outline(lineFor(kBlue), s.ink()).shaded(0.3f));
            for (int i = 0; i < 4; ++i) s.flat(band(b, 0.33f + 0.04f * i, 0.335f + 0.04f * i), kWater, 0.5f);
            s.fill(band(b, 0.0f, kFloorTop),
                   Style(mix(kYellow, kTan, 0.5f)).outline(lineFor(kTan), s.ink()).shaded(0.2f));
            return;
        default:
            break;
    }
    backdrop(s, s.colour(kPeach), 0.3f);
    for (float u : {0.08f, 0.92f}) {
        s.fill(RoundBox{b.at(u, 0.45f), {b.w * 0.025f, b.h * 0.45f}, b.w * 0.01f},
               Style(kGold).outline(kDarkGold, s.ink()).shaded(0.3f));
        for (int i = 0; i < 8; ++i)
            kit::marigold(s, b.at(u, 0.1f + 0.1f * i), b.h * 0.022f, i % 2 ? kYellow : kOrange);
    }
    s.fill(Polygon{{b.at(0.0f, 0.9f), b.at(0.5f, 1.05f), b.at(1.0f, 0.9f), b.at(1.0f, 1.02f),
                    b.at(0.0f, 1.02f)}},
           Style(kRed).outline(lineFor(kRed), s.ink()));
    topGarlands(s, 4, b.h * 0.08f, b.h * 0.02f);
    s.fill(band(b, 0.0f, kFloorTop), Style(kMaroon).outline(lineFor(kMaroon), s.ink()).shaded(0.2f));
}

constexpr ShapeInfo kScenes[] = {
    {"plain", {}, {}, paintPlain},         {"salon", {}, {}, paintSalon},
    {"festive", {}, {}, paintFestive},     {"velvet", {}, {}, paintVelvet},
    {"courtyard", {}, {}, paintCourtyard}, {"bedroom", {}, {}, paintBedroom},
    {"kitchen", {}, {}, paintKitchen},     {"spa", {}, {}, paintSpa},
    {"garden", {}, {}, paintGarden},       {"backdrop", {}, {}, paintBackdrop},
};

}  // namespace

// The span points at a constant table with static storage, so it stays valid for the whole run.
std::span<const ShapeInfo> sceneShapes() {
    return kScenes;
}

}  // namespace artgen
