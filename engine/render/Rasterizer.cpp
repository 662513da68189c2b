#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/render/PixelBlend.h"
#include "engine/render/PixelMath.h"
#include "engine/render/PixelVector.h"

// Pixels are drawn where their centre falls inside the quad. A picture drawn upright at its own
// size is copied texel for texel: there the centre of every pixel falls on the centre of one
// texel (up to a fraction of a pixel, which smoothing would only turn into blur), and it is the
// cheapest way to draw the most common case. Scaled and rotated pictures are read either at the
// texel under the pixel centre (nearest: hard texel edges, one read per pixel) or from the four
// texels around it (bilinear: smooth edges, as a GPU's linear filter gives), clamped to the
// picture's own edge texels.

namespace stage::raster {
namespace {

using pixelv::Pixels;
using std::int32_t;
using std::int64_t;
using std::uint32_t;
using std::uint8_t;

// ---- coverage: which pixels of each row have their centre inside the quad ----

// The smallest integer not below x, with x first clamped into [lo, hi].
int ceilClamped(double x, int lo, int hi) {
    const double clamped = std::clamp(x, static_cast<double>(lo), static_cast<double>(hi));
    const int i = static_cast<int>(clamped);
    return i + (clamped > i ? 1 : 0);
}

// Pictures up to this size in texels keep every 16.16 texel coordinate, and every step of up to
// eight pixels (one vector) beyond a span, inside 32 bits; larger ones are not drawn.
constexpr int kMaxPictureSide = 16384;
// Steps of more than 2048 texels per pixel only occur when a picture is squeezed to a few pixels;
// clamping them keeps eight steps of coordinates within 32 bits.
constexpr double kMaxFixedStep = 134217728.0;

int64_t fixedStepOf(double perPixel) {
    return std::llround(std::clamp(perPixel * 65536.0, -kMaxFixedStep, kMaxFixedStep));
}

// One quad coordinate (u or v). At a pixel centre (px, py) it is slope * px + perRow * py +
// offset, and the centre is inside along this coordinate when 0 <= value < limit.
struct Axis {
    double slope = 0, perRow = 0, offset = 0, limit = 0;
    int64_t fixedStep = 0;  // slope in 16.16 fixed point
    // Along row py the inside pixels are ceil(first) <= i < ceil(second), where first and second
    // are the edges' crossings at py = 0, each moving by edgePerRow per unit of py.
    double firstAtZero = 0, secondAtZero = 0, edgePerRow = 0;

    Axis() = default;
    Axis(double slopeValue, double perRowValue, double offsetValue, double limitValue)
        : slope(slopeValue),
          perRow(perRowValue),
          offset(offsetValue),
          limit(limitValue),
          fixedStep(fixedStepOf(slopeValue)) {
        if (slope == 0.0) return;
        // Pixel i has its centre at i + 0.5, and the coordinate crosses 0 and limit where
        // slope * centre = -(perRow * py + offset) and limit - (perRow * py + offset).
        const double zeroAtZero = -offset / slope - 0.5;
        const double limitAtZero = (limit - offset) / slope - 0.5;
        firstAtZero = slope > 0.0 ? zeroAtZero : limitAtZero;
        secondAtZero = slope > 0.0 ? limitAtZero : zeroAtZero;
        edgePerRow = -perRow / slope;
    }

    [[nodiscard]] bool finite() const {
        return std::isfinite(slope) && std::isfinite(perRow) && std::isfinite(offset) &&
               std::isfinite(firstAtZero) && std::isfinite(secondAtZero) && std::isfinite(edgePerRow);
    }

    // Narrows [lo, hi) to the pixels of row py whose centre is inside along this coordinate.
    void narrow(double py, int& lo, int& hi) const {
        if (slope == 0.0) {
            const double value = perRow * py + offset;
            if (!(value >= 0.0 && value < limit)) hi = lo;
            return;
        }
        lo = ceilClamped(firstAtZero + edgePerRow * py, lo, hi);
        hi = ceilClamped(secondAtZero + edgePerRow * py, lo, hi);
    }

