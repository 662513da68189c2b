#include "tools/artgen/PictureMaker.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

#include "tools/artgen/NameStyle.h"

namespace artgen {

namespace {

constexpr int kLargestLabelPixels = 72;
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kStarWhite{255, 246, 214};

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

// Distance from a pixel centre to the shape's edge: negative inside, positive outside.
using SignedDistance = std::function<float(float x, float y)>;

unsigned char channel(float value) {
    return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

Rgb lighten(Rgb c, float amount) {
    const auto up = [amount](unsigned char v) { return channel(v + (255.0f - v) * amount); };
    return {up(c.r), up(c.g), up(c.b)};
}

Rgb darken(Rgb c, float factor) {
    const auto down = [factor](unsigned char v) { return channel(v * factor); };
    return {down(c.r), down(c.g), down(c.b)};
}

Rgb mix(Rgb a, Rgb b, float t) {
    const auto lerp = [t](unsigned char x, unsigned char y) {
        return channel(x + (static_cast<float>(y) - x) * t);
    };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b)};
}

float smoothCoverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

SignedDistance roundedRectangle(float width, float height, float radius) {
    return [=](float x, float y) {
        const float qx = std::fabs(x - width * 0.5f) - (width * 0.5f - radius);
        const float qy = std::fabs(y - height * 0.5f) - (height * 0.5f - radius);
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

SignedDistance ellipse(float width, float height) {
    const float a = width * 0.5f;
    const float b = height * 0.5f;
    return [=](float x, float y) {
        const float nx = (x - a) / a;
        const float ny = (y - b) / b;
        return (std::hypot(nx, ny) - 1.0f) * std::min(a, b);
    };
}

SignedDistance polygon(std::vector<Point> corners) {
    return [corners = std::move(corners)](float x, float y) {
        float nearest = std::numeric_limits<float>::max();
        bool inside = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Point a = corners[j];
            const Point b = corners[i];
            const float ex = b.x - a.x;
            const float ey = b.y - a.y;
            const float t = std::clamp(((x - a.x) * ex + (y - a.y) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            nearest = std::min(nearest, std::hypot(x - (a.x + t * ex), y - (a.y + t * ey)));
            if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
        }
        return inside ? -nearest : nearest;
    };
}

std::vector<Point> starCorners(float width, float height) {
    const float outer = std::min(width, height) * 0.5f - 1.0f;
    const float inner = outer * 0.45f;
    std::vector<Point> corners;
    for (int i = 0; i < 10; ++i) {
        const float angle =
            -std::numbers::pi_v<float> / 2.0f + static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        corners.push_back({width * 0.5f + r * std::cos(angle), height * 0.5f + r * std::sin(angle)});
    }
    return corners;
}

std::vector<Point> arrowCorners(float width, float height) {
    constexpr Point kUnitArrow[] = {{0.06f, 0.32f}, {0.55f, 0.32f}, {0.55f, 0.06f}, {0.96f, 0.5f},
                                    {0.55f, 0.94f}, {0.55f, 0.68f}, {0.06f, 0.68f}};
    std::vector<Point> corners;
    for (Point p : kUnitArrow) corners.push_back({p.x * width, p.y * height});
    return corners;
}

// Fills the shape with a top-to-bottom gradient and a darker rim of the given width.
void paintShape(Canvas& canvas, const SignedDistance& distance, Rgb top, Rgb bottom, Rgb rim,
                float rimWidth) {
    const float rows = static_cast<float>(std::max(1, canvas.height() - 1));
    for (int y = 0; y < canvas.height(); ++y) {
        const Rgb body = mix(top, bottom, static_cast<float>(y) / rows);
        for (int x = 0; x < canvas.width(); ++x) {
            const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (d > 1.0f) continue;
            const float onRim = rimWidth > 0.0f ? std::clamp(d + rimWidth + 0.5f, 0.0f, 1.0f) : 0.0f;
            canvas.blend(x, y, mix(body, rim, onRim), smoothCoverage(d));
        }
    }
}

void paintSoftDisc(Canvas& canvas, float cx, float cy, float rx, float ry, Rgb colour, float opacity) {
    const int left = std::max(0, static_cast<int>(cx - rx));
    const int right = std::min(canvas.width() - 1, static_cast<int>(cx + rx));
    const int top = std::max(0, static_cast<int>(cy - ry));
    const int bottom = std::min(canvas.height() - 1, static_cast<int>(cy + ry));
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const float r = std::hypot((static_cast<float>(x) + 0.5f - cx) / rx,
                                       (static_cast<float>(y) + 0.5f - cy) / ry);
            if (r >= 1.0f) continue;
            canvas.blend(x, y, colour, opacity * std::pow(1.0f - r, 1.6f));
        }
    }
}

// A solid rim just inside the outline over a faint body.
void paintFrame(Canvas& canvas, const SignedDistance& outline, float rimWidth, Rgb body, Rgb rim) {
    const SignedDistance band = [&](float x, float y) {
        return std::fabs(outline(x, y) + rimWidth * 0.5f) - rimWidth * 0.5f;
    };
    paintShape(canvas, band, rim, rim, rim, 0.0f);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const float d = outline(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (d < -rimWidth) canvas.blend(x, y, body, 0.3f * smoothCoverage(d + rimWidth));
        }
    }
}

}  // namespace

PictureMaker::PictureMaker(const std::string& fontPath) : m_text(fontPath) {}

Canvas PictureMaker::make(const AssetEntry& entry) {
    Canvas canvas(entry.width, entry.height);
    if (entry.kind == AssetKind::Background)
        paintBackground(canvas, entry);
    else
        paintPicture(canvas, entry);
    return canvas;
}

