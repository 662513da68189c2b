// The reference frame drawn through the director against the same frame composited by pixman, and
// on several threads against one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "bench/reference/PixmanFrame.h"
#include "bench/reference/ReferenceFrame.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/scene/Director.h"

using namespace stage;

namespace {

struct Difference {
    // A pixel counts once, however many of its channels differ.
    int pixels = 0;  // pixels with any channel more than the tolerance apart
    int largest = 0;
};

// Walks the size of the first picture, so the second must be at least as large. The distance of a
// pixel is its widest channel gap: with tolerance 2, a gap of 2 passes and a gap of 3 counts.
Difference compare(const Image& ours, const Image& theirs, int tolerance) {
    Difference d;
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            const Color4B a = ours.pixel(x, y), b = theirs.pixel(x, y);
            const int apart = std::max(
                {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
            // Updated for pixels within the tolerance too, so a failure message shows the true
            // extreme.
            d.largest = std::max(d.largest, apart);
            d.pixels += apart > tolerance ? 1 : 0;
        }
    }
    return d;
}

constexpr int kPixels = vlbench::ReferenceFrame::kWidth * vlbench::ReferenceFrame::kHeight;

}  // namespace

// The frame as the director draws it, with both samplings, against pixman's: within 2 levels per
// channel on at least 99.5 % of the pixels, at three moments of the turning sprites.
class ReferenceFrameMatch : public testing::TestWithParam<Sampling> {};

TEST_P(ReferenceFrameMatch, DrawsWhatPixmanComposites) {
    const vlbench::ReferenceFrame layout = vlbench::ReferenceFrame::seeded();
    HeadlessEngine headless;
    vlbench::ReferenceScene reference(layout);
    headless.director().runWithScene(reference.scene());
    headless.director().setSampling(GetParam());
    for (const int frame : {0, 77, 300}) {
        SCOPED_TRACE(frame);
        reference.showFrame(frame);
        const Difference d = compare(headless.render(), vlbench::pixmanFrame(layout, frame, GetParam()), 2);
        EXPECT_LE(d.pixels, kPixels / 200) << "largest difference " << d.largest;
    }
}

INSTANTIATE_TEST_SUITE_P(Samplings, ReferenceFrameMatch,
                         testing::Values(Sampling::Nearest, Sampling::Bilinear),
                         [](const testing::TestParamInfo<Sampling>& param) {
                             return param.param == Sampling::Nearest ? "Nearest" : "Bilinear";
                         });

TEST(ReferenceFrame, ComesOutTheSameOnAnyNumberOfThreads) {
    const vlbench::ReferenceFrame layout = vlbench::ReferenceFrame::seeded();
    HeadlessEngine headless;
    vlbench::ReferenceScene reference(layout);
    headless.director().runWithScene(reference.scene());
    reference.showFrame(123);
    headless.director().bandPainter().setThreads(1);
    const Image alone = headless.render();
    for (const int threads : {2, 4, 7}) {
        headless.director().bandPainter().setThreads(threads);
        const Image& shared = headless.render();
        EXPECT_EQ(std::memcmp(shared.data(), alone.data(), static_cast<std::size_t>(kPixels) * 4), 0)
            << threads;
    }
}