    // The value at a pixel centre in 16.16 fixed point, floored; far-off values are clamped,
    // they only ever get rejected.
    [[nodiscard]] int64_t fixedAt(double px, double py) const {
        const double value = std::clamp((slope * px + perRow * py + offset) * 65536.0, -1e12, 1e12);
        constexpr double kBias = 4e12;  // keeps the value positive so truncation floors
        return static_cast<int64_t>(value + kBias) - static_cast<int64_t>(kBias);
    }
};

// Maps a target pixel centre to quad coordinates (u, v) and bounds the rows and columns to visit.
struct Coverage {
    Axis u, v;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // clipped bounding box, half-open
};

// How the quad's local space maps onto the (u, v) space the coverage is measured in.
struct QuadSpace {
    double width = 0, height = 0;   // quad size in local units
    double uLimit = 0, vLimit = 0;  // extent of (u, v) over the quad
    bool mirrorU = false;           // u runs from the right edge
    bool vFromTop = true;           // v runs from the top edge, as picture rows do
};

bool makeCoverage(const Image& target, const AffineTransform& m, const QuadSpace& q, Coverage& cov) {
    const double a = m.a, b = m.b, c = m.c, d = m.d, tx = m.tx, ty = m.ty;
    const double det = a * d - b * c;
    if (det == 0.0 || !std::isfinite(det) || !std::isfinite(tx) || !std::isfinite(ty)) return false;

    // Inverse: pixel -> local.
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    const double itx = (c * ty - d * tx) / det, ity = (b * tx - a * ty) / det;

    // Local -> (u, v): u = su * lx + ou, v = sv * ly + ov.
    const double uPerLocal = q.uLimit / q.width, vPerLocal = q.vLimit / q.height;
    const double su = q.mirrorU ? -uPerLocal : uPerLocal, ou = q.mirrorU ? q.uLimit : 0.0;
    const double sv = q.vFromTop ? -vPerLocal : vPerLocal, ov = q.vFromTop ? q.vLimit : 0.0;
    cov.u = Axis(su * ia, su * ic, su * itx + ou, q.uLimit);
    cov.v = Axis(sv * ib, sv * id, sv * ity + ov, q.vLimit);
    if (!cov.u.finite() || !cov.v.finite()) return false;

    const double cornersX[4] = {tx, a * q.width + tx, c * q.height + tx, a * q.width + c * q.height + tx};
    const double cornersY[4] = {ty, b * q.width + ty, d * q.height + ty, b * q.width + d * q.height + ty};
    const auto [minX, maxX] = std::minmax_element(cornersX, cornersX + 4);
    const auto [minY, maxY] = std::minmax_element(cornersY, cornersY + 4);
    // Every pixel whose centre lies within the corners' extent, and at most one more on the far
    // sides; the spans decide the rest.
    cov.x0 = ceilClamped(*minX - 0.5, 0, target.width());
    cov.x1 = ceilClamped(*maxX + 0.5, 0, target.width());
    cov.y0 = ceilClamped(*minY - 0.5, 0, target.height());
    cov.y1 = ceilClamped(*maxY + 0.5, 0, target.height());
    return cov.x0 < cov.x1 && cov.y0 < cov.y1;
}

// The pixels [lo, hi) of row y covered by the quad; false when none.
bool rowSpan(const Coverage& cov, int y, int& lo, int& hi) {
    const double py = y + 0.5;
    lo = cov.x0;
    hi = cov.x1;
    cov.u.narrow(py, lo, hi);
    cov.v.narrow(py, lo, hi);
    return lo < hi;
}

// ---- texel fetching along one span ----

// A straight run of pixels with its texel coordinates in 16.16 fixed point.
struct TexelRun {
    int first = 0, count = 0;
    int64_t u = 0, v = 0, du = 0, dv = 0;  // at the first pixel, and the step per pixel
};

bool inFixedRange(int64_t value, int64_t limit) {
    return value >= 0 && value < limit;
}

// Steps are rounded once per quad, so the texel index of the last pixel can differ from the exact
// one by rounding; a pixel whose centre sits within that error of an edge and would step outside
// the picture is dropped, which keeps every fetch inside the picture without a clamp per pixel.
bool keepInsidePicture(TexelRun& run, int64_t uLimit, int64_t vLimit) {
    while (run.count > 0 && !(inFixedRange(run.u, uLimit) && inFixedRange(run.v, vLimit))) {
        run.u += run.du;
        run.v += run.dv;
        ++run.first;
        --run.count;
    }
    while (run.count > 0 && !(inFixedRange(run.u + (run.count - 1) * run.du, uLimit) &&
                              inFixedRange(run.v + (run.count - 1) * run.dv, vLimit))) {
        --run.count;
    }
    return run.count > 0;
}

int64_t fixedWidth(const Image& image) {
    return static_cast<int64_t>(image.width()) << 16;
}
int64_t fixedHeight(const Image& image) {
    return static_cast<int64_t>(image.height()) << 16;
}

// Each texel source walks a span one vector of pixels at a time; `lastGroup` gives the pixels
// that end a span of `count` and `takeSome` the whole of a span shorter than one vector.

// A run of texels next to each other: the picture at its own size, unrotated.
template <class V>
struct ContiguousTexels {
    const uint8_t* next;

