/*
 * Checks a canvas that takes a snapshot of nodes and lets a brush rub it away along a finger's
 * path. The tests read single pixels of the canvas to see what is left, and ask brushTouches()
 * which checkpoint sprites the last painted move went over. A stroke begins with startStroke() and
 * goes on with strokeTo(), which returns false when the move was too short to paint. The last test
 * cuts one path into many tiny moves and demands the same pixels and the same marks as a single
 * move per leg.
 */
#include "activities/frame/PaintCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/harness/HeadlessEngine.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using stage::Vec2;

namespace {

// Fully opaque, so an alpha of 0 on the canvas can only mean that the snapshot is absent or rubbed
// away there.
constexpr stage::Color4B kFace{200, 150, 120, 255};

// A layer with an opaque face picture covering the middle of the design area and a canvas over
// it whose brush is a white 20 x 20 square that erases by colour.
class PaintCanvasTest : public ::testing::Test {
protected:
    PaintCanvasTest() {
        m_headless.addMemoryPicture("face.png", 400, 300, kFace);
        m_headless.addMemoryPicture("brush.png", 20, 20, {255, 255, 255, 255});
        m_headless.addMemoryPicture("checkpoint.png", 10, 10);
        auto scene = stage::Scene::create();
        auto layer = stage::Layer::create();
        m_layer = layer.get();
        scene->addChild(layer);
        m_headless.director().runWithScene(scene);
        auto face = stage::Sprite::create("face.png");
        face->setPosition(512, 384);
        m_face = face.get();
        m_layer->addChild(face);
        // Built here and not in the initialiser list because the canvas needs the layer, which
        // exists only from this constructor's body on. That is why the member is an optional.
        m_canvas.emplace(*m_layer, 3, "brush.png", stage::BlendFunc::eraseByColor());
    }

    // The canvas's pixel under a layer point (rows run top-down).
    [[nodiscard]] stage::Color4B at(Vec2 p) const {
        // The design area is 768 high, so layer height 384 is row 767 - 384 = 383.
        return m_canvas->canvas().image().pixel(static_cast<int>(p.x), 767 - static_cast<int>(p.y));
    }
    void takeSnapshot() {
        const std::array<stage::Node*, 1> nodes{m_face};
        m_canvas->snapshot(nodes);
    }

    stage::HeadlessEngine m_headless;
    stage::Layer* m_layer = nullptr;
    stage::Sprite* m_face = nullptr;
    // Declared last and so destroyed first, while the engine and the layer it was built on still
    // exist.
    std::optional<PaintCanvas> m_canvas;
};

}  // namespace

TEST_F(PaintCanvasTest, ASnapshotCopiesTheNodesWhereTheyAre) {
    takeSnapshot();
    // The 400 x 300 face centred at (512, 384) covers x from 312 to 712 and y from 234 to 534, so
    // x = 300 below lies just outside it.
    EXPECT_EQ(at({512, 384}), kFace);
    EXPECT_EQ(at({300, 384}).a, 0) << "left of the face";
    m_canvas->clear();
    EXPECT_EQ(at({512, 384}).a, 0);
}

TEST_F(PaintCanvasTest, AStrokeRubsTheSnapshotAwayAlongItsPathOnly) {
    takeSnapshot();
    m_canvas->startStroke({450, 384});
    EXPECT_TRUE(m_canvas->strokeTo({600, 384}, {0, 0}));
    // The 20-wide brush clears x from 440 to 610 and y from 374 to 394. Sampling at every tenth
    // unit would show a wide gap between stamps; the three points after the loop lie outside that
    // band.
    for (float x = 452; x <= 598; x += 10) EXPECT_EQ(at({x, 384}).a, 0) << x;
    EXPECT_EQ(at({512, 420}), kFace) << "beside the path";
    EXPECT_EQ(at({620, 384}), kFace) << "past the path's end";
    EXPECT_EQ(at({430, 384}), kFace) << "before the path's start";
    // The brush sprite serves as a stamp for the canvas and must not show up on the layer itself.
    EXPECT_FALSE(m_canvas->brush().isVisible());
}

TEST_F(PaintCanvasTest, TheOffsetShiftsEveryStamp) {
    takeSnapshot();
    m_canvas->startStroke({450, 384});
    // The finger moves at y = 384 but the stamps land at 384 + 60 = 444, still within the face.
    m_canvas->strokeTo({600, 384}, {0, 60});
    EXPECT_EQ(at({512, 384}), kFace);
    EXPECT_EQ(at({512, 444}).a, 0);
}

TEST_F(PaintCanvasTest, AMoveOfOneUnitOrLessDrawsNothing) {
    takeSnapshot();
    const Vec2 parked = m_canvas->brush().position();
    // The move is 0.6 across and 0.8 down, a length of about 1, so it tests the limit itself.
    m_canvas->startStroke({512.6f, 384.8f});
    EXPECT_FALSE(m_canvas->strokeTo({512, 384}, {0, 0}));
    EXPECT_EQ(at({512, 384}), kFace);
    // An unmoved brush shows that no stamp was even placed, not merely that none left a trace.
    EXPECT_EQ(m_canvas->brush().position(), parked);
}

