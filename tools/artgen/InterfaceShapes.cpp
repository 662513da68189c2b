/*
 * Paints the interface pictures: buttons, signs, frames, light effects and the tiles and cards
 * that show other shapes. The table at the end ties a name to its painter, which gets a Sketch,
 * takes its box and colour from it and paints from back to front, so the order of the calls
 * decides what covers what. Buttons pass a square and an edge colour through drawIcon to an
 * IconPen. The category tile and the card instead give part of their box to drawShapes, which
 * reads a list of shape names and draws them there through the Sketch. Sizes are mostly shares of
 * the box, so that a picture keeps its proportions at other sizes.
 */
#include <charconv>

#include "tools/artgen/DrawKit.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/ShapeFamilies.h"

namespace artgen {

namespace {

using namespace palette;

// The words a button line may give as its icon. iconColour and drawIcon compare against the same
// spellings, so a new word needs a branch in drawIcon, or its button stays without a picture, and
// one in iconColour unless orange will do.
constexpr std::string_view kIcons[] = {"menu", "next",  "retry",   "camera",   "home", "more",
                                       "rate", "share", "soundon", "soundoff", "play", "backdrop"};

// The icons' own colours, so that each button is known by its colour as well as its picture.
Rgb iconColour(std::string_view icon) {
    // Falls through to orange for what is not named here: of the words in kIcons, those are menu,
    // soundon and soundoff.
    if (icon == "next" || icon == "play") return kGreen;
    if (icon == "retry" || icon == "share") return kBlue;
    if (icon == "camera" || icon == "backdrop") return kPurple;
    if (icon == "home") return kRose;
    if (icon == "more") return kTeal;
    if (icon == "rate") return kGold;
    return kOrange;
}

// --- Icons: white pictures with a dark edge, drawn into a square ---------------------------

struct IconPen {
    // Held by reference, so a pen must not outlive the sketch it paints on; drawIcon makes one for
    // a single icon.
    Sketch& s;
    // The icons expect a square: at() scales by width and height separately, while unit() gives
    // lengths from the width alone, so in another box strokes and radii would no longer match the
    // points.
    Box b;
    Rgb line;

