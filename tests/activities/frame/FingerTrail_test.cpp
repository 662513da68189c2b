#include "activities/frame/FingerTrail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <vector>

using stage::Rect;
using stage::Vec2;

namespace {

constexpr Vec2 kStart{100, 200};
// Fifty and a half units on a slant, so that no step falls on a whole coordinate and the way
// does not end on a whole unit.
constexpr Vec2 kEnd{140.4f, 230.3f};

// The points a trail steps on when the finger goes from kStart to kEnd in moves of `step`
// units (one move for 0).
std::vector<Vec2> stepsWalked(float step) {
    FingerTrail trail;
    trail.start(kStart);
    std::vector<Vec2> steps;
    const auto record = [&steps](Vec2 at) { steps.push_back(at); };
    const float length = kStart.distance(kEnd);
    for (float done = step; step > 0.0f && done < length; done += step) {
        trail.walkTo(kStart + (kEnd - kStart) * (done / length), record);
    }
    trail.walkTo(kEnd, record);
    return steps;
}

}  // namespace

// A move of a unit or less does nothing by itself, but it is not lost: the next one counts from
// the last point that counted.
TEST(FingerTrail, SmallMovesAddUpFromTheLastPointThatCounted) {
    FingerTrail trail;
    trail.start({10, 10});
    EXPECT_FALSE(trail.moveTo({10.6f, 10}));
    EXPECT_FALSE(trail.moveTo({11, 10})) << "exactly one unit is not more than one";
    EXPECT_TRUE(trail.moveTo({11.2f, 10}));
    EXPECT_EQ(trail.last(), (Vec2{11.2f, 10}));
    EXPECT_FALSE(trail.moveTo({11.9f, 10.5f}));
    EXPECT_EQ(trail.last(), (Vec2{11.2f, 10}));
    trail.start({50, 50});
    EXPECT_FALSE(trail.moveTo({50.9f, 50}));
}

class WalkedInSteps : public ::testing::TestWithParam<float> {};

TEST_P(WalkedInSteps, StepsOnTheSamePointsAsOneMoveOverTheWay) {
    const std::vector<Vec2> oneMove = stepsWalked(0.0f);
    const std::vector<Vec2> walked = stepsWalked(GetParam());
    ASSERT_EQ(oneMove.size(), 50u);
    ASSERT_EQ(walked.size(), oneMove.size());
    for (std::size_t i = 0; i < walked.size(); ++i) {
        EXPECT_NEAR(walked[i].distance(oneMove[i]), 0.0f, 1e-3f) << "step " << i;
    }
    EXPECT_NEAR(oneMove.front().distance(kStart), 1.0f, 1e-4f);
    EXPECT_NEAR(oneMove.back().distance(kEnd), 0.5f, 1e-3f) << "the last half unit waits for the next move";
}

INSTANTIATE_TEST_SUITE_P(Moves, WalkedInSteps, ::testing::Values(0.3f, 1.0f, 1.05f, 7.0f),
                         [](const auto& step) {
                             return "Of" + std::to_string(std::lround(step.param * 100)) + "Hundredths";
                         });

TEST(FingerTrail, AWalkOfAUnitOrLessStepsNowhere) {
    FingerTrail trail;
    trail.start({0, 0});
    int steps = 0;
    EXPECT_EQ(trail.walkTo({0.6f, 0.8f}, [&steps](Vec2) { ++steps; }), 0);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(trail.last(), (Vec2{0, 0}));
}

struct SweepCase {
    const char* name;
    Vec2 way;
    bool meets;
};

void PrintTo(const SweepCase& c, std::ostream* out) {
    *out << c.name;
}

class SweptBox : public ::testing::TestWithParam<SweepCase> {};

// A 10 x 10 box at (100, 100) carried along the case's way, and a 10 x 10 target at (50, 100).
TEST_P(SweptBox, MeetsWhatItPassesOver) {
    const Rect box{100, 100, 10, 10};
    const Rect target{50, 100, 10, 10};
    EXPECT_EQ(firstMeeting(box, GetParam().way, target).has_value(), GetParam().meets);
}

TEST(SweptBox, TellsHowFarAlongItsWayItFirstMeetsATarget) {
    const std::optional<float> met = firstMeeting({100, 100, 10, 10}, {-100, 0}, {50, 100, 10, 10});
    ASSERT_TRUE(met.has_value());
    EXPECT_FLOAT_EQ(*met, 0.4f);
    EXPECT_EQ(firstMeeting({100, 100, 10, 10}, {0, 0}, {105, 105, 10, 10}), 0.0f) << "already over it";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SweptBox,
    ::testing::Values(SweepCase{"AtRestApart", {0, 0}, false}, SweepCase{"ShortOfIt", {-39, 0}, false},
                      SweepCase{"UpToItsEdge", {-40, 0}, true}, SweepCase{"RightOverIt", {-100, 0}, true},
                      SweepCase{"SlantingOverIt", {-100, 15}, true}, SweepCase{"Beside", {-100, 40}, false},
                      SweepCase{"AwayFromIt", {60, 0}, false}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(SweptBox, AnEmptyBoxMeetsNothing) {
    EXPECT_FALSE(firstMeeting({100, 100, 0, 10}, {-100, 0}, {50, 100, 10, 10}));
    EXPECT_FALSE(firstMeeting({100, 100, 10, 10}, {-100, 0}, {50, 100, 10, 0}));
}