// The stroke is tested along the whole way it went, not only where it ended.
TEST_F(PaintCanvasTest, AStrokeTouchesWhatLiesOnItsWay) {
    const auto checkpointAt = [this](Vec2 at) {
        auto checkpoint = stage::Sprite::create("checkpoint.png");
        checkpoint->setPosition(at);
        stage::Sprite* raw = checkpoint.get();
        m_layer->addChild(std::move(checkpoint));
        return raw;
    };
    const stage::Sprite* start = checkpointAt({452, 384});
    // This 10 x 10 checkpoint reaches from y = 385 to 395 and overlaps the brush's band of 374 to
    // 394. The one at y = 420 begins at 415 and misses it, and the one at x = 630 begins at 625,
    // past the band's end at 610.
    const stage::Sprite* middle = checkpointAt({525, 390});
    const stage::Sprite* end = checkpointAt({600, 384});
    const stage::Sprite* beside = checkpointAt({525, 420});
    const stage::Sprite* beyond = checkpointAt({630, 384});
    m_canvas->startStroke({450, 384});
    m_canvas->strokeTo({600, 384}, {0, 0});
    EXPECT_TRUE(m_canvas->brushTouches(*start));
    EXPECT_TRUE(m_canvas->brushTouches(*middle));
    EXPECT_TRUE(m_canvas->brushTouches(*end));
    EXPECT_FALSE(m_canvas->brushTouches(*beside));
    EXPECT_FALSE(m_canvas->brushTouches(*beyond));
    // The next stroke is tested on its own way only.
    m_canvas->strokeTo({600, 300}, {0, 0});
    // The second move starts where the first ended, at (600, 384), so it still touches the end
    // checkpoint but is far from the start.
    EXPECT_FALSE(m_canvas->brushTouches(*start));
    EXPECT_TRUE(m_canvas->brushTouches(*end));
}

// A careful child's finger, or any finger on a dense screen, is reported in moves of a fraction
// of a unit; each is too small to paint by itself, but together they paint and mark what one
// move over the same way does.
class SlowStrokeTest : public PaintCanvasTest, public ::testing::WithParamInterface<float> {};

TEST_P(SlowStrokeTest, PaintsAndMarksWhatOneMoveOverTheWayDoes) {
    std::vector<stage::Sprite*> checkpoints;
    // A grid of 29 columns by 4 rows, 116 checkpoints, wide enough that some lie on the path and
    // others well off it.
    for (float x = 300; x <= 720; x += 15) {
        for (float y : {330.0f, 360.0f, 375.0f, 400.0f}) {
            auto checkpoint = stage::Sprite::create("checkpoint.png");
            checkpoint->setPosition(x, y);
            checkpoints.push_back(checkpoint.get());
            m_layer->addChild(std::move(checkpoint));
        }
    }
    // A second canvas with the same brush and snapshot, so the two ways of moving can be compared
    // directly.
    PaintCanvas oneMove(*m_layer, 3, "brush.png", stage::BlendFunc::eraseByColor());
    const std::array<stage::Node*, 1> face{m_face};
    oneMove.snapshot(face);
    takeSnapshot();
    // brushTouches() speaks for the last painted move alone, so marks are gathered with OR over
    // the whole stroke. It is called only when strokeTo() returned true; otherwise it would test
    // an old move again.
    const auto markInto = [&checkpoints](const PaintCanvas& canvas, std::vector<bool>& marked) {
        for (std::size_t i = 0; i < checkpoints.size(); ++i)
            marked[i] = marked[i] || canvas.brushTouches(*checkpoints[i]);
    };
    // Two legs of a stroke with a turn between them, neither a whole number of units long.
    const std::array<Vec2, 3> way{{{350.3f, 340.7f}, {520.6f, 390.1f}, {680.2f, 350.4f}}};
    std::vector<bool> markedByOne(checkpoints.size());
    std::vector<bool> markedBySlow(checkpoints.size());
    oneMove.startStroke(way[0]);
    m_canvas->startStroke(way[0]);
    const float step = GetParam();
    int slowMoves = 0;
    for (std::size_t leg = 1; leg < way.size(); ++leg) {
        if (oneMove.strokeTo(way[leg], {0, 0})) markInto(oneMove, markedByOne);
        const Vec2 from = way[leg - 1];
        const float length = from.distance(way[leg]);
        // Running up to length + step gives one last round that min() cuts to the leg's end. The
        // first leg is about 177.3 long: with a step of 1, the round at 178 is placed at 177.3.
        for (float done = step; done < length + step; done += step) {
            ++slowMoves;
            const Vec2 finger = from + (way[leg] - from) * (std::min(done, length) / length);
            if (m_canvas->strokeTo(finger, {0, 0})) markInto(*m_canvas, markedBySlow);
        }
    }
    // Makes sure the path really was cut up: a step of 0.3 must give more than 900 moves.
    EXPECT_GT(slowMoves, 300 * 0.9f / step);
    EXPECT_EQ(markedBySlow, markedByOne);
    // Two empty lists would also be equal, so a fair number of checkpoints has to be marked.
    EXPECT_GT(std::count(markedByOne.begin(), markedByOne.end(), true), 20);
    const stage::Image& slow = m_canvas->canvas().image();
    const stage::Image& one = oneMove.canvas().image();
    int differing = 0;
    for (int y = 0; y < slow.height(); ++y) {
        for (int x = 0; x < slow.width(); ++x) differing += slow.pixel(x, y) == one.pixel(x, y) ? 0 : 1;
    }
    // Not one pixel may differ, so the stamps must not depend on how the path is divided.
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(at({520, 390}).a, 0) << "the turn is painted";
}

INSTANTIATE_TEST_SUITE_P(Moves, SlowStrokeTest, ::testing::Values(0.3f, 1.0f, 1.05f), [](const auto& step) {
    // A test name may not contain a decimal point, so the step is written in hundredths: 0.3
    // becomes Of30Hundredths. Rounding absorbs the small error of the float product.
    return "Of" + std::to_string(std::lround(step.param * 100)) + "Hundredths";
});