void PictureMaker::paintBackground(Canvas& canvas, const AssetEntry& entry) {
    const NameStyle name(entry.fileName);
    const Rgb top = lighten(entry.colour.value_or(name.colour()), 0.45f);
    const Rgb bottom = name.partnerColour();
    const float rows = static_cast<float>(std::max(1, canvas.height() - 1));
    for (int y = 0; y < canvas.height(); ++y) {
        const Rgb row = mix(top, bottom, static_cast<float>(y) / rows);
        for (int x = 0; x < canvas.width(); ++x) canvas.blend(x, y, row, 1.0f);
    }

    // A few faint bubbles so that a scene's background can be told from a flat fill.
    std::uint64_t seed = name.hash();
    const auto next = [&seed](float range) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>((seed >> 40) % 10000) / 10000.0f * range;
    };
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    for (int i = 0; i < 7; ++i) {
        const float radius = h * (0.08f + next(0.17f));
        paintSoftDisc(canvas, next(w), next(h), radius, radius, kWhite, 0.18f);
    }

    const int margin = std::max(2, canvas.height() / 40);
    const int cornerHeight = std::max(8, canvas.height() / 14);
    paintLabel(canvas, entry, margin, canvas.height() - margin - cornerHeight, canvas.width() / 2,
               cornerHeight, std::max(8, canvas.height() / 20), Align::Left);
}

void PictureMaker::paintPicture(Canvas& canvas, const AssetEntry& entry) {
    const NameStyle name(entry.fileName);
    const Rgb colour = entry.colour.value_or(name.colour());
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const float side = std::min(w, h);
    const float rim = std::clamp(side / 30.0f, 1.0f, 4.0f);
    const Rgb top = lighten(colour, 0.25f);
    const Rgb bottom = darken(colour, 0.85f);
    const Rgb rimColour = darken(colour, 0.55f);
    const auto fraction = [](int length, float part) {
        return static_cast<int>(static_cast<float>(length) * part);
    };

    if (entry.style == "box") {
        const float radius = std::min(std::max(2.0f, side * 0.2f), side * 0.5f);
        paintShape(canvas, roundedRectangle(w, h, radius), top, bottom, rimColour, rim);
        const int inset = static_cast<int>(rim + radius * 0.3f);
        paintLabel(canvas, entry, inset, inset, canvas.width() - 2 * inset, canvas.height() - 2 * inset,
                   std::min(kLargestLabelPixels, canvas.height() / 2));
    } else if (entry.style == "frame") {
        // An overlay: a see-through body with a solid rim, named along its top so that stacked
        // overlays stay readable.
        const float radius = std::min(std::max(2.0f, side * 0.12f), side * 0.5f);
        const float frameRim = std::clamp(side / 20.0f, 2.0f, 8.0f);
        paintFrame(canvas, roundedRectangle(w, h, radius), frameRim, colour, rimColour);
        const int inset = static_cast<int>(frameRim + radius * 0.3f);
        const int band = std::clamp(canvas.height() / 4, 14, 60);
        paintLabel(canvas, entry, inset, inset, canvas.width() - 2 * inset, band, band);
    } else if (entry.style == "round") {
        paintShape(canvas, ellipse(w, h), top, bottom, rimColour, rim);
        paintLabel(canvas, entry, fraction(canvas.width(), 0.14f), fraction(canvas.height(), 0.2f),
                   fraction(canvas.width(), 0.72f), fraction(canvas.height(), 0.6f),
                   std::min(kLargestLabelPixels, canvas.height() / 2));
    } else if (entry.style == "arrow") {
        paintShape(canvas, polygon(arrowCorners(w, h)), top, bottom, rimColour, rim);
        paintLabel(canvas, entry, fraction(canvas.width(), 0.08f), fraction(canvas.height(), 0.34f),
                   fraction(canvas.width(), 0.66f), fraction(canvas.height(), 0.32f), kLargestLabelPixels);
    } else if (entry.style == "star") {
        const Rgb starColour = entry.colour.value_or(kStarWhite);
        paintSoftDisc(canvas, w * 0.5f, h * 0.5f, w * 0.5f, h * 0.5f, starColour, 0.5f);
        paintShape(canvas, polygon(starCorners(w, h)), kWhite, starColour, darken(starColour, 0.9f),
                   rim * 0.5f);
    } else if (entry.style == "disc") {
        // Tinted by whoever draws it, so it stays white unless the manifest says otherwise.
        paintSoftDisc(canvas, w * 0.5f, h * 0.5f, w * 0.5f, h * 0.5f, entry.colour.value_or(kWhite), 1.0f);
    } else {
        paintLabel(canvas, entry, fraction(canvas.width(), 0.02f), fraction(canvas.height(), 0.04f),
                   fraction(canvas.width(), 0.96f), fraction(canvas.height(), 0.92f), canvas.height());
    }
}

void PictureMaker::paintLabel(Canvas& canvas, const AssetEntry& entry, int left, int top, int width,
                              int height, int maxPixels, Align align) {
    const NameStyle name(entry.fileName);
    const std::string text = entry.label.empty() ? name.label() : entry.label;
    const auto block = m_text.fit(text, width, height, maxPixels);
    if (!block) return;
    const Rgb outline = darken(entry.colour.value_or(name.colour()), 0.35f);
    const int x = align == Align::Centre ? left + (width - block->width) / 2 : left;
    TextPainter::paint(canvas, *block, x, top + (height - block->height) / 2, kWhite, outline);
}

}  // namespace artgen