    Pixels<V> takeGroup() {
        const Pixels<V> p = pixelv::load<V>(next);
        next += sizeof(Pixels<V>);
        return p;
    }
    [[nodiscard]] Pixels<V> lastGroup(int count) const {
        return pixelv::load<V>(next + static_cast<std::size_t>(count - V::kCount) * 4);
    }
    [[nodiscard]] Pixels<V> takeSome(int n) const {
        Pixels<V> p{};
        for (int i = 0; i < n; ++i) p[i] = pixel::load(next + static_cast<std::size_t>(i) * 4);
        return p;
    }
};

// Texels along the columns of an unrotated quad: one vector of pixels at a time from `u`, which
// steps by `du` per pixel, with `Reader` reading the texels for the pixels at a position.
template <class V, class Reader>
struct ColumnTexels {
    Reader reader;
    int32_t u;

    Pixels<V> takeGroup() {
        const Pixels<V> p = reader.groupFrom(u);
        u += V::kCount * reader.du;
        return p;
    }
    [[nodiscard]] Pixels<V> lastGroup(int count) const {
        return reader.groupFrom(u + (count - V::kCount) * reader.du);
    }
    [[nodiscard]] Pixels<V> takeSome(int n) const { return reader.someFrom(u, n); }
};

// The texel under each pixel centre, from a single picture row: scaled, unrotated.
template <class V>
struct RowReader {
    const uint8_t* row;
    int32_t width;
    int32_t du;

    [[nodiscard]] Pixels<V> groupFrom(int32_t position) const {
        const pixelv::Ints<V> columns = (position + pixelv::laneNumbers<V>() * du) >> 16;
#if defined(STAGE_PIXEL8)
        if constexpr (V::kCount == 8) {
            // Enlarged, a group reads at most eight texels side by side: one load and a shuffle
            // instead of eight separate reads.
            const int32_t first = position >> 16;
            if (du > 0 && du <= 65536 && first + 8 <= width)
                return V::permute(pixelv::load<V>(row + static_cast<std::size_t>(first) * 4),
                                  columns - first);
        }
#endif
        return pixelv::gather<V>(row, columns);
    }
    // Only the first n: the others may lie past the picture.
    [[nodiscard]] Pixels<V> someFrom(int32_t position, int n) const {
        Pixels<V> p{};
        for (int i = 0; i < n; ++i)
            p[i] = pixel::load(row + static_cast<std::size_t>((position + i * du) >> 16) * 4);
        return p;
    }
};

// Texel centres sit half a texel in from their corners.
constexpr int32_t kHalfTexel = 1 << 15;

// Each lane clamped into [0, last].
template <class V>
pixelv::Ints<V> clampLanes(pixelv::Ints<V> i, pixelv::Ints<V> last) {
    i &= i >= 0;
    const pixelv::Ints<V> over = i > last;
    return (i & ~over) | (last & over);
}

// Both weights of a bilinear mix from the fraction of a texel position, in both halves of a lane.
template <class V>
Pixels<V> weightsOf(pixelv::Ints<V> position) {
    const Pixels<V> f = reinterpret_cast<Pixels<V>>((position >> 8) & 0xFF);
    return f | (f << 16);
}

// The texel under each pixel centre.
template <class V>
struct NearestSampler {
    const uint8_t* texels;
    int32_t width;

