#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/render/PixelBlend.h"
#include "engine/render/PixelMath.h"
#include "engine/render/PixelVector.h"
#include "engine/render/TexelExtents.h"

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
    // Spelt out as a maximum and a minimum, which compile to one instruction each, where
    // std::clamp takes branches; this runs several times a row.
    const double low = static_cast<double>(lo), high = static_cast<double>(hi);
    const double clamped = std::min(std::max(x, low), high);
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
        const double value = std::min(std::max((slope * px + perRow * py + offset) * 65536.0, -1e12), 1e12);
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

// The crossings of a row's pixel centres with the edges of several axes, gathered before they
// are rounded: narrowing by each axis in turn rounds twice per axis, and this runs for every row
// of every turned picture.
struct RowEdges {
    double first, second;  // the pixels inside lie in [ceil(first), ceil(second))
    bool inside = true;    // false once an axis along which the row does not move rejects it

    RowEdges(int lo, int hi) : first(lo), second(hi) {}

    void add(const Axis& axis, double py) {
        if (axis.slope == 0.0) {
            const double value = axis.perRow * py + axis.offset;
            inside = inside && value >= 0.0 && value < axis.limit;
            return;
        }
        first = std::max(first, axis.firstAtZero + axis.edgePerRow * py);
        second = std::min(second, axis.secondAtZero + axis.edgePerRow * py);
    }

    // Narrows [lo, hi), the span the edges started from, as narrowing by each axis would.
    bool narrow(int& lo, int& hi) const {
        if (!inside) return false;
        const int narrowedLo = ceilClamped(first, lo, hi);
        hi = ceilClamped(second, narrowedLo, hi);
        lo = narrowedLo;
        return lo < hi;
    }
};

// Narrows [lo, hi) to the pixels of row py whose centre is inside along every one of `axes`;
// false when none is.
bool narrowAll(const Axis* axes, int count, double py, int& lo, int& hi) {
    RowEdges edges(lo, hi);
    for (int i = 0; i < count; ++i) edges.add(axes[i], py);
    return edges.narrow(lo, hi);
}

