/*
 * Checks easing actions in two ways. The curve tests call ease() directly on a wrapped action that
 * is never run, comparing single points, the peak of one curve, and each curve with its reverse.
 * The stage tests run eased moves, scales and jumps on a sprite, frame by frame, and look at where
 * it goes and where it ends. A table of factories that take the inner action feeds both the
 * reverse test and the landing test. The frame counts rest on 60 steps making one second.
 */
#include "engine/scene/EaseActions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/scene/IntervalActions.h"
#include "tests/engine/scene/ActionStage.h"

namespace stage {
namespace {

// Filler for the ease under test. The curve tests never step it, so its one second has no
// influence on the values they compare.
std::unique_ptr<ActionInterval> second() {
    return DelayTime::create(1.0);
}

// One sample of a curve: the ease built by make, asked for its value at t, has to give expected.
struct CurvePoint {
    const char* name;
    std::function<std::unique_ptr<ActionEase>()> make;
    float t;
    float expected;
};

// Values worked out by hand from the curves' closed forms, e.g. elastic out is
// 1 - 2^(-10 t) cos(2 pi t / period) and elastic in is 2^(10 (t - 1)) cos(2 pi (1 - t) / period).
TEST(EaseCurves, MatchTheirClosedFormsAtChosenPoints) {
    // The default period can be read off the first row: 1 - 2^-1 cos(2 pi 0.1 / 0.3) is 1 - 0.5 *
    // -0.5 = 1.25. The row with period 0 expects the same 1.25, so a zero period has to fall back
    // to 0.3 rather than be divided by. With period 1 at 0.5 the cosine is -1, which gives 1 +
    // 2^-5 = 1.03125.
    const CurvePoint points[] = {
        {"elastic out", [] { return EaseElasticOut::create(second()); }, 0.1f, 1.25f},
        {"elastic out", [] { return EaseElasticOut::create(second()); }, 0.25f,
         1.0f - 0.5f / std::pow(2.0f, 2.5f)},
        {"elastic out", [] { return EaseElasticOut::create(second()); }, 0.5f, 1.015625f},
        {"elastic out, period 1", [] { return EaseElasticOut::create(second(), 1.0f); }, 0.5f, 1.03125f},
        {"elastic out, period 1", [] { return EaseElasticOut::create(second(), 1.0f); }, 0.25f, 1.0f},
        {"elastic in", [] { return EaseElasticIn::create(second()); }, 0.9f, -0.25f},
        {"elastic in", [] { return EaseElasticIn::create(second()); }, 0.75f, 0.5f / std::pow(2.0f, 2.5f)},
        {"elastic in", [] { return EaseElasticIn::create(second()); }, 0.5f, -0.015625f},
        {"elastic in, period 0.2", [] { return EaseElasticIn::create(second(), 0.2f); }, 0.9f, -0.5f},
        {"elastic, no period", [] { return EaseElasticOut::create(second(), 0.0f); }, 0.1f, 1.25f},
        {"back out", [] { return EaseBackOut::create(second()); }, 0.5f, 1.0876975f},
        {"back in", [] { return EaseBackIn::create(second()); }, 0.5f, -0.0876975f},
        {"ease in, rate 2", [] { return EaseIn::create(second(), 2.0f); }, 0.5f, 0.25f},
        {"ease in, rate 3", [] { return EaseIn::create(second(), 3.0f); }, 0.5f, 0.125f},
        {"ease out, rate 2", [] { return EaseOut::create(second(), 2.0f); }, 0.5f, 0.75f},
        {"sine in-out", [] { return EaseSineInOut::create(second()); }, 0.25f, 0.14644661f},
        {"sine in-out", [] { return EaseSineInOut::create(second()); }, 0.5f, 0.5f},
    };
    for (const CurvePoint& p : points) {
        SCOPED_TRACE(testing::Message() << p.name << " at " << p.t);
        EXPECT_NEAR(p.make()->ease(p.t), p.expected, 2e-5f);
    }
}

// The top lies near t = 0.58, between the points of the table above, so the curve is scanned for
// it instead of being asked at one t.
TEST(EaseCurves, BackOutOvershootsByTenPercent) {
    const auto back = EaseBackOut::create(second());
    float highest = 0.0f;
    // The curve is flat around its top, so samples 0.001 apart miss the true maximum by far less
    // than the tolerance of 1e-3.
    for (int i = 0; i <= 1000; ++i) highest = std::max(highest, back->ease(static_cast<float>(i) / 1000.0f));
    EXPECT_NEAR(highest, 1.1f, 1e-3f);
}

using EaseFactory = std::function<std::unique_ptr<ActionEase>(std::unique_ptr<ActionInterval>)>;

// The inner action is a parameter here, unlike in CurvePoint, so that one table can wrap both a
// plain delay and a real move.
struct EaseKind {
    const char* name;
    EaseFactory make;
};

// The periods and rates differ from the default period of 0.3 and from a rate of 1, so a reverse()
// that lost its parameter would give a different curve and fail.
const EaseKind kEases[] = {
    {"elastic in", [](auto a) { return EaseElasticIn::create(std::move(a), 0.4f); }},
    {"elastic out", [](auto a) { return EaseElasticOut::create(std::move(a), 0.4f); }},
    {"back in", [](auto a) { return EaseBackIn::create(std::move(a)); }},
    {"back out", [](auto a) { return EaseBackOut::create(std::move(a)); }},
    {"ease in", [](auto a) { return EaseIn::create(std::move(a), 2.5f); }},
    {"ease out", [](auto a) { return EaseOut::create(std::move(a), 2.5f); }},
    {"sine in-out", [](auto a) { return EaseSineInOut::create(std::move(a)); }},
};

TEST(EaseCurves, EveryReverseRetracesItsCurveBackwards) {
    for (const EaseKind& kind : kEases) {
        SCOPED_TRACE(kind.name);
        const auto ease = kind.make(second());
        const auto reversed = ease->reverse();
        // The reverse has to be an ease itself, since ease() is called on it below. The assertion
        // ends the test before a null pointer could be used.
        const auto* back = dynamic_cast<const ActionEase*>(reversed.get());
        ASSERT_NE(back, nullptr);
        // Running backwards means r(t) = 1 - f(1 - t). For an ease in of rate 2, r(0.25) is 1 -
        // 0.75^2 = 0.4375, which is the ease out of the same rate.
        for (float t = 0.05f; t < 1.0f; t += 0.1f)
            EXPECT_NEAR(back->ease(t), 1.0f - ease->ease(1.0f - t), 1e-5f);
    }
}

class EasedActions : public ActionStage {};

// Half a second is 30 frames: after 29 the action must still be running, and the next one must end
// it. The position is compared without tolerance, so a curve that only comes close to 1 at its end
// is not enough.
TEST_F(EasedActions, LandExactlyOnTheWrappedActionsEndAfterItsDuration) {
    for (const EaseKind& kind : kEases) {
        SCOPED_TRACE(kind.name);
        // The sprite is still on the target from the previous kind, so without this reset later
        // moves would have no distance to cover.
        sprite->setPosition(3.0f, 4.0f);
        sprite->runAction(kind.make(MoveTo::create(0.5, {-7.25f, 140.5f})));
        headless.step(29);
        EXPECT_EQ(sprite->numberOfRunningActions(), 1);
        headless.step();
        EXPECT_EQ(sprite->numberOfRunningActions(), 0);
        EXPECT_EQ(sprite->position(), Vec2(-7.25f, 140.5f));
    }
}

// The run takes 48 frames for 0.8 s. With period 0.8 the curve is 1 + 2^-4 = 1.0625 at t = 0.4, so
// the overshoot clears 1.05 before the scale settles on exactly 1.
TEST_F(EasedActions, ElasticOutScalesPastItsTargetBeforeSettling) {
    sprite->setScale(0.0f);
    sprite->runAction(EaseElasticOut::create(ScaleTo::create(0.8, 1.0f), 0.8f));
    float highest = 0.0f;
    for (int frame = 0; frame < 48; ++frame) {
        headless.step();
        highest = std::max(highest, sprite->scale());
    }
    EXPECT_GT(highest, 1.05f);
    EXPECT_EQ(sprite->scale(), 1.0f);
}

TEST_F(EasedActions, TheTitleButtonsElasticJumpLandsOnItsSpot) {
    sprite->setPosition(245.0f, -200.0f);
    sprite->runAction(EaseElasticOut::create(JumpTo::create(1.0, {245.0f, 445.0f}, 50.0f, 1), 1.0f));
    // Starts below the sprite's own -200, so the first frame already counts.
    float highest = -1000.0f;
    for (int frame = 0; frame < 60; ++frame) {
        headless.step();
        highest = std::max(highest, sprite->positionY());
    }
    // The straight part of the jump climbs 645 units, and with period 1 the curve stands at
    // 1.03125 half-way through, about 20 units beyond the target. The inner jump therefore has to
    // accept progress above 1 without clamping it.
    EXPECT_GT(highest, 445.0f);
    EXPECT_EQ(sprite->position(), Vec2(245.0f, 445.0f));
}

TEST_F(EasedActions, ElasticInHoldsBackAtFirst) {
    sprite->setScale(0.0f);
    sprite->runAction(EaseElasticIn::create(ScaleTo::create(0.2, 1.0f), 0.2f));
    headless.step(6);
    // Six of twelve frames are t = 0.5, where the curve gives 2^-5 cos(5 pi) = -0.03125. The scale
    // is slightly negative there, hence the absolute value.
    EXPECT_LT(std::abs(sprite->scale()), 0.05f);
    headless.step(6);
    EXPECT_EQ(sprite->scale(), 1.0f);
}

}  // namespace
}  // namespace stage