    [[nodiscard]] Pixels<V> groupAt(pixelv::Ints<V> u, pixelv::Ints<V> v) const {
        return pixelv::gather<V>(texels, pixelv::texelIndices<V>(u, v, width));
    }
    // Only the first n: the others may lie past the picture.
    [[nodiscard]] Pixels<V> someAt(pixelv::Ints<V> u, pixelv::Ints<V> v, int n) const {
        const pixelv::Ints<V> index = pixelv::texelIndices<V>(u, v, width);
        Pixels<V> p{};
        for (int i = 0; i < n; ++i) p[i] = pixel::load(texels + static_cast<std::size_t>(index[i]) * 4);
        return p;
    }
};

// The four texels around each pixel centre, mixed by distance. Reads past the picture's edge
// take the edge texel, so every read stays inside the picture.
template <class V>
struct BilinearSampler {
    using Ints = pixelv::Ints<V>;
    const uint8_t* texels;
    int32_t width;
    Ints lastColumn, lastRow;

    explicit BilinearSampler(const Image& picture)
        : texels(picture.data()),
          width(picture.width()),
          lastColumn(Ints{} + (picture.width() - 1)),
          lastRow(Ints{} + (picture.height() - 1)) {}

    [[nodiscard]] Pixels<V> groupAt(Ints u, Ints v) const {
        const Ints us = u - kHalfTexel, vs = v - kHalfTexel;
        const Ints left = us >> 16, top = vs >> 16;
        const Ints x0 = clampLanes<V>(left, lastColumn), x1 = clampLanes<V>(left + 1, lastColumn);
        const Ints y0 = clampLanes<V>(top, lastRow), y1 = clampLanes<V>(top + 1, lastRow);
        const Ints topLeft = pixelv::texelIndices<V>(x0 << 16, y0 << 16, width);
        const Ints right = x1 - x0;
        const Ints down = (y0 - y1) & width;  // 0 or one row
        const Pixels<V> across = weightsOf<V>(us);
        const Pixels<V> upper = pixelv::mix<V>(pixelv::gather<V>(texels, topLeft),
                                               pixelv::gather<V>(texels, topLeft + right), across);
        const Pixels<V> lower = pixelv::mix<V>(pixelv::gather<V>(texels, topLeft + down),
                                               pixelv::gather<V>(texels, topLeft + down + right), across);
        return pixelv::mix<V>(upper, lower, weightsOf<V>(vs));
    }
    [[nodiscard]] Pixels<V> someAt(Ints u, Ints v, int) const { return groupAt(u, v); }
};

// Scaled and unrotated, read bilinearly: every pixel of a row mixes the same two picture rows in
// the same proportion, so only the columns are worked out per pixel.
template <class V>
struct UprightBilinearReader {
    using Ints = pixelv::Ints<V>;
    const uint8_t* upper;
    const uint8_t* lower;
    Pixels<V> down;  // the weight of the lower row
    int32_t width;
    int32_t du;

    [[nodiscard]] Pixels<V> groupFrom(int32_t position) const {
        const Ints us = position + pixelv::laneNumbers<V>() * du - kHalfTexel;
        const Ints last = Ints{} + (width - 1);
        const Ints x0 = clampLanes<V>(us >> 16, last), x1 = clampLanes<V>((us >> 16) + 1, last);
        const Pixels<V> across = weightsOf<V>(us);
#if defined(STAGE_PIXEL8)
        if constexpr (V::kCount == 8) {
            // Enlarged, a group reads at most eight texels side by side in each row: the two rows
            // are loaded and mixed once, texel by texel, then shuffled out to the pixels.
            const int32_t first = x0[0];
            if (du > 0 && x1[7] - first <= 7 && first + 8 <= width) {
                const Pixels<V> top = pixelv::load<V>(upper + static_cast<std::size_t>(first) * 4);
                const Pixels<V> bottom = pixelv::load<V>(lower + static_cast<std::size_t>(first) * 4);
                if (pixelv::allZero<V>(top | bottom)) return Pixels<V>{};
                const Pixels<V> mixedRows = pixelv::mix<V>(top, bottom, down);
                return pixelv::mix<V>(V::permute(mixedRows, x0 - first), V::permute(mixedRows, x1 - first),
                                      across);
            }
        }
#endif
        const Pixels<V> above =
            pixelv::mix<V>(pixelv::gather<V>(upper, x0), pixelv::gather<V>(upper, x1), across);
        const Pixels<V> below =
            pixelv::mix<V>(pixelv::gather<V>(lower, x0), pixelv::gather<V>(lower, x1), across);
        return pixelv::mix<V>(above, below, down);
    }
    [[nodiscard]] Pixels<V> someFrom(int32_t position, int) const {
        return groupFrom(position);
    }
};

// Texels anywhere in the picture, stepping the texel coordinates pixel by pixel: rotated or
// sheared, or read bilinearly.
template <class V, class Sampler>
struct SteppedTexels {
    Sampler sampler;
    pixelv::Ints<V> u, v;  // one vector of pixels in a row
    int32_t du, dv;        // per pixel