// The pixels [lo, hi) of row y covered by the quad; false when none.
bool rowSpan(const Coverage& cov, int y, int& lo, int& hi) {
    const double py = y + 0.5;
    lo = cov.x0;
    hi = cov.x1;
    RowEdges edges(lo, hi);
    edges.add(cov.u, py);
    edges.add(cov.v, py);
    return edges.narrow(lo, hi);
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
          lastRow(Ints{} + (picture.height() - 1)),
          pairs(picture.width() >= 2 && picture.height() >= 2) {}

    [[nodiscard]] Pixels<V> groupAt(Ints u, Ints v) const {
        const Ints us = u - kHalfTexel, vs = v - kHalfTexel;
        // Each pixel reads two pairs of texels side by side, one pair per row, as one 64-bit read
        // each. A pixel past the last column or row reads the last pair and takes all of its
        // second texel, which is what clamping to the edge gives.
        if (pairs) {
            const Ints x0 = clampLanes<V>(us >> 16, lastColumn - 1);
            const Ints y0 = clampLanes<V>(vs >> 16, lastRow - 1);
            const Ints topLeft = y0 * width + x0;
            Pixels<V> upperLeft, upperRight, lowerLeft, lowerRight;
            pixelv::gatherPairs<V>(texels, topLeft, upperLeft, upperRight);
            pixelv::gatherPairs<V>(texels, topLeft + width, lowerLeft, lowerRight);
            // Mixing equal texels gives them back: flat colour and clear texels skip it.
            const auto mixed = [](Pixels<V> a, Pixels<V> b, Pixels<V> weights) {
                return pixelv::allZero<V>(a ^ b) ? a : pixelv::mixScaled<V, true>(a, b, weights);
            };
            const Pixels<V> across = pairWeightsOf(us - (x0 << 16));
            return mixed(mixed(upperLeft, upperRight, across), mixed(lowerLeft, lowerRight, across),
                         pairWeightsOf(vs - (y0 << 16)));
        }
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

    // The weight of a pair's second texel, 0 to 256, times 64 in both halves of a lane, from how far
    // past its first texel's centre a position lies.
    static Pixels<V> pairWeightsOf(Ints distance) {
        const Pixels<V> w = reinterpret_cast<Pixels<V>>((clampLanes<V>(distance, Ints{} + 65536) >> 8) << 6);
        return w | (w << 16);
    }

    bool pairs;  // at least two columns and two rows
};

// Scaled and unrotated, read bilinearly: every pixel of a row mixes the same two picture rows in
// the same proportion, and every row reads the same texel columns in the same proportions, so
// both are worked out once: the rows per row, the columns once per strip of columns for all rows.
constexpr int kStripColumns = 512;

// The two texel columns each pixel of a strip mixes, and the weight of the right one in both
// halves of a lane. `base` is where an eight-pixel group starting at that pixel may load the
// `window` texels side by side (eight, or sixteen for a picture shrunk a little) that hold both
// columns of each of its pixels; a window of 0 means some group's texels lie further apart.
struct ColumnTable {
    static constexpr int kPadding = 8;  // entries past the strip, so a whole vector can be loaded
    int32_t left[kStripColumns + kPadding];
    int32_t right[kStripColumns + kPadding];
    uint32_t weight[kStripColumns + kPadding];
    int32_t base[kStripColumns + kPadding];
    int window = 0;

    // Columns [first, first + count) of the quad, whose first texel position is u0 and which steps
    // by du per pixel, over a picture `width` texels wide.
    void fill(int64_t u0, int64_t du, int first, int count, int32_t width) {
        const int32_t last = width - 1;
        for (int i = 0; i < count + kPadding; ++i) {
            const int64_t u = u0 + static_cast<int64_t>(first + std::min(i, count - 1)) * du - kHalfTexel;
            const auto column = static_cast<int32_t>(u >> 16);
            left[i] = std::clamp(column, 0, last);
            right[i] = std::clamp(column + 1, 0, last);
            const auto fraction = static_cast<uint32_t>((u >> 8) & 0xFF);
            weight[i] = (fraction | (fraction << 16)) << 7;
        }
        int widest = 0;
        for (int i = 0; i < count; ++i) {
            const int end = std::min(i + 7, count - 1);
            base[i] = std::min(left[i], left[end]);
            widest = std::max(widest, std::max(right[i], right[end]) - base[i] + 1);
        }
        window = widest <= 8 && width >= 8 ? 8 : widest <= 16 && width >= 16 ? 16 : 0;
        // Near the right edge the window starts further left, so that it stays inside the row.
        for (int i = 0; i < count && window > 0; ++i) base[i] = std::min(base[i], width - window);
    }
};

// Reads each pixel's four texels one by one.
template <class V>
struct UprightBilinearReader {
    using Ints = pixelv::Ints<V>;
    const uint8_t* upper;
    const uint8_t* lower;
    Pixels<V> down;  // the weight of the lower row
    const ColumnTable& table;

    [[nodiscard]] Pixels<V> groupAt(int i) const {
        const Ints x0 = pixelv::loadInts<V>(table.left + i);
        const Ints x1 = pixelv::loadInts<V>(table.right + i);
        const Pixels<V> across = pixelv::loadWords<V>(table.weight + i);
        const Pixels<V> above =
            pixelv::mixScaled<V>(pixelv::gather<V>(upper, x0), pixelv::gather<V>(upper, x1), across);
        const Pixels<V> below =
            pixelv::mixScaled<V>(pixelv::gather<V>(lower, x0), pixelv::gather<V>(lower, x1), across);
        return pixelv::mixScaled<V>(above, below, down);
    }
};

// Picture rows of a strip mixed across once, for the four-pixel loops, which mix each pixel
// across its two columns first and between its two rows after. A picture drawn at least its own
// height reads each picture row for several rows of the screen, or as the upper row of one pair
// and the lower of the next, so each row's mix is kept while the rows below still read it, and a
// row of the screen then only mixes two kept rows.
struct AcrossMixedRows {
    static constexpr int kSpans = 4;
    struct Span {
        int begin = 0, end = 0;
    };
    struct Row {
        int32_t picture = -1;  // the picture row held, -1 for none
        Span spans[kSpans];    // the strip's columns it holds
        int nextSpan = 0;
        alignas(16) uint32_t texels[kStripColumns + ColumnTable::kPadding];
    };
    Row rows[2];

    void forget() {
        for (Row& row : rows) row.picture = -1;
    }

    // The row holding picture row `picture`, taken from the row that `other` is not in if neither
    // holds it yet.
    Row& rowOf(int32_t picture, int32_t other) {
        if (rows[0].picture == picture) return rows[0];
        if (rows[1].picture == picture) return rows[1];
        Row& row = rows[0].picture == other ? rows[1] : rows[0];
        row.picture = picture;
        for (Span& span : row.spans) span = {};
        row.nextSpan = 0;
        return row;
    }

    // Columns [from, to) of picture row `texelRow` mixed across, at least four of them.
    template <class V>
    const uint32_t* columns(const uint8_t* texelRow, int32_t picture, int32_t other, const ColumnTable& table,
                            int from, int to) {
        Row& row = rowOf(picture, other);
        for (const Span& span : row.spans)
            if (span.begin <= from && to <= span.end) return row.texels;
        for (int t = from; t < to; t += V::kCount) {
            const int at = std::min(t, to - V::kCount);  // the last group overlaps the one before
            const pixelv::Ints<V> x0 = pixelv::loadInts<V>(table.left + at),
                                  x1 = pixelv::loadInts<V>(table.right + at);
            Pixels<V> left, right;
            if (table.window == 8) {
                // The eight texels of the window of the eight pixels from `at` on hold these four's.
                const uint8_t* window = texelRow + static_cast<std::size_t>(table.base[at]) * 4;
                left = pixelv::pickFromEight<V>(window, x0 - table.base[at]);
                right = pixelv::pickFromEight<V>(window, x1 - table.base[at]);
            } else {
                left = pixelv::gather<V>(texelRow, x0);
                right = pixelv::gather<V>(texelRow, x1);
            }
            // No test for equal texels first, as the other loops have: a row mixed here serves
            // several rows, and on SSE2 the test costs about what the mix does.
            const Pixels<V> mixed =
                pixelv::mixScaled<V>(left, right, pixelv::loadWords<V>(table.weight + at));
            pixelv::store<V>(reinterpret_cast<uint8_t*>(row.texels + at), mixed);
        }
        row.spans[row.nextSpan] = {from, to};
        row.nextSpan = (row.nextSpan + 1) % kSpans;
        return row.texels;
    }
};

// Each pixel mixed between two picture rows already mixed across: what UprightBilinearReader gives.
template <class V>
struct KeptRowsReader {
    const uint32_t* above;
    const uint32_t* below;
    Pixels<V> down;  // the weight of the lower row

    [[nodiscard]] Pixels<V> groupAt(int i) const {
        const Pixels<V> upper = pixelv::loadWords<V>(above + i), lower = pixelv::loadWords<V>(below + i);
        return pixelv::mixScaled<V>(upper, lower, down);
    }
};

#if defined(STAGE_PIXEL8)
// The texels of one row of a strip mixed from the two picture rows once, texel by texel, into
// `mixed` (which holds texels from `firstTexel` on); each group of pixels then loads its window of
// eight or sixteen of them and shuffles them out to its pixels, instead of four separate reads
// per pixel.
struct MixedRowReader {
    using V = pixelv::Eight;
    using Ints = pixelv::Ints<V>;
    const uint32_t* mixed;
    int32_t firstTexel;
    const ColumnTable& table;

    [[gnu::target("avx2")]] static void mixRows(const uint8_t* upper, const uint8_t* lower, Pixels<V> down,
                                                int32_t begin, int32_t end, uint32_t* mixed) {
        for (int32_t t = begin; t < end; t += 8) {
            const int32_t at = std::min(t, end - 8);  // the last group overlaps the one before
            const Pixels<V> top = pixelv::load<V>(upper + static_cast<std::size_t>(at) * 4);
            const Pixels<V> bottom = pixelv::load<V>(lower + static_cast<std::size_t>(at) * 4);
            // Where both rows hold the same texels, flat colour or clear, mixing gives them back.
            const Pixels<V> both =
                pixelv::allZero<V>(top ^ bottom) ? top : pixelv::mixScaled<V>(top, bottom, down);
            pixelv::store<V>(reinterpret_cast<uint8_t*>(mixed + (at - begin)), both);
        }
    }

    [[nodiscard]] Pixels<V> groupAt(int i) const {
        const int32_t first = table.base[i];
        const auto* window = reinterpret_cast<const uint8_t*>(mixed + (first - firstTexel));
        const Pixels<V> low = pixelv::load<V>(window);
        // A window of one colour, as flat colour and clear margins are, gives every pixel that
        // colour: mixing equal texels changes nothing.
        const Pixels<V> flat = V::permute(low, Ints{});
        if (table.window == 8) {
            if (pixelv::allZero<V>(low ^ flat)) return flat;
            return pixelv::mixScaled<V>(V::permute(low, pixelv::loadInts<V>(table.left + i) - first),
                                        V::permute(low, pixelv::loadInts<V>(table.right + i) - first),
                                        pixelv::loadWords<V>(table.weight + i));
        }
        const Pixels<V> high = pixelv::load<V>(window + 32);
        if (pixelv::allZero<V>((low ^ flat) | (high ^ flat))) return flat;
        const Ints x0 = pixelv::loadInts<V>(table.left + i) - first;
        const Ints x1 = pixelv::loadInts<V>(table.right + i) - first;
        return pixelv::mixScaled<V>(V::permuteSixteen(low, high, x0), V::permuteSixteen(low, high, x1),
                                    pixelv::loadWords<V>(table.weight + i));
    }
};
#endif

// The pixels of one row of a strip from its column `first` on, from a column table.
template <class V, class Reader>
struct TableTexels {
    Reader reader;
    int first = 0;
    int next = first;

    Pixels<V> takeGroup() {
        const Pixels<V> p = reader.groupAt(next);
        next += V::kCount;
        return p;
    }
    [[nodiscard]] Pixels<V> lastGroup(int count) const { return reader.groupAt(first + count - V::kCount); }
    // The table holds copies of the strip's last column past it, so a whole vector stays inside.
    [[nodiscard]] Pixels<V> takeSome(int) const { return reader.groupAt(first); }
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
    // Flat colour comes group after group the same: its tint is worked out once.
    Pixels<V> lastSource{}, lastTinted{};
    const auto modulated = [factorsV, &lastSource, &lastTinted](Pixels<V> s) {
        if constexpr (!kModulate) return s;
        if (!pixelv::allZero<V>(s ^ lastSource)) {
            lastSource = s;
            lastTinted = pixelv::multiply<V>(s, factorsV);
        }
        return lastTinted;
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

// Pixels [begin, end) of a row starting at `rowOut`: those in `flat` take one colour, the
// others are read from the picture by `read(from, to)`.
template <class V, bool kModulate, class Read, class Blend>
void drawAroundFlat(uint8_t* rowOut, int begin, int end, int flatBegin, int flatEnd, uint32_t colour,
                    const Read& read, const Blend& blend, uint32_t factors) {
    flatBegin = std::clamp(flatBegin, begin, end);
    flatEnd = std::clamp(flatEnd, flatBegin, end);
    read(begin, flatBegin);
    if (flatBegin < flatEnd) {
        blendSpan<V, kModulate>(rowOut + static_cast<std::size_t>(flatBegin) * 4, flatEnd - flatBegin,
                                SolidTexels<V>{pixelv::broadcast<V>(colour)}, blend, factors);
    }
    read(flatEnd, end);
}

// ---- skipping what a picture leaves clear ----

// The steps k in [0, count) at which start + k * step lies in [lo, hi): one run, as the
// sequence only ever rises or falls.
struct Steps {
    int begin = 0, end = 0;
};

int64_t floorDivision(int64_t n, int64_t d) {  // d > 0
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

Steps stepsInside(int64_t start, int64_t step, int64_t lo, int64_t hi, int count) {
    int64_t begin = 0, end = count;
    if (step > 0) {
        begin = floorDivision(lo - start + step - 1, step);
        end = floorDivision(hi - start + step - 1, step);
    } else if (step < 0) {
        begin = floorDivision(start - hi, -step) + 1;
        end = floorDivision(start - lo, -step) + 1;
    } else if (!(start >= lo && start < hi)) {
        end = 0;
    }
    const auto clamped = [count](int64_t k) { return static_cast<int>(std::clamp<int64_t>(k, 0, count)); };
    return {clamped(begin), std::max(clamped(begin), clamped(end))};
}

// Texel positions, in 16.16 fixed point, whose reading can give anything but a clear pixel
// when only texels [begin, end) of a row or column hold anything: the texel under the position
// for nearest, the two around it for bilinear.
struct FixedRange {
    int64_t lo = 0, hi = 0;
};

FixedRange readingAnything(int begin, int end, bool bilinear) {
    if (!bilinear) return {int64_t{begin} << 16, int64_t{end} << 16};
    return {(int64_t{begin - 1} << 16) + kHalfTexel, (int64_t{end} << 16) + kHalfTexel};
}

// The clear texels of a picture the drawing may skip: null when the picture's extents are not
// known, or when its blend changes the target even under a clear texel.
const TexelExtents* skippableExtents(const Image& source, const QuadStyle& style) {
    const TexelExtents* extents = style.extents;
    if (extents == nullptr || !blending::clearSourceKeepsTarget(style.blend)) return nullptr;
    return extents->rows() == source.height() && !extents->rowsAreWhole() ? extents : nullptr;
}

// One drawing's fixed inputs: where it draws, what it reads, and which of the target's rows
// this call draws, the quad's share of one band.
struct Job {
    Image& target;
    const Image& source;
    const TexelExtents* extents;  // null to draw every texel
    const TexelExtents* runs;     // the picture's flat colour, when known
    Coverage cov;
    int top, bottom;
    uint32_t factors;
};

// An octagon in a picture's continuous texel space, as TexelExtents gives them: x in [left,
// right), y in [top, bottom), x + y in [sumLow, sumHigh) and x - y in [differenceLow,
// differenceHigh).
struct TexelOctagon {
    int left, top, right, bottom, sumLow, sumHigh, differenceLow, differenceHigh;
};

// An octagon as the pixels of each row see it.
struct Octagon {
    Axis sides[4];  // across, down and along the two diagonals, those of them that cut anything
    int count = 0;
};

// A stepped texel coordinate is off by less than 2^-16 plus 2^-17 per pixel stepped along a row.
double strayOf(const Job& job) {
    return (job.target.width() + 2) / 131072.0;
}

// A texel octagon on the screen, grown by `grow` texels on each side and by `diagonalGrow` along
// the diagonals (shrunk where they are negative), with the sides that cut the picture.
Octagon onScreen(const Job& job, const TexelOctagon& o, double grow, double diagonalGrow) {
    const Axis& u = job.cov.u;
    const Axis& v = job.cov.v;
    const int w = job.source.width(), h = job.source.height();
    Octagon octagon;
    const auto side = [&octagon](bool cuts, double slope, double perRow, double offset, double low,
                                 double high) {
        if (cuts) octagon.sides[octagon.count++] = Axis(slope, perRow, offset - low, high - low);
    };
    side(o.left > 0 || o.right < w, u.slope, u.perRow, u.offset, o.left - grow, o.right + grow);
    side(o.top > 0 || o.bottom < h, v.slope, v.perRow, v.offset, o.top - grow, o.bottom + grow);
    side(o.sumLow > 0 || o.sumHigh < w + h, u.slope + v.slope, u.perRow + v.perRow, u.offset + v.offset,
         o.sumLow - diagonalGrow, o.sumHigh + diagonalGrow);
    side(o.differenceLow > -h || o.differenceHigh < w, u.slope - v.slope, u.perRow - v.perRow,
         u.offset - v.offset, o.differenceLow - diagonalGrow, o.differenceHigh + diagonalGrow);
    return octagon;
}

// How far from a pixel's texel position the texels it reads may lie: a bilinear read takes the
// texels under the four points half a texel away on each axis.
double reachOf(bool bilinear) {
    return bilinear ? 0.5 : 0.0;
}

// Where on the screen a turned picture can show anything: inside its octagon of non-clear
// texels (TexelExtents), widened by the reach of the filter and by how far the stepped texel
// coordinates may stray from the exact ones.
std::optional<Octagon> octagonOf(const Job& job, bool bilinear) {
    const TexelExtents* e = job.extents;
    if (e == nullptr || e->octagonIsWhole()) return std::nullopt;
    const double stray = strayOf(job), reach = reachOf(bilinear);
    return onScreen(job,
                    {e->left(), e->top(), e->right(), e->bottom(), e->sumLow(), e->sumHigh(),
                     e->differenceLow(), e->differenceHigh()},
                    reach + stray, 2 * (reach + stray));
}

// Where on the screen a turned picture's pixels read nothing but its flat colour (TexelExtents),
// which they then take without reading: its flat octagon, narrowed as the clear one is widened.
std::optional<Octagon> flatOctagonOf(const Job& job, bool bilinear) {
    if (job.runs == nullptr || job.runs->flatOctagon().empty()) return std::nullopt;
    const TexelExtents::FlatOctagon& f = job.runs->flatOctagon();
    const double stray = strayOf(job), reach = reachOf(bilinear);
    return onScreen(
        job, {f.left, f.top, f.right, f.bottom, f.sumLow, f.sumHigh, f.differenceLow, f.differenceHigh},
        -(reach + stray), -2 * (reach + stray));
}

// Rotated or sheared quads, and any quad read bilinearly: each row's span and texel walk are
// solved on their own.
template <class V, bool kModulate, bool kBilinear, class Blend>
void drawTurned(const Job& job, const Blend& blend) {
    const Image& source = job.source;
    const std::optional<Octagon> drawn = octagonOf(job, kBilinear);
    const std::optional<Octagon> flat = flatOctagonOf(job, kBilinear);
    for (int y = job.top; y < job.bottom; ++y) {
        int lo = 0, hi = 0;
        if (!rowSpan(job.cov, y, lo, hi)) continue;
        const double py = y + 0.5, px = lo + 0.5;
        TexelRun run{lo,
                     hi - lo,
                     job.cov.u.fixedAt(px, py),
                     job.cov.v.fixedAt(px, py),
                     job.cov.u.fixedStep,
                     job.cov.v.fixedStep};
        // Pixels within rounding of an edge are dropped alike for both samplings, so both draw
        // the same pixels.
        if (!keepInsidePicture(run, fixedWidth(source), fixedHeight(source))) continue;
        if (drawn) {
            // The texel coordinates still step from the span's first pixel, so that the pixels
            // drawn come out as they would without the skipping.
            int first = run.first, end = run.first + run.count;
            if (!narrowAll(drawn->sides, drawn->count, py, first, end)) continue;
            const int skipped = first - run.first;
            run = {first, end - first, run.u + skipped * run.du, run.v + skipped * run.dv, run.du, run.dv};
        }
        uint8_t* rowOut = job.target.row(y);
        const auto du = static_cast<int32_t>(run.du), dv = static_cast<int32_t>(run.dv);
        // Pixels [from, to) of the row, read from the picture.
        const auto readPixels = [&](int from, int to) {
            if (from >= to) return;
            uint8_t* out = rowOut + static_cast<std::size_t>(from) * 4;
            const auto u = static_cast<int32_t>(run.u + (from - run.first) * run.du);
            const auto v = static_cast<int32_t>(run.v + (from - run.first) * run.dv);
            if constexpr (kBilinear) {
                const SteppedTexels<V, BilinearSampler<V>> texels(BilinearSampler<V>(source), u, v, du, dv);
                blendSpan<V, kModulate>(out, to - from, texels, blend, job.factors);
            } else {
                const SteppedTexels<V, NearestSampler<V>> texels(
                    NearestSampler<V>{source.data(), source.width()}, u, v, du, dv);
                blendSpan<V, kModulate>(out, to - from, texels, blend, job.factors);
            }
        };
        const int end = run.first + run.count;
        int flatFirst = run.first, flatEnd = end;
        // A short stretch of flat colour is not worth splitting the row for.
        if (!flat || !narrowAll(flat->sides, flat->count, py, flatFirst, flatEnd) ||
            flatEnd - flatFirst < TexelExtents::kShortestRun) {
            readPixels(run.first, end);
            continue;
        }
        drawAroundFlat<V, kModulate>(rowOut, run.first, end, flatFirst, flatEnd,
                                     job.runs->flatOctagon().colour, readPixels, blend, job.factors);
    }
}

// The columns and rows an unrotated quad covers, with the texel column and row of the first of
// each, its rows cut to the job's; false when it covers nothing there.
bool uprightRuns(const Job& job, TexelRun& columns, TexelRun& rows) {
    const Coverage& cov = job.cov;
    int left = cov.x0, right = cov.x1, top = cov.y0, bottom = cov.y1;
    cov.u.narrow(0.0, left, right);
    const Axis down(cov.v.perRow, 0.0, cov.v.offset, cov.v.limit);
    down.narrow(0.0, top, bottom);
    columns = TexelRun{left, right - left, cov.u.fixedAt(left + 0.5, 0.0), 0, cov.u.fixedStep, 0};
    rows = TexelRun{top, bottom - top, 0, down.fixedAt(top + 0.5, 0.0), 0, down.fixedStep};
    if (!keepInsidePicture(columns, fixedWidth(job.source), 1) ||
        !keepInsidePicture(rows, 1, fixedHeight(job.source)))
        return false;
    // The rows are cut after the drop at the picture's edge, and each row's texel row is worked
    // out from the first, so that a band draws its rows exactly as the whole frame would.
    const int first = std::max(rows.first, job.top), end = std::min(rows.first + rows.count, job.bottom);
    if (first >= end) return false;
    rows = {first, end - first, 0, rows.v + (first - rows.first) * rows.dv, 0, rows.dv};
    return true;
}

// The texel row each row of an upright quad reads, counted from the quad's first row.
int64_t rowPosition(const TexelRun& rows, int y) {
    return rows.v + static_cast<int64_t>(y - rows.first) * rows.dv;
}

// Unrotated quads: every row covers the same columns and reads the same texel columns, so the
// span is solved once for the whole quad.
enum class Walk { Contiguous, Row, UprightBilinear, Stepped, Bilinear };

// The columns [begin, end) of an upright quad's run that read anything but clear texels, when
// only texels [texelBegin, texelEnd) of the rows read hold anything. Worked out once for each
// pair of texel rows, as enlarged rows read the same ones one after another.
class DrawnColumns {
public:
    DrawnColumns(const TexelRun& columns, bool bilinear) : m_columns(columns), m_bilinear(bilinear) {}

    Steps of(const TexelExtents& extents, int upperRow, int lowerRow) {
        if (upperRow == m_upperRow && lowerRow == m_lowerRow) return m_part;
        m_upperRow = upperRow;
        m_lowerRow = lowerRow;
        const TexelExtents::Span upper = extents.row(upperRow), lower = extents.row(lowerRow);
        const bool upperClear = upper.begin >= upper.end, lowerClear = lower.begin >= lower.end;
        const int begin = upperClear   ? lower.begin
                          : lowerClear ? upper.begin
                                       : std::min(upper.begin, lower.begin);
        const int end = upperClear ? lower.end : lowerClear ? upper.end : std::max(upper.end, lower.end);
        if (begin >= end) {
            m_part = {0, 0};
        } else if (m_columns.du == 65536) {  // at its own size: column i reads texel first + i
            const auto first = static_cast<int>(m_columns.u >> 16);
            m_part = {std::clamp(begin - first, 0, m_columns.count),
                      std::clamp(end - first, 0, m_columns.count)};
        } else {
            const FixedRange drawn = readingAnything(begin, end, m_bilinear);
            m_part = stepsInside(m_columns.u, m_columns.du, drawn.lo, drawn.hi, m_columns.count);
        }
        return m_part;
    }

private:
    TexelRun m_columns;
    bool m_bilinear;
    int m_upperRow = -1, m_lowerRow = -1;
    Steps m_part;
};

// The columns of a strip whose pixels read nothing but texels of one colour, which is what they
// take however they mix them: where the picture rows read (one for nearest, two for bilinear)
// have their longest run of one colour, the same, and every texel column a pixel reads lies in
// it.
struct FlatColumns {
    Steps columns;
    uint32_t colour = 0;
};

FlatColumns flatColumns(const TexelExtents* runs, int upperRow, int lowerRow, int64_t u0, int64_t du,
                        int count, bool bilinear) {
    if (runs == nullptr) return {};
    const TexelExtents::Run upper = runs->flatRun(upperRow), lower = runs->flatRun(lowerRow);
    if (upper.begin >= upper.end || lower.begin >= lower.end || upper.colour != lower.colour) return {};
    const int begin = std::max(upper.begin, lower.begin), end = std::min(upper.end, lower.end);
    // Nearest reads the column its position lies in; bilinear mixes columns k and k + 1, k being
    // its position less half a texel, floored.
    const int reads = bilinear ? 2 : 1;
    const int64_t shift = bilinear ? kHalfTexel : 0;
    if (end - begin < reads) return {};
    const int64_t lo = (int64_t{begin} << 16) + shift, hi = (int64_t{end - reads + 1} << 16) + shift;
    return {stepsInside(u0, du, lo, hi, count), upper.colour};
}

template <class V, bool kModulate, Walk kWalk, class Blend>
void drawUpright(const Job& job, const Blend& blend) {
    TexelRun columns, rows;
    if (!uprightRuns(job, columns, rows)) return;
    const Image& source = job.source;
    const std::size_t stride = static_cast<std::size_t>(source.width()) * 4;
    DrawnColumns drawn(columns, false);
    for (int y = rows.first; y < rows.first + rows.count; ++y) {
        const auto texelRowIndex = static_cast<int>(rowPosition(rows, y) >> 16);
        const Steps part = job.extents != nullptr ? drawn.of(*job.extents, texelRowIndex, texelRowIndex)
                                                  : Steps{0, columns.count};
        if (part.begin >= part.end) continue;
        uint8_t* rowOut = job.target.row(y) + static_cast<std::size_t>(columns.first) * 4;
        const uint8_t* texelRow = source.data() + static_cast<std::size_t>(texelRowIndex) * stride;
        // Columns [from, to) of the quad, read from the picture.
        const auto readColumns = [&](int from, int to) {
            if (from >= to) return;
            uint8_t* out = rowOut + static_cast<std::size_t>(from) * 4;
            const int64_t u = columns.u + from * columns.du;
            if constexpr (kWalk == Walk::Contiguous) {
                const ContiguousTexels<V> texels{texelRow + static_cast<std::size_t>(u >> 16) * 4};
                blendSpan<V, kModulate>(out, to - from, texels, blend, job.factors);
            } else {
                const RowReader<V> reader{texelRow, source.width(), static_cast<int32_t>(columns.du)};
                const ColumnTexels<V, RowReader<V>> texels{reader, static_cast<int32_t>(u)};
                blendSpan<V, kModulate>(out, to - from, texels, blend, job.factors);
            }
        };
        // At its own size a picture's texels are read side by side, about as fast as a fill.
        if constexpr (kWalk == Walk::Contiguous) {
            readColumns(part.begin, part.end);
            continue;
        }
        const FlatColumns flat =
            flatColumns(job.runs, texelRowIndex, texelRowIndex, columns.u, columns.du, columns.count, false);
        drawAroundFlat<V, kModulate>(rowOut, part.begin, part.end, flat.columns.begin, flat.columns.end,
                                     flat.colour, readColumns, blend, job.factors);
    }
}

template <class V, bool kModulate, class Blend>
void drawUprightBilinear(const Job& job, const Blend& blend) {
    TexelRun columns, rows;
    if (!uprightRuns(job, columns, rows)) return;
    const Image& source = job.source;
    const std::size_t stride = static_cast<std::size_t>(source.width()) * 4;
    DrawnColumns drawn(columns, true);
    ColumnTable table;
#if defined(STAGE_PIXEL8)
    // A strip's row reads at most two texels per pixel, and its windows go a window further.
    alignas(32) uint32_t mixed[2 * kStripColumns + 32];
#endif
    AcrossMixedRows kept;
    const bool keepRows = V::kCount == 4 && std::abs(rows.dv) <= 65536;
    for (int strip = 0; strip < columns.count; strip += kStripColumns) {
        const int count = std::min(kStripColumns, columns.count - strip);
        table.fill(columns.u, columns.du, strip, count, source.width());
        kept.forget();
        const int64_t stripU = columns.u + strip * columns.du;
        for (int y = rows.first; y < rows.first + rows.count; ++y) {
            const int64_t sample = rowPosition(rows, y) - kHalfTexel;
            const int32_t top = std::clamp(static_cast<int32_t>(sample >> 16), 0, source.height() - 1);
            const int32_t bottom =
                std::max(std::min(static_cast<int32_t>((sample >> 16) + 1), source.height() - 1), 0);
            Steps part{0, count};
            if (job.extents != nullptr) {
                const Steps whole = drawn.of(*job.extents, top, bottom);
                part = {std::clamp(whole.begin - strip, 0, count), std::clamp(whole.end - strip, 0, count)};
                if (part.begin >= part.end) continue;
            }
            const auto fraction = static_cast<uint32_t>((sample >> 8) & 0xFF);
            const Pixels<V> down = pixelv::broadcast<V>((fraction | (fraction << 16)) << 7);
            const uint8_t* upper = source.data() + static_cast<std::size_t>(top) * stride;
            const uint8_t* lower = source.data() + static_cast<std::size_t>(bottom) * stride;
            uint8_t* rowOut = job.target.row(y) + static_cast<std::size_t>(columns.first + strip) * 4;
            // Columns [from, to) of the strip, read from the picture.
            const auto readColumns = [&](int from, int to) {
                if (from >= to) return;
                uint8_t* out = rowOut + static_cast<std::size_t>(from) * 4;
#if defined(STAGE_PIXEL8)
                if constexpr (V::kCount == 8) {
                    if (table.window > 0) {
                        // The groups' windows, from the first group's to the last one's.
                        const int lastGroup = std::max(from, to - V::kCount);
                        const int32_t begin = std::min(table.base[from], table.base[lastGroup]);
                        const int32_t end = std::max(table.base[from], table.base[lastGroup]) + table.window;
                        MixedRowReader::mixRows(upper, lower, down, begin, end, mixed);
                        blendSpan<V, kModulate>(out, to - from,
                                                TableTexels<V, MixedRowReader>{{mixed, begin, table}, from},
                                                blend, job.factors);
                        return;
                    }
                }
#endif
                if (keepRows) {
                    const int end = std::max(to, from + V::kCount);  // a short span reads a whole group
                    const uint32_t* above = kept.columns<V>(upper, top, bottom, table, from, end);
                    const uint32_t* below = kept.columns<V>(lower, bottom, top, table, from, end);
                    blendSpan<V, kModulate>(out, to - from,
                                            TableTexels<V, KeptRowsReader<V>>{{above, below, down}, from},
                                            blend, job.factors);
                    return;
                }
                blendSpan<V, kModulate>(
                    out, to - from,
                    TableTexels<V, UprightBilinearReader<V>>{{upper, lower, down, table}, from}, blend,
                    job.factors);
            };
            const FlatColumns flat = flatColumns(job.runs, top, bottom, stripU, columns.du, count, true);
            drawAroundFlat<V, kModulate>(rowOut, part.begin, part.end, flat.columns.begin, flat.columns.end,
                                         flat.colour, readColumns, blend, job.factors);
        }
    }
}

// An opaque picture at its own size, unrotated, over which nothing shows: whole rows copied.
void copyUpright(const Job& job) {
    TexelRun columns, rows;
    if (!uprightRuns(job, columns, rows)) return;
    const std::size_t stride = static_cast<std::size_t>(job.source.width()) * 4;
    const std::size_t bytes = static_cast<std::size_t>(columns.count) * 4;
    const uint8_t* first = job.source.data() + static_cast<std::size_t>(columns.u >> 16) * 4;
    for (int y = rows.first; y < rows.first + rows.count; ++y) {
        std::memcpy(job.target.row(y) + static_cast<std::size_t>(columns.first) * 4,
                    first + static_cast<std::size_t>(rowPosition(rows, y) >> 16) * stride, bytes);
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
void drawQuad(const Job& job, Walk walk, const Blend& blend) {
    switch (walk) {
        case Walk::Contiguous:
            drawUpright<V, kModulate, Walk::Contiguous>(job, blend);
            break;
        case Walk::Row:
            drawUpright<V, kModulate, Walk::Row>(job, blend);
            break;
        case Walk::UprightBilinear:
            drawUprightBilinear<V, kModulate>(job, blend);
            break;
        case Walk::Stepped:
            drawTurned<V, kModulate, false>(job, blend);
            break;
        case Walk::Bilinear:
            drawTurned<V, kModulate, true>(job, blend);
            break;
    }
}

#if defined(STAGE_PIXEL8)
// The same loops eight pixels at a time, compiled for AVX2 with every call inside inlined, so
// that none of the wider code runs on a processor without it.
template <bool kModulate, class Blend>
[[gnu::target("avx2"), gnu::flatten]] void drawQuadEight(const Job& job, Walk walk, const Blend& blend) {
    drawQuad<pixelv::Eight, kModulate>(job, walk, blend);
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
void drawQuadWidest(const Job& job, Walk walk, const Blend& blend) {
#if defined(STAGE_PIXEL8)
    if (useEight()) {
        drawQuadEight<kModulate>(job, walk, blend);
        return;
    }
#endif
    drawQuad<pixelv::Four, kModulate>(job, walk, blend);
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
               const QuadStyle& style, RowBand band) {
    if (style.opacity == 0 || blending::drawsNothing(style.blend)) return;
    Coverage cov;
    if (!makeQuadCoverage(target, source, quadSize, localToPixel, style, cov)) return;
    const uint32_t opacity = style.opacity;
    const uint32_t factors =
        pixel::pack(pixel::mul255(style.tint.r, opacity), pixel::mul255(style.tint.g, opacity),
                    pixel::mul255(style.tint.b, opacity), opacity);
    const TexelExtents* known =
        style.extents != nullptr && style.extents->rows() == source.height() ? style.extents : nullptr;
    const Job job{target,
                  source,
                  skippableExtents(source, style),
                  known,
                  cov,
                  std::max(cov.y0, band.top),
                  std::min(cov.y1, band.bottom),
                  factors};
    if (job.top >= job.bottom) return;
    const Walk walk = walkFor(cov, style.sampling);
    if (copiesSource(style)) {
        if (walk == Walk::Contiguous)
            copyUpright(job);
        else
            drawQuadWidest<false>(job, walk, blending::ReplaceBlend{});
        return;
    }
    blending::withBlend(style.blend, [&](const auto& blend) {
        if (factors != 0xFFFFFFFFu)
            drawQuadWidest<true>(job, walk, blend);
        else
            drawQuadWidest<false>(job, walk, blend);
    });
}

PixelBox replacedBox(const Image& target, Size pictureSize, Size quadSize,
                     const AffineTransform& localToPixel, const QuadStyle& style) {
    if (!copiesSource(style) || target.empty() || !(quadSize.width > 0.0f) || !(quadSize.height > 0.0f) ||
        !(pictureSize.width > 0.0f) || !(pictureSize.height > 0.0f))
        return {};
    Coverage cov;
    const QuadSpace space{quadSize.width,     quadSize.height, pictureSize.width,
                          pictureSize.height, style.flipX,     !style.flipY};
    if (!makeCoverage(target, localToPixel, space, cov)) return {};
    // Drawing steps through the picture in 16.16 fixed point from a floored start, by steps
    // rounded to the nearest 1/65536 texel: a pixel's texel position is off by less than 2^-16
    // plus 2^-17 per pixel stepped, and a pixel whose centre lies within that of the picture's
    // edge may be dropped. Only pixels inside by more than that count as replaced.
    const double margin = (target.width() + target.height() + 2) / 131072.0;
    const auto inside = [margin](double value, double limit) {
        return value > margin && value < limit - margin;
    };
    const bool upright = cov.u.perRow == 0.0 && cov.v.slope == 0.0;
    if (upright) {
        const Axis across(cov.u.slope, 0.0, cov.u.offset - margin, cov.u.limit - 2 * margin);
        const Axis down(cov.v.perRow, 0.0, cov.v.offset - margin, cov.v.limit - 2 * margin);
        PixelBox box{cov.x0, cov.y0, cov.x1, cov.y1};
        across.narrow(0.0, box.left, box.right);
        down.narrow(0.0, box.top, box.bottom);
        return box.left < box.right && box.top < box.bottom ? box : PixelBox{};
    }
    // The covered area is convex, so it holds every pixel centre once it holds the four corner ones.
    const double xs[2] = {0.5, target.width() - 0.5}, ys[2] = {0.5, target.height() - 0.5};
    for (double x : xs) {
        for (double y : ys) {
            const double u = cov.u.slope * x + cov.u.perRow * y + cov.u.offset;
            const double v = cov.v.slope * x + cov.v.perRow * y + cov.v.offset;
            if (!inside(u, cov.u.limit) || !inside(v, cov.v.limit)) return {};
        }
    }
    return {0, 0, target.width(), target.height()};
}

void fillQuad(Image& target, Size size, const AffineTransform& localToPixel, Color4B color, BlendFunc blend,
              RowBand band) {
    if (target.empty() || blending::drawsNothing(blend)) return;
    if (!(size.width > 0.0f) || !(size.height > 0.0f)) return;
    const QuadSpace space{size.width, size.height, size.width, size.height, false, false};
    Coverage cov;
    if (!makeCoverage(target, localToPixel, space, cov)) return;
    const SolidTexels<pixelv::Four> texels{pixelv::broadcast<pixelv::Four>(premultiplied(color))};
    const int top = std::max(cov.y0, band.top), bottom = std::min(cov.y1, band.bottom);
    blending::withBlend(blend, [&](const auto& op) {
        for (int y = top; y < bottom; ++y) {
            int lo = 0, hi = 0;
            if (!rowSpan(cov, y, lo, hi)) continue;
            blendSpan<pixelv::Four, false>(target.row(y) + static_cast<std::size_t>(lo) * 4, hi - lo, texels,
                                           op, 0u);
        }
    });
}

PixelBox boxCovered(const Image& target, Size quadSize, const AffineTransform& localToPixel) {
    if (target.empty() || !(quadSize.width > 0.0f) || !(quadSize.height > 0.0f)) return {};
    Coverage cov;
    const QuadSpace space{quadSize.width, quadSize.height, 1.0, 1.0, false, false};
    if (!makeCoverage(target, localToPixel, space, cov)) return {};
    return {cov.x0, cov.y0, cov.x1, cov.y1};
}

}  // namespace stage::raster
