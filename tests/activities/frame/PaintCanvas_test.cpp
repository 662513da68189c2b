/*
 * Tests a canvas that takes a snapshot of scene nodes and lets an invisible brush erase it along a
 * finger's path. The fixture puts an opaque face in the layer and lays the canvas over it, so a
 * pixel's alpha tells whether the snapshot is still there. Most tests take the snapshot first,
 * stroke, and then read pixels on and beside the path; the last one looks at the brush instead,
 * which stays where its last stamp fell.
 */
#include "activities/frame/PaintCanvas.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "engine/harness/HeadlessEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using stage::Vec2;

namespace {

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
        // The 400 x 300 face is centred here and covers x 312 to 712 and y 234 to 534; the points
        // used below are chosen against these edges.
        face->setPosition(512, 384);
        m_face = face.get();
        m_layer->addChild(face);
        m_canvas.emplace(*m_layer, 3, "brush.png", stage::BlendFunc::eraseByColor());
    }

    // The canvas's pixel under a layer point (rows run top-down).
    [[nodiscard]] stage::Color4B at(Vec2 p) const {
        // The design area is 768 high, so the layer's y 384 is image row 383.
        return m_canvas->canvas().image().pixel(static_cast<int>(p.x), 767 - static_cast<int>(p.y));
    }
    void takeSnapshot() {
        const std::array<stage::Node*, 1> nodes{m_face};
        m_canvas->snapshot(nodes);
    }

    stage::HeadlessEngine m_headless;
    stage::Layer* m_layer = nullptr;
    stage::Sprite* m_face = nullptr;
    // Optional because the canvas needs the layer, which exists only once the constructor body
    // runs. Declared last, it is destroyed before the engine.
    std::optional<PaintCanvas> m_canvas;
};

}  // namespace

TEST_F(PaintCanvasTest, ASnapshotCopiesTheNodesWhereTheyAre) {
    takeSnapshot();
    EXPECT_EQ(at({512, 384}), kFace);
    EXPECT_EQ(at({300, 384}).a, 0) << "left of the face";
    m_canvas->clear();
    EXPECT_EQ(at({512, 384}).a, 0);
}

TEST_F(PaintCanvasTest, AStrokeRubsTheSnapshotAwayAlongItsPathOnly) {
    takeSnapshot();
    // The 20 x 20 stamps clear y 374 to 394 and reach no further right than x 610, so the points
    // at y 420 and x 620 keep the face's colour.
    EXPECT_TRUE(m_canvas->stroke({600, 384}, {450, 384}, {0, 0}));
    for (float x = 452; x <= 598; x += 10) EXPECT_EQ(at({x, 384}).a, 0) << x;
    EXPECT_EQ(at({512, 420}), kFace) << "beside the path";
    EXPECT_EQ(at({620, 384}), kFace) << "past the path's start";
}

TEST_F(PaintCanvasTest, TheOffsetShiftsEveryStamp) {
    takeSnapshot();
    // The stamps fall at y 444, 60 above the finger, and the line under the finger itself stays
    // whole.
    m_canvas->stroke({600, 384}, {450, 384}, {0, 60});
    EXPECT_EQ(at({512, 384}), kFace);
    EXPECT_EQ(at({512, 444}).a, 0);
}

TEST_F(PaintCanvasTest, AMoveOfOneUnitOrLessDrawsNothing) {
    takeSnapshot();
    const Vec2 parked = m_canvas->brush().position();
    // The move is 0.6 by 0.8, a length of 1. The stroke reports false, and the brush is not even
    // moved, so callers can tell that nothing was rubbed.
    EXPECT_FALSE(m_canvas->stroke({512, 384}, {512.6f, 384.8f}, {0, 0}));
    EXPECT_EQ(at({512, 384}), kFace);
    EXPECT_EQ(m_canvas->brush().position(), parked);
}

TEST_F(PaintCanvasTest, TheBrushRubsWhereTheLastStampWent) {
    auto near = stage::Sprite::create("checkpoint.png");
    near->setPosition(452, 384);
    auto far = stage::Sprite::create("checkpoint.png");
    far->setPosition(600, 384);
    // The first point is the finger's new place and the second its old one. The last stamp
    // therefore lies near x 450, touching the checkpoint at 452 and not the one at 600.
    m_canvas->stroke({600, 384}, {450, 384}, {0, 0});
    // The stamps run from the finger's new place back towards the old one.
    EXPECT_TRUE(m_canvas->brushTouches(*near));
    EXPECT_FALSE(m_canvas->brushTouches(*far));
    EXPECT_FALSE(m_canvas->brush().isVisible());
}