    SteppedTexels(Sampler pictureSampler, int32_t u0, int32_t v0, int32_t uStep, int32_t vStep)
        : sampler(pictureSampler),
          u(u0 + pixelv::laneNumbers<V>() * uStep),
          v(v0 + pixelv::laneNumbers<V>() * vStep),
          du(uStep),
          dv(vStep) {}

    Pixels<V> takeGroup() {
        const Pixels<V> p = sampler.groupAt(u, v);
        u += V::kCount * du;
        v += V::kCount * dv;
        return p;
    }
    [[nodiscard]] Pixels<V> lastGroup(int count) const {
        return sampler.groupAt(u + (count - V::kCount) * du, v + (count - V::kCount) * dv);
    }
    [[nodiscard]] Pixels<V> takeSome(int n) const { return sampler.someAt(u, v, n); }
};

// One colour everywhere, for filled quads.
template <class V>
struct SolidTexels {
    Pixels<V> color;

    [[nodiscard]] Pixels<V> takeGroup() const { return color; }
    [[nodiscard]] Pixels<V> lastGroup(int) const { return color; }
    [[nodiscard]] Pixels<V> takeSome(int) const { return color; }
};

// Blends a span of `count` pixels. A span that does not divide into whole vectors ends with a
// group that overlaps the one before it; that group is blended first, from the untouched
// target, and written last, so every pixel is blended exactly once.
template <class V, bool kModulate, class Texels, class Blend>
void blendSpan(uint8_t* out, int count, Texels texels, const Blend& blend, uint32_t factors) {
    const Pixels<V> factorsV = pixelv::broadcast<V>(factors);
    const auto modulated = [factorsV](Pixels<V> s) {
        return kModulate ? pixelv::multiply<V>(s, factorsV) : s;
    };
    constexpr std::size_t kGroupBytes = sizeof(Pixels<V>);
    if (count < V::kCount) {
        if (count <= 0) return;
        uint8_t rest[kGroupBytes];
        const std::size_t bytes = static_cast<std::size_t>(count) * 4;
        std::memcpy(rest, out, bytes);
        blend.template apply<V>(rest, modulated(texels.takeSome(count)));
        std::memcpy(out, rest, bytes);
        return;
    }
    uint8_t* lastOut = out + static_cast<std::size_t>(count - V::kCount) * 4;
    uint8_t last[kGroupBytes];
    std::memcpy(last, lastOut, sizeof last);
    blend.template apply<V>(last, modulated(texels.lastGroup(count)));
    for (uint8_t* end = lastOut; out < end; out += kGroupBytes)
        blend.template apply<V>(out, modulated(texels.takeGroup()));
    std::memcpy(lastOut, last, sizeof last);
}

// Rotated or sheared quads, and any quad read bilinearly: each row's span and texel walk are
// solved on their own.
template <class V, bool kModulate, bool kBilinear, class Blend>
void drawTurned(Image& target, const Image& source, const Coverage& cov, const Blend& blend,
                uint32_t factors) {
    for (int y = cov.y0; y < cov.y1; ++y) {
        int lo = 0, hi = 0;
        if (!rowSpan(cov, y, lo, hi)) continue;
        const double py = y + 0.5, px = lo + 0.5;
        TexelRun run{
            lo, hi - lo, cov.u.fixedAt(px, py), cov.v.fixedAt(px, py), cov.u.fixedStep, cov.v.fixedStep};
        // Pixels within rounding of an edge are dropped alike for both samplings, so both draw
        // the same pixels.
        if (!keepInsidePicture(run, fixedWidth(source), fixedHeight(source))) continue;
        uint8_t* out = target.row(y) + static_cast<std::size_t>(run.first) * 4;
        const auto u = static_cast<int32_t>(run.u), v = static_cast<int32_t>(run.v);
        const auto du = static_cast<int32_t>(run.du), dv = static_cast<int32_t>(run.dv);
        if constexpr (kBilinear) {
            const SteppedTexels<V, BilinearSampler<V>> texels(BilinearSampler<V>(source), u, v, du, dv);
            blendSpan<V, kModulate>(out, run.count, texels, blend, factors);
        } else {
            const SteppedTexels<V, NearestSampler<V>> texels(NearestSampler<V>{source.data(), source.width()},
                                                             u, v, du, dv);
            blendSpan<V, kModulate>(out, run.count, texels, blend, factors);
        }
    }
}

// The columns and rows an unrotated quad covers, with the texel column and row of the first of
// each; false when it covers nothing.
bool uprightRuns(const Image& source, const Coverage& cov, TexelRun& columns, TexelRun& rows) {
    int left = cov.x0, right = cov.x1, top = cov.y0, bottom = cov.y1;
    cov.u.narrow(0.0, left, right);
    const Axis down(cov.v.perRow, 0.0, cov.v.offset, cov.v.limit);
    down.narrow(0.0, top, bottom);
    columns = TexelRun{left, right - left, cov.u.fixedAt(left + 0.5, 0.0), 0, cov.u.fixedStep, 0};
    rows = TexelRun{top, bottom - top, 0, down.fixedAt(top + 0.5, 0.0), 0, down.fixedStep};
    return keepInsidePicture(columns, fixedWidth(source), 1) &&
           keepInsidePicture(rows, 1, fixedHeight(source));
}

// Unrotated quads: every row covers the same columns and reads the same texel columns, so the
// span is solved once for the whole quad.
enum class Walk { Contiguous, Row, UprightBilinear, Stepped, Bilinear };

template <class V, bool kModulate, Walk kWalk, class Blend>
void drawUpright(Image& target, const Image& source, const Coverage& cov, const Blend& blend,
                 uint32_t factors) {
    TexelRun columns, rows;
    if (!uprightRuns(source, cov, columns, rows)) return;
    const std::size_t stride = static_cast<std::size_t>(source.width()) * 4;
    int64_t v = rows.v;
    for (int y = rows.first; y < rows.first + rows.count; ++y, v += rows.dv) {
        uint8_t* out = target.row(y) + static_cast<std::size_t>(columns.first) * 4;
        const uint8_t* texelRow = source.data() + static_cast<std::size_t>(v >> 16) * stride;
        if constexpr (kWalk == Walk::Contiguous) {
            const ContiguousTexels<V> texels{texelRow + static_cast<std::size_t>(columns.u >> 16) * 4};
            blendSpan<V, kModulate>(out, columns.count, texels, blend, factors);
        } else if constexpr (kWalk == Walk::UprightBilinear) {
            const int64_t sample = v - kHalfTexel;
            const int32_t top = std::clamp(static_cast<int32_t>(sample >> 16), 0, source.height() - 1);
            const int32_t bottom = std::min(static_cast<int32_t>((sample >> 16) + 1), source.height() - 1);
            const auto fraction = static_cast<uint32_t>((sample >> 8) & 0xFF);
            const UprightBilinearReader<V> reader{
                source.data() + static_cast<std::size_t>(top) * stride,
                source.data() + static_cast<std::size_t>(std::max(bottom, 0)) * stride,
                pixelv::broadcast<V>(fraction | (fraction << 16)), source.width(),
                static_cast<int32_t>(columns.du)};
            const ColumnTexels<V, UprightBilinearReader<V>> texels{reader, static_cast<int32_t>(columns.u)};
            blendSpan<V, kModulate>(out, columns.count, texels, blend, factors);
        } else {
            const RowReader<V> reader{texelRow, source.width(), static_cast<int32_t>(columns.du)};
            const ColumnTexels<V, RowReader<V>> texels{reader, static_cast<int32_t>(columns.u)};
            blendSpan<V, kModulate>(out, columns.count, texels, blend, factors);
        }
    }
}

// An opaque picture at its own size, unrotated, over which nothing shows: whole rows copied.
void copyUpright(Image& target, const Image& source, const Coverage& cov) {
    TexelRun columns, rows;
    if (!uprightRuns(source, cov, columns, rows)) return;
    const std::size_t stride = static_cast<std::size_t>(source.width()) * 4;
    const std::size_t bytes = static_cast<std::size_t>(columns.count) * 4;
    const uint8_t* first = source.data() + static_cast<std::size_t>(columns.u >> 16) * 4;
    int64_t v = rows.v;
    for (int y = rows.first; y < rows.first + rows.count; ++y, v += rows.dv) {
        std::memcpy(target.row(y) + static_cast<std::size_t>(columns.first) * 4,
                    first + static_cast<std::size_t>(v >> 16) * stride, bytes);
    }
}

Walk walkFor(const Coverage& cov, Sampling sampling) {
    const bool upright = cov.u.perRow == 0.0 && cov.v.slope == 0.0;
    const bool ownSize =
        upright && std::abs(cov.u.fixedStep) == 65536 && std::abs(fixedStepOf(cov.v.perRow)) == 65536;
    if (sampling == Sampling::Bilinear && !ownSize) return upright ? Walk::UprightBilinear : Walk::Bilinear;
    if (!upright) return Walk::Stepped;
    return cov.u.fixedStep == 65536 ? Walk::Contiguous : Walk::Row;
}

template <class V, bool kModulate, class Blend>
void drawQuad(Image& target, const Image& source, const Coverage& cov, Walk walk, const Blend& blend,
              uint32_t factors) {
    switch (walk) {
        case Walk::Contiguous:
            drawUpright<V, kModulate, Walk::Contiguous>(target, source, cov, blend, factors);
            break;
        case Walk::Row:
            drawUpright<V, kModulate, Walk::Row>(target, source, cov, blend, factors);
            break;
        case Walk::UprightBilinear:
            drawUpright<V, kModulate, Walk::UprightBilinear>(target, source, cov, blend, factors);
            break;
        case Walk::Stepped:
            drawTurned<V, kModulate, false>(target, source, cov, blend, factors);
            break;
        case Walk::Bilinear:
            drawTurned<V, kModulate, true>(target, source, cov, blend, factors);
            break;
    }
}

#if defined(STAGE_PIXEL8)
// The same loops eight pixels at a time, compiled for AVX2 with every call inside inlined, so
// that none of the wider code runs on a processor without it.
template <bool kModulate, class Blend>
[[gnu::target("avx2"), gnu::flatten]] void drawQuadEight(Image& target, const Image& source,
                                                         const Coverage& cov, Walk walk, const Blend& blend,
                                                         uint32_t factors) {
    drawQuad<pixelv::Eight, kModulate>(target, source, cov, walk, blend, factors);
}

// AVX2 when the processor has it, unless STAGE_PIXELS_PER_VECTOR=4 asks for the four-pixel loops
// (which the tests run as well, as the machines without AVX2 and the phones use them).
bool useEight() {
    static const bool eight = [] {
        __builtin_cpu_init();  // a frame drawn from a static constructor may come before libgcc reads the
                               // processor
        const char* forced = std::getenv("STAGE_PIXELS_PER_VECTOR");
        return __builtin_cpu_supports("avx2") && !(forced != nullptr && std::string_view(forced) == "4");
    }();
    return eight;
}
#endif

template <bool kModulate, class Blend>
void drawQuadWidest(Image& target, const Image& source, const Coverage& cov, Walk walk, const Blend& blend,
                    uint32_t factors) {
#if defined(STAGE_PIXEL8)
    if (useEight()) {
        drawQuadEight<kModulate>(target, source, cov, walk, blend, factors);
        return;
    }
#endif
    drawQuad<pixelv::Four, kModulate>(target, source, cov, walk, blend, factors);
}

uint32_t premultiplied(Color4B c) {
    return pixel::pack(pixel::premultiply(c.r, c.a), pixel::premultiply(c.g, c.a),
                       pixel::premultiply(c.b, c.a), c.a);
}

bool makeQuadCoverage(const Image& target, const Image& source, Size quadSize,
                      const AffineTransform& localToPixel, const QuadStyle& style, Coverage& cov) {
    if (source.empty() || target.empty()) return false;
    if (source.width() > kMaxPictureSide || source.height() > kMaxPictureSide) return false;
    if (!(quadSize.width > 0.0f) || !(quadSize.height > 0.0f)) return false;
    const QuadSpace space{quadSize.width,
                          quadSize.height,
                          static_cast<double>(source.width()),
                          static_cast<double>(source.height()),
                          style.flipX,
                          !style.flipY};
    return makeCoverage(target, localToPixel, space, cov);
}

bool copiesSource(const QuadStyle& style) {
    return style.opaqueSource && blending::opaqueSourceReplaces(style.blend) && style.opacity == 255 &&
           style.tint == Color3B{255, 255, 255};
}

}  // namespace

void drawImage(Image& target, const Image& source, Size quadSize, const AffineTransform& localToPixel,
               const QuadStyle& style) {
    if (style.opacity == 0 || blending::drawsNothing(style.blend)) return;
    Coverage cov;
    if (!makeQuadCoverage(target, source, quadSize, localToPixel, style, cov)) return;
    const Walk walk = walkFor(cov, style.sampling);
    if (walk == Walk::Contiguous && copiesSource(style)) {
        copyUpright(target, source, cov);
        return;
    }

    const uint32_t opacity = style.opacity;
    const uint32_t factors =
        pixel::pack(pixel::mul255(style.tint.r, opacity), pixel::mul255(style.tint.g, opacity),
                    pixel::mul255(style.tint.b, opacity), opacity);
    blending::withBlend(style.blend, [&](const auto& blend) {
        if (factors != 0xFFFFFFFFu)
            drawQuadWidest<true>(target, source, cov, walk, blend, factors);
        else
            drawQuadWidest<false>(target, source, cov, walk, blend, factors);
    });
}

bool replacesWholeTarget(const Image& target, Size quadSize, const AffineTransform& localToPixel,
                         const QuadStyle& style) {
    if (!copiesSource(style) || target.empty() || !(quadSize.width > 0.0f) || !(quadSize.height > 0.0f))
        return false;
    Coverage cov;
    const QuadSpace space{quadSize.width, quadSize.height, 1.0, 1.0, false, false};
    if (!makeCoverage(target, localToPixel, space, cov)) return false;
    // The covered area is convex, so it holds every pixel centre once it holds the four corner
    // ones; the margin keeps rounding at the picture's edge from leaving a pixel undrawn.
    constexpr double kMargin = 1e-3;
    const double xs[2] = {0.5, target.width() - 0.5}, ys[2] = {0.5, target.height() - 0.5};
    for (double x : xs) {
        for (double y : ys) {
            const double u = cov.u.slope * x + cov.u.perRow * y + cov.u.offset;
            const double v = cov.v.slope * x + cov.v.perRow * y + cov.v.offset;
            if (!(u > kMargin && u < 1.0 - kMargin && v > kMargin && v < 1.0 - kMargin)) return false;
        }
    }
    return true;
}

void fillQuad(Image& target, Size size, const AffineTransform& localToPixel, Color4B color, BlendFunc blend) {
    if (target.empty() || blending::drawsNothing(blend)) return;
    if (!(size.width > 0.0f) || !(size.height > 0.0f)) return;
    const QuadSpace space{size.width, size.height, size.width, size.height, false, false};
    Coverage cov;
    if (!makeCoverage(target, localToPixel, space, cov)) return;
    const SolidTexels<pixelv::Four> texels{pixelv::broadcast<pixelv::Four>(premultiplied(color))};
    blending::withBlend(blend, [&](const auto& op) {
        for (int y = cov.y0; y < cov.y1; ++y) {
            int lo = 0, hi = 0;
            if (!rowSpan(cov, y, lo, hi)) continue;
            blendSpan<pixelv::Four, false>(target.row(y) + static_cast<std::size_t>(lo) * 4, hi - lo, texels,
                                           op, 0u);
        }
    });
}

}  // namespace stage::raster
