/*
 * Checks the path of a spline action through fixed control points, both as the engine drives it
 * and as pointAt() computes it. The five-point trail has four segments that share the 2 s equally,
 * so a segment takes 30 frames, or a quarter of the 0 to 1 range. The step counts and sample times
 * below rest on that split and must change with the trail or its duration.
 */
#include "engine/scene/CardinalSplineTo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/scene/ActionStage.h"

namespace stage {
namespace {

// The sparkle trail around the title: five points, 2 s, straight-ish.
const std::vector<Vec2> kTitleTrail = {{528, 281}, {534, 575}, {967, 554}, {965, 276}, {522, 277}};

// Projects p onto the line through a and b, clamps to the segment's ends and measures from there.
// With a = (0, 0), b = (10, 0) and p = (13, 4), u = 1.3 becomes 1 and the result is 5. The two
// ends must differ, or the division is by zero.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
    const float u = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / lengthSquared, 0.0f, 1.0f);
    return p.distance(a + ab * u);
}

class SplineStage : public ActionStage {};

TEST_F(SplineStage, PassesEveryControlPointAtItsShareOfTheTime) {
    for (const float tension : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(tension);
        sprite->setPosition(0.0f, 0.0f);
        sprite->runAction(CardinalSplineTo::create(2.0, kTitleTrail, tension));
        for (std::size_t k = 1; k < kTitleTrail.size(); ++k) {
            headless.step(30);
            EXPECT_NEAR(sprite->positionX(), kTitleTrail[k].x, 1e-2f) << "point " << k;
            EXPECT_NEAR(sprite->positionY(), kTitleTrail[k].y, 1e-2f) << "point " << k;
        }
        EXPECT_EQ(sprite->numberOfRunningActions(), 0);
        EXPECT_EQ(sprite->position(), kTitleTrail.back());
    }
}

TEST_F(SplineStage, FullTensionKeepsToTheStraightLinesBetweenPoints) {
    sprite->runAction(CardinalSplineTo::create(2.0, kTitleTrail, 1.0f));
    for (int frame = 1; frame <= 120; ++frame) {
        headless.step();
        // Frames 1 to 30 give segment 0 and frames 91 to 120 give 3, the last. Subtracting 1 keeps
        // a frame that lands on a control point with the segment it finishes.
        const std::size_t segment = std::min<std::size_t>((frame - 1) / 30, kTitleTrail.size() - 2);
        EXPECT_LT(distanceToSegment(sprite->position(), kTitleTrail[segment], kTitleTrail[segment + 1]),
                  1e-2f)
            << "frame " << frame;
    }
}

TEST_F(SplineStage, LowerTensionBendsThePathOutwards) {
    const auto round = CardinalSplineTo::create(2.0, kTitleTrail, 0.0f);
    // Half way between the second and third points; the path bulges above the straight line.
    const Vec2 middle = round->pointAt(0.375f);
    EXPECT_GT(distanceToSegment(middle, kTitleTrail[1], kTitleTrail[2]), 5.0f);
    EXPECT_GT(middle.y, (kTitleTrail[1].y + kTitleTrail[2].y) / 2.0f);
}

TEST(CardinalSplineTo, DegeneratePathsDoNotMoveOrBreak) {
    const auto node = Node::create();
    node->setPosition(5.0f, 6.0f);
    const auto none = CardinalSplineTo::create(1.0, {}, 0.5f);
    none->startWithTarget(node.get());
    none->step(0.5);
    EXPECT_EQ(node->position(), Vec2(5.0f, 6.0f));

    // One point makes no segment to travel, so the node is put on that point even halfway through.
    const auto single = CardinalSplineTo::create(1.0, {{1.0f, 2.0f}}, 0.5f);
    single->startWithTarget(node.get());
    single->step(0.5);
    EXPECT_EQ(node->position(), Vec2(1.0f, 2.0f));
}

TEST(CardinalSplineTo, ReverseTravelsThePointsBackwards) {
    const auto forward = CardinalSplineTo::create(2.0, kTitleTrail, 0.3f);
    const auto reversed = forward->reverse();
    const auto* back = dynamic_cast<const CardinalSplineTo*>(reversed.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->duration(), 2.0);
    // 0.125 is exact in binary, so t reaches 1.0 and both ends are compared. The samples fall on
    // the control points and midway between them.
    for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
        const Vec2 a = forward->pointAt(t);
        const Vec2 b = back->pointAt(1.0f - t);
        EXPECT_NEAR(a.x, b.x, 1e-2f);
        EXPECT_NEAR(a.y, b.y, 1e-2f);
    }
}

}  // namespace
}  // namespace stage