    [[nodiscard]] Vec at(float u, float v) const { return b.at(u, v); }
    [[nodiscard]] float unit() const { return b.w; }
    void paint(const Region& region) {
        // The edge is a twentieth of the icon's width but at least one unit: 3 on an icon 60 wide,
        // 1 on one 12 wide. Parts gathered in one Region before this call are filled and edged
        // together; parts in separate calls get edges of their own.
        s.fill(region, Style(kWhite).outline(line, std::max(1.0f, b.w * 0.05f)));
    }
};

// The box sizes are half extents: a bar is 0.15 high and the bars' centres lie 0.25 apart, which
// leaves gaps of 0.1 for the edges.
void iconMenu(IconPen& pen) {
    Region bars;
    for (float v : {0.25f, 0.5f, 0.75f})
        bars.add(RoundBox{pen.at(0.5f, v), {pen.unit() * 0.36f, pen.unit() * 0.075f}, pen.unit() * 0.07f});
    pen.paint(bars);
}

void iconNext(IconPen& pen) {
    pen.paint(
        roundedPolygon({pen.at(0.2f, 0.62f), pen.at(0.5f, 0.62f), pen.at(0.5f, 0.85f), pen.at(0.88f, 0.5f),
                        pen.at(0.5f, 0.15f), pen.at(0.5f, 0.38f), pen.at(0.2f, 0.38f)},
                       pen.unit() * 0.02f));
}

// The ring runs from 100 to 380 degrees, that is 280 degrees round, and stays open between 20 and
// 100 degrees. The arrowhead sits on the end at 100 degrees and points clockwise into that
// opening.
void iconRetry(IconPen& pen) {
    const float r = pen.unit() * 0.3f;
    Region ring = Region::stroke(arc(pen.at(0.5f, 0.48f), r, 100.0f, 380.0f, 30), pen.unit() * 0.08f);
    // Worked out from the same centre, radius and start angle as the arc above; change one of them
    // there and here together, or the head comes off the ring.
    const Vec end = pen.at(0.5f, 0.48f) + Vec{1.0f, 0.0f}.rotated(100.0f) * r;
    ring.add(Polygon{{end + Vec{-pen.unit() * 0.03f, pen.unit() * 0.2f},
                      end + Vec{pen.unit() * 0.2f, -pen.unit() * 0.02f},
                      end + Vec{-pen.unit() * 0.1f, -pen.unit() * 0.14f}}});
    pen.paint(ring);
}

void iconCamera(IconPen& pen) {
    Region body(RoundBox{pen.at(0.5f, 0.45f), {pen.unit() * 0.38f, pen.unit() * 0.26f}, pen.unit() * 0.08f});
    body.add(RoundBox{pen.at(0.5f, 0.72f), {pen.unit() * 0.14f, pen.unit() * 0.08f}, pen.unit() * 0.03f});
    // The hole has a radius of 0.17 and the lens painted into it 0.11, so a ring 0.06 wide between
    // them is left out of the white fill.
    body.cut(Circle{pen.at(0.5f, 0.45f), pen.unit() * 0.17f});
    pen.paint(body);
    // Filled directly rather than through paint(), which would make the lens white like the body.
    pen.s.fill(Circle{pen.at(0.5f, 0.45f), pen.unit() * 0.11f}, pen.line);
}

void iconHome(IconPen& pen) {
    Region house(Polygon{{pen.at(0.1f, 0.52f), pen.at(0.5f, 0.88f), pen.at(0.9f, 0.52f)}});
    // The walls reach from 0.14 to 0.58 of the height and so overlap the roof, whose base is at
    // 0.52; without the overlap a gap could show between them.
    house.add(RoundBox{pen.at(0.5f, 0.36f), {pen.unit() * 0.28f, pen.unit() * 0.22f}, pen.unit() * 0.03f});
    // The door's lower end is at 0.27 - 0.13 = 0.14, the same height as the foot of the walls, so
    // that it opens at the ground instead of floating as a window.
    house.cut(RoundBox{pen.at(0.5f, 0.27f), {pen.unit() * 0.08f, pen.unit() * 0.13f}, pen.unit() * 0.03f});
    pen.paint(house);
}

void iconMore(IconPen& pen) {
    Region tiles;
    for (float u : {0.3f, 0.7f})
        for (float v : {0.3f, 0.7f})
            tiles.add(RoundBox{pen.at(u, v), {pen.unit() * 0.15f, pen.unit() * 0.15f}, pen.unit() * 0.05f});
    pen.paint(tiles);
}

void iconRate(IconPen& pen) {
    pen.paint(roundedPolygon(starCorners(pen.at(0.5f, 0.48f), pen.unit() * 0.42f, pen.unit() * 0.19f, 5),
                             pen.unit() * 0.02f));
}

void iconShare(IconPen& pen) {
    const Vec a = pen.at(0.28f, 0.5f);
    const Vec b = pen.at(0.72f, 0.78f);
    const Vec c = pen.at(0.72f, 0.22f);
    // One stroke from b through a to c makes both links; the discs added afterwards cover its ends
    // and its bend.
    Region share = Region::stroke({b, a, c}, pen.unit() * 0.05f);
    for (Vec p : {a, b, c}) share.add(Circle{p, pen.unit() * 0.13f});
    pen.paint(share);
}

// The loudspeaker is the same in both states and ends at 0.52 of the width; the waves or the cross
// use the space to its right, so the two buttons differ there alone.
void iconSpeaker(IconPen& pen, bool on) {
    pen.paint(roundedPolygon({pen.at(0.12f, 0.38f), pen.at(0.3f, 0.38f), pen.at(0.52f, 0.18f),
                              pen.at(0.52f, 0.82f), pen.at(0.3f, 0.62f), pen.at(0.12f, 0.62f)},
                             pen.unit() * 0.03f));
    if (on) {
        Region waves = Region::stroke(arc(pen.at(0.5f, 0.5f), pen.unit() * 0.18f, -45.0f, 45.0f, 8),
                                      pen.unit() * 0.045f);
        waves.add(Region::stroke(arc(pen.at(0.5f, 0.5f), pen.unit() * 0.34f, -45.0f, 45.0f, 10),
                                 pen.unit() * 0.045f));
        pen.paint(waves);
    } else {
        // The name hides the cross(Vec, Vec) function from Geometry.h inside this block.
        Region cross = Region::stroke({pen.at(0.64f, 0.36f), pen.at(0.9f, 0.64f)}, pen.unit() * 0.055f);
        cross.add(Region::stroke({pen.at(0.64f, 0.64f), pen.at(0.9f, 0.36f)}, pen.unit() * 0.055f));
        pen.paint(cross);
    }
}

void iconPlay(IconPen& pen) {
    pen.paint(roundedPolygon({pen.at(0.28f, 0.14f), pen.at(0.86f, 0.5f), pen.at(0.28f, 0.86f)},
                             pen.unit() * 0.06f));
}

void iconBackdrop(IconPen& pen) {
    Region frame(RoundBox{pen.at(0.5f, 0.5f), {pen.unit() * 0.4f, pen.unit() * 0.32f}, pen.unit() * 0.06f});
    // Opens the frame from 0.2 to 0.8 across and from 0.28 to 0.72 up. The peaks and the disc
    // painted next have their points inside these limits; keep them so when changing the opening.
    frame.cut(RoundBox{pen.at(0.5f, 0.5f), {pen.unit() * 0.3f, pen.unit() * 0.22f}, pen.unit() * 0.02f});
    pen.paint(frame);
    pen.paint(Polygon{{pen.at(0.22f, 0.3f), pen.at(0.42f, 0.6f), pen.at(0.56f, 0.42f), pen.at(0.66f, 0.52f),
                       pen.at(0.78f, 0.3f)}});
    pen.paint(Circle{pen.at(0.68f, 0.63f), pen.unit() * 0.06f});
}

// The names exclude one another, so at most one branch draws. A name that matches none leaves the
// box empty without any report.
void drawIcon(Sketch& s, std::string_view icon, Box b, Rgb line) {
    IconPen pen{s, b, line};
    if (icon == "menu") iconMenu(pen);
    if (icon == "next") iconNext(pen);
    if (icon == "retry") iconRetry(pen);
    if (icon == "camera") iconCamera(pen);
    if (icon == "home") iconHome(pen);
    if (icon == "more") iconMore(pen);
    if (icon == "rate") iconRate(pen);
    if (icon == "share") iconShare(pen);
    if (icon == "soundon") iconSpeaker(pen, true);
    if (icon == "soundoff") iconSpeaker(pen, false);
    if (icon == "play") iconPlay(pen);
    if (icon == "backdrop") iconBackdrop(pen);
}

// --- Shapes -----------------------------------------------------------------------------------

// A round, glossy button: its icon alone, or in a wide box its icon beside its words.
void paintButton(Sketch& s) {
    const Box b = s.box();
    const std::string_view icon = s.word("icon", "next");
    const Rgb body = s.colour(iconColour(icon));
    // Pulls the shape in from the box to make room for its outline: with an ink of 2, by 2 units
    // on each side.
    const float m = s.ink() * 0.5f + 1.0f;
    // Decides the whole layout: a box of 200 by 100 becomes a long button with words, one of 120
    // by 100 stays round and writes no label.
    const bool wide = b.w > b.h * 1.3f;
    const Region shape = wide ? Region(RoundBox{b.centre(), {b.w * 0.5f - m, b.h * 0.5f - m}, b.h * 0.5f})
                              : Region(Circle{b.centre(), b.side() * 0.5f - m});
    s.fill(shape, Style(body).outline(lineFor(body), s.ink() * 1.3f).shaded(0.35f));
    // The round button is first fitted to a square, so that its icon stays centred and undistorted
    // in an uneven box: 120 by 100 gives 100 by 100, then 74 by 74 after the inset of 13.
    const Box inner = wide ? b.inset(b.h * 0.14f) : b.fitted(1.0f).inset(b.side() * 0.13f);
    // The gloss goes on before the icon and the words, so that they stay crisp on top of it.
    s.fill(wide ? Region(RoundBox{inner.at(0.5f, 0.78f), {inner.w * 0.46f, inner.h * 0.16f}, inner.h * 0.16f})
                : Region(Ellipse{inner.at(0.5f, 0.83f), inner.w * 0.32f, inner.h * 0.13f, 0.0f}),
           Style(kWhite).faded(0.35f).softened(3.0f));
    const Rgb line = darker(body, 0.45f);
    if (!wide) {
        drawIcon(s, icon, inner.inset(inner.w * 0.12f), line);
        return;
    }
    // The icon takes a square at the left end and the words the rest. A box of 200 by 100 has an
    // inner box of 172 by 72, so the square is 72 wide and the label gets 100.
    const Box square{inner.x, inner.y, inner.h, inner.h};
    drawIcon(s, icon, square.inset(inner.h * 0.1f), line);
    s.writeLabel({inner.x + inner.h, inner.y, inner.w - inner.h, inner.h}, kWhite, line);
}

// A fat arrow pointing right; the game turns and mirrors it for the other directions.
void paintArrow(Sketch& s) {
    const Box b = s.box().inset(s.ink());
    const Rgb body = s.colour(kOrange);
    // The corners mirror each other about half the height, so the outline stays in place when the
    // picture is flipped upside down.
    const std::vector<Vec> corners{b.at(0.04f, 0.64f), b.at(0.48f, 0.64f), b.at(0.48f, 0.94f),
                                   b.at(0.98f, 0.5f),  b.at(0.48f, 0.06f), b.at(0.48f, 0.36f),
                                   b.at(0.04f, 0.36f)};
    s.fill(roundedPolygon(corners, b.side() * 0.05f),
           Style(body).outline(lineFor(body), s.ink() * 1.3f).shaded(0.35f));
    s.fill(Polygon{{b.at(0.12f, 0.58f), b.at(0.5f, 0.58f), b.at(0.52f, 0.8f), b.at(0.62f, 0.72f),
                    b.at(0.52f, 0.62f), b.at(0.12f, 0.62f)}},
           Style(kWhite).faded(0.45f).softened(1.5f));
}

void paintTick(Sketch& s) {
    const Box b = s.box();
    const Rgb body = s.colour(kGreen);
    s.fill(Circle{b.centre(), b.side() * 0.5f - s.ink()},
           Style(body).outline(lineFor(body), s.ink()).shaded(0.3f));
    // The mark is laid out in the centred square, which shares its centre with the disc, so the
    // two stay together in an uneven box.
    const Box in = b.fitted(1.0f);
    s.fill(Region::stroke({in.at(0.27f, 0.52f), in.at(0.44f, 0.33f), in.at(0.75f, 0.7f)}, in.w * 0.075f),
           Style(kWhite).outline(darker(body, 0.4f), std::max(1.0f, in.w * 0.03f)));
}

// The texture of the sparkles: white, to be tinted by whoever draws it.
void paintStar(Sketch& s) {
    const Box b = s.box();
    // A colour on the line changes the halo and the star's edge; the star itself is filled with
    // white whatever the line says.
    const Rgb colour = s.colour(Rgb{255, 246, 214});
    s.fill(Circle{b.centre(), b.side() * 0.5f}, Style(colour).faded(0.5f).softened(b.side() * 0.5f));
    s.fill(Polygon{starCorners(b.centre(), b.side() * 0.5f - 1.0f, b.side() * 0.22f, 5)},
           Style(kWhite).outline(darker(colour, 0.1f), std::max(0.5f, b.side() / 60.0f)));
}

// Rays of light turning behind a button, fading towards their ends.
void paintRay(Sketch& s) {
    const Box b = s.box();
    const Rgb colour = s.colour(kYellow);
    const float r = b.side() * 0.5f;
    Region rays;
    for (int i = 0; i < 12; ++i) {
        // A ray is 14 degrees wide and the next starts 30 degrees on, which leaves gaps of 16
        // degrees.
        const float a = 30.0f * static_cast<float>(i);
        rays.add(Polygon{{b.centre(), b.centre() + Vec{r, 0.0f}.rotated(a - 7.0f),
                          b.centre() + Vec{r, 0.0f}.rotated(a + 7.0f)}});
    }
    // Three rings of falling opacity: the light is strongest near the button.
    for (const float reach : {1.0f, 0.75f, 0.5f}) {
        // The same rays are laid on again in ever smaller circles, so the opacity builds up
        // inwards: about 0.33 at the rim, 1 - 0.67 * 0.67 = 0.55 further in and 0.70 inside half
        // the radius. The clip ends with each pass of the loop.
        ClipScope clip(s.painter(), Circle{b.centre(), r * reach});
        s.fill(rays, Style(colour).faded(0.33f));
    }
    s.fill(Circle{b.centre(), r * 0.45f}, Style(lighter(colour, 0.5f)).faded(0.8f).softened(r * 0.4f));
}

// A soft white dot, brightest in the middle: the brushes that erase and the particles' texture.
void paintDisc(Sketch& s) {
    const Box b = s.box();
    const Rgb colour = s.colour(kWhite);
    Painter& painter = s.painter();
    const Vec c = b.centre();
    // Blends pixel by pixel, as the falloff depends on the distance from the middle. The loop
    // covers the whole canvas, and the test on r keeps the dot inside the box.
    for (int row = 0; row < painter.canvas().height(); ++row) {
        for (int column = 0; column < painter.canvas().width(); ++column) {
            // Samples the pixel's middle and turns rows, counted from the top, into y, counted
            // from the bottom: at a height of 64, row 0 lies at 63.5.
            const Vec p{static_cast<float>(column) + 0.5f, painter.height() - static_cast<float>(row) - 0.5f};
            // Distance as a share of the box's half size, 1 at its edge; a box that is not square
            // gives an oval dot.
            const float r = Vec{(p.x - c.x) / (b.w * 0.5f), (p.y - c.y) / (b.h * 0.5f)}.length();
            // Full strength in the middle, about 0.33 halfway out and nothing at the edge. The
            // test also keeps a negative base out of std::pow, which would give a NaN here.
            if (r < 1.0f) painter.canvas().blend(column, row, colour, std::pow(1.0f - r, 1.6f));
        }
    }
}

// A thin ring, clear inside: the ripple a tap spreads on water.
void paintRing(Sketch& s) {
    const Box b = s.box();
    const Rgb colour = s.colour(kWhite);
    const float width = std::max(1.0f, b.side() * 0.035f);
    // Leaves room for the stroke and its edge: a box of 100 with an ink of 2 has a stroke of 3.5
    // and a radius of 44.5.
    const float r = b.side() * 0.5f - width - s.ink();
    std::vector<Vec> round;
    // Runs to 48 inclusive: 48 steps of 7.5 degrees make 360, so the last point meets the first
    // and closes the ring.
    for (int i = 0; i <= 48; ++i)
        round.push_back(b.centre() + Vec{r, 0.0f}.rotated(7.5f * static_cast<float>(i)));
    s.fill(Region::stroke(round, width), Style(colour).outline(lineFor(colour), s.ink() * 0.6f));
}

void paintDot(Sketch& s) {
    const Box b = s.box();
    const Rgb colour = s.colour(kWhite);
    s.fill(Circle{b.centre(), b.side() * 0.5f - 0.5f},
           Style(colour).outline(lineFor(colour), std::max(1.0f, b.side() * 0.12f)));
}

void paintText(Sketch& s) {
    const Box b = s.box();
    const Rgb colour = s.colour(kWhite);
    // White words, whether by default or named on the line, get maroon as their second colour;
    // others get a dark shade of themselves.
    s.writeLabel(b.part(0.02f, 0.04f, 0.98f, 0.96f), colour,
                 colour == kWhite ? kMaroon : darker(colour, 0.55f), static_cast<int>(b.h));
}

// A rounded board, of wood unless the line names a colour, with its words if it has any.
void paintPanel(Sketch& s) {
    const Box b = s.box();
    const Rgb body = s.colour(kWood);
    const float m = s.ink() * 0.5f + 1.0f;
    s.fill(RoundBox{b.centre(), {b.w * 0.5f - m, b.h * 0.5f - m}, b.side() * 0.14f},
           Style(body).outline(lineFor(body), s.ink() * 1.3f).shaded(0.25f));
    // The inner face is set in by 0.09 of the shorter side and the words by 0.14, so the words
    // keep clear of the rim: on a board of 400 by 200, that is 18 and 28 units.
    s.fill(
        RoundBox{
            b.centre(), {b.w * 0.5f - b.side() * 0.09f, b.h * 0.5f - b.side() * 0.09f}, b.side() * 0.09f},
        Style(lighter(body, 0.15f)).outline(darker(body, 0.2f), s.ink() * 0.6f));
    s.writeLabel(b.inset(b.side() * 0.14f), kWhite, darker(body, 0.5f));
}

// A ribbon with folded ends, its words along it.
void paintBanner(Sketch& s) {
    const Box b = s.box();
    const Rgb body = s.colour(kRed);
    const Rgb fold = darker(body, 0.3f);
    const float tail = b.w * 0.12f;
    for (int side = 0; side < 2; ++side) {
        const float x0 = side == 0 ? b.x + 2.0f : b.x + b.w - 2.0f;
        // Turns the offsets below inwards from either end, so that one list of corners serves both
        // tails.
        const float dir = side == 0 ? 1.0f : -1.0f;
        // Painted before the band, which covers the inner part of the tails. At a width of 400 the
        // left tail runs from 2 to 74 and the band starts at 32, while the notch, at about 24,
        // stays in view.
        s.fill(Polygon{{{x0, b.y + b.h * 0.08f},
                        {x0 + dir * tail * 1.5f, b.y + b.h * 0.08f},
                        {x0 + dir * tail * 1.5f, b.y + b.h * 0.68f},
                        {x0, b.y + b.h * 0.68f},
                        {x0 + dir * tail * 0.45f, b.y + b.h * 0.38f}}},
               fold);
    }
    const Box band = b.part(0.08f, 0.24f, 0.92f, 0.94f);
    // The middle of both long edges drops by 0.08 of the band's height, so the ribbon sags without
    // getting thinner; the gold line below follows with a drop of 0.07.
    s.fill(Polygon{{band.at(0.0f, 0.0f), band.at(0.5f, -0.08f), band.at(1.0f, 0.0f), band.at(1.0f, 1.0f),
                    band.at(0.5f, 0.92f), band.at(0.0f, 1.0f)}},
           Style(body).outline(lineFor(body), s.ink()).shaded(0.3f));
    s.flat(Region::stroke({band.at(0.03f, 0.9f), band.at(0.5f, 0.83f), band.at(0.97f, 0.9f)},
                          std::max(1.0f, band.h * 0.03f)),
           kGold);
    s.writeLabel(band.inset(band.h * 0.1f), kWhite, darker(body, 0.55f));
}

// A signboard on two posts, hung with marigolds: the game's title stands on it.
void paintSignboard(Sketch& s) {
    const Box b = s.box();
    const Rgb wood = s.colour(kWood);
    const Box board = b.part(0.05f, 0.42f, 0.95f, 0.97f);
    // The posts reach up to 0.46 of the height, past the board's lower edge at 0.42. The board is
    // painted after them and hides their tops.
    for (float u : {0.2f, 0.8f})
        s.fill(RoundBox{b.at(u, 0.24f), {b.w * 0.035f, b.h * 0.22f}, b.w * 0.02f}, darker(wood, 0.15f));
    s.fill(RoundBox{board.centre(), {board.w * 0.5f, board.h * 0.5f}, board.w * 0.08f},
           Style(wood).outline(lineFor(wood), s.ink() * 1.4f).shaded(0.2f));
    s.fill(RoundBox{board.centre(), {board.w * 0.44f, board.h * 0.42f}, board.w * 0.05f},
           Style(kCream).outline(kDarkGold, s.ink() * 1.2f));
    // Hangs from the board's upper corners and sags by 0.12 of its height; the loop below then
    // strings the two sides downwards from 0.9.
    const std::vector<Vec> garland =
        kit::sag(board.at(0.02f, 0.98f), board.at(0.98f, 0.98f), board.h * 0.12f);
    for (Vec at : kit::evenly(garland, b.w * 0.052f)) kit::marigold(s, at, b.w * 0.032f, kOrange);
    for (float u : {0.02f, 0.98f}) {
        for (int i = 0; i < 4; ++i)
            kit::marigold(s, board.at(u, 0.9f - 0.12f * static_cast<float>(i)), b.w * 0.028f,
                          i % 2 == 0 ? kYellow : kOrange);
    }
    for (float u : {0.3f, 0.5f, 0.7f}) kit::flower(s, board.at(u, 0.06f), b.w * 0.04f, kPink, 5);
}

// A pointing hand that shows where to drag.
void paintPointer(Sketch& s) {
    const Box b = s.box().fitted(1.0f);
    const Rgb glove = s.colour(kWhite);
    // The finger ends towards the upper left, 0.16 across and 0.84 up the square. Moving this
    // point moves the place that the hand points at within its picture.
    const Vec tip = b.at(0.16f, 0.84f);
    const Vec knuckle = b.at(0.5f, 0.5f);
    // Finger, palm and wrist are joined in one region so that the outline runs round the whole
    // hand and not across its joints.
    Region hand(Capsule{knuckle, tip, b.w * 0.1f, b.w * 0.085f});
    hand.add(Circle{b.at(0.6f, 0.4f), b.w * 0.24f});
    hand.add(Capsule{b.at(0.6f, 0.4f), b.at(0.86f, 0.14f), b.w * 0.17f, b.w * 0.15f});
    s.fill(hand, Style(glove).outline(kInk, std::max(1.5f, b.w * 0.035f)));
    for (float t : {0.0f, 1.0f, 2.0f})
        s.flat(Region::stroke(arc(b.at(0.57f + 0.07f * t, 0.4f - 0.07f * t), b.w * 0.12f, 100.0f, 170.0f, 6),
                              std::max(1.0f, b.w * 0.02f)),
               kInk);
    s.flat(Region::stroke({b.at(0.3f, 0.95f), b.at(0.42f, 0.95f)}, b.w * 0.02f), kInk, 0.6f);
    s.flat(Region::stroke({b.at(0.05f, 0.62f), b.at(0.05f, 0.72f)}, b.w * 0.02f), kInk, 0.6f);
}

// Draws each of the shapes named by `key` into the same box, in the picture's variant or, for a
// shape named NAME:N, in variant N. When the first is drawn on a kind of body, all of them are
// drawn on one stand-in body of that kind, so that rings sit on the hand drawn before them.
void drawShapes(Sketch& s, std::string_view key, Box where) {
    struct Named {
        std::string_view name;
        int variant;
    };
    std::vector<Named> shapes;
    // Splits the word at its slashes. In variant 2, "a/b:3" gives a in variant 2 and b in variant
    // 3; a slash at the end adds nothing. The names are views into the sketch's word and not
    // copies.
    for (std::string_view rest = s.word(key); !rest.empty();) {
        const auto slash = rest.find('/');
        const std::string_view item = rest.substr(0, slash);
        const auto colon = item.find(':');
        // Set before parsing because std::from_chars leaves it untouched when it finds no number
        // or one too large for an int, so "b:x" is drawn in the picture's own variant.
        int variant = s.variant();
        if (colon != std::string_view::npos)
            std::from_chars(item.data() + colon + 1, item.data() + item.size(), variant);
        shapes.push_back({item.substr(0, colon), variant});
        // Must come before the step past the slash: npos + 1 wraps to 0, so nothing would be
        // removed and the loop would never end.
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    if (shapes.empty()) return;
    const ShapeInfo* first = Vocabulary::shape(shapes.front().name);
    // A shape on its own, or a list whose first name is unknown or needs no body, is drawn with an
    // empty Body. The first shape alone picks the kind, so the one that shows the body belongs at
    // the front.
    const Body body = shapes.size() > 1 && first != nullptr && !first->bodies.empty()
                          ? standInBody(first->bodies.front(), where, s.entry().options)
                          : Body{};
    for (const Named& shape : shapes) s.draw(shape.name, where, shape.variant, body);
}

// A tile that names what it gives: a picture of it over its word.
void paintCategory(Sketch& s) {
    const Box b = s.box();
    const Rgb colour = s.colour(kRose);
    const float m = s.ink() * 0.5f + 1.0f;
    s.fill(RoundBox{b.centre(), {b.w * 0.5f - m, b.h * 0.5f - m}, b.side() * 0.2f},
           Style(kCream).outline(darker(colour, 0.35f), s.ink() * 1.4f));
    s.fill(
        RoundBox{
            b.centre(), {b.w * 0.5f - m - s.ink() * 2.5f, b.h * 0.5f - m - s.ink() * 2.5f}, b.side() * 0.16f},
        Style(kWhite).outline(colour, s.ink()));
    const bool worded = !s.entry().label.empty();
    // With a label the picture starts at 0.3 of the height, just where the ribbon ends; without
    // one it takes the middle of the tile.
    const Box picture = worded ? b.part(0.14f, 0.3f, 0.86f, 0.9f) : b.part(0.12f, 0.12f, 0.88f, 0.88f);
    drawShapes(s, "icon", picture);
    if (!worded) return;
    const Box ribbon = b.part(0.08f, 0.06f, 0.92f, 0.3f);
    s.fill(RoundBox{ribbon.centre(), {ribbon.w * 0.5f, ribbon.h * 0.5f}, ribbon.h * 0.45f},
           Style(colour).outline(darker(colour, 0.35f), s.ink()));
    s.writeLabel(ribbon.inset(ribbon.h * 0.12f), kWhite, darker(colour, 0.5f));
}

// A level's card: its picture in a frame, its number in a badge at the top.
void paintCard(Sketch& s) {
    const Box b = s.box();
    const Rgb colour = s.colour(fabric(s.variant()));
    const float m = s.ink() * 0.5f + 1.0f;
    s.fill(RoundBox{b.centre(), {b.w * 0.5f - m, b.h * 0.5f - m}, b.w * 0.12f},
           Style(colour).outline(lineFor(colour), s.ink() * 1.5f).shaded(0.3f));
    const Box panel = b.inset(b.w * 0.07f);
    s.fill(RoundBox{panel.centre(), {panel.w * 0.5f, panel.h * 0.5f}, b.w * 0.08f},
           Style(kCream).outline(darker(colour, 0.3f), s.ink()));
    for (const Vec corner : {panel.at(0.08f, 0.05f), panel.at(0.92f, 0.05f)})
        kit::flower(s, corner, b.w * 0.05f, colour, 5);
    drawShapes(s, "icon", panel.part(0.06f, 0.06f, 0.94f, 0.8f));
    const std::string_view extra = s.word("extra");
    // Drawn after the main picture, over its lower right part. It is a single name handed straight
    // to the sketch, so the NAME:N form and the shared body of drawShapes do not apply to it.
    if (!extra.empty()) s.draw(extra, panel.part(0.55f, 0.04f, 0.98f, 0.34f), s.variant());
    const Vec badge = b.at(0.5f, 0.88f);
    // The radius comes from the width but the centre from the height, so the badge stays inside
    // the box while the card is at least 4/3 as high as wide: at 300 by 400 its centre is at 352,
    // its radius 48 and its top at 400.
    const float r = b.w * 0.16f;
    s.fill(Circle{badge, r}, Style(kGold).outline(kDarkGold, s.ink() * 1.2f).shaded(0.35f));
    s.fill(Circle{badge, r * 0.8f}, Style(colour).outline(darker(colour, 0.3f), s.ink()));
    s.writeLabel({badge.x - r * 0.7f, badge.y - r * 0.6f, r * 1.4f, r * 1.2f}, kWhite, darker(colour, 0.55f));
}

constexpr KeySpec kButtonKeys[] = {{"icon", ValueType::Word, kIcons, true}};
constexpr KeySpec kCardKeys[] = {{"icon", ValueType::Shapes, {}, true},
                                 {"extra", ValueType::Shape},
                                 {"fill", ValueType::Word, kContentWords}};
constexpr KeySpec kCategoryKeys[] = {{"icon", ValueType::Shapes, {}, true}};

// A row holds the name, the keys its line may carry, the kinds of body it is drawn on and the
// painter. The bodies are empty throughout, as these shapes fill their box without one; a new
// painter needs a row here to be found by name.
constexpr ShapeInfo kShapes[] = {
    {"button", kButtonKeys, {}, paintButton},
    {"arrow", {}, {}, paintArrow},
    {"tick", {}, {}, paintTick},
    {"star", {}, {}, paintStar},
    {"ray", {}, {}, paintRay},
    {"disc", {}, {}, paintDisc},
    {"ring", {}, {}, paintRing},
    {"dot", {}, {}, paintDot},
    {"text", {}, {}, paintText},
    {"panel", {}, {}, paintPanel},
    {"banner", {}, {}, paintBanner},
    {"signboard", {}, {}, paintSignboard},
    {"pointer", {}, {}, paintPointer},
    {"category", kCategoryKeys, {}, paintCategory},
    {"card", kCardKeys, {}, paintCard},
};

}  // namespace

std::span<const ShapeInfo> interfaceShapes() {
    // The table is a constant at namespace scope, so the span stays valid for the whole run.
    return kShapes;
}

}  // namespace artgen
