/*
 * Plays tables of pointer events into a FingerChooser and checks which of them reach the game as
 * touches. Each case gets a fresh chooser and feeds it its steps in order, so a step's expected
 * result depends on the ones before it. After every step the returned touch, or its absence, is
 * compared with the table. The cases cover resting wrists, second fingers, presses outside the
 * frame and a page that is hidden.
 */
#include "web/FingerChooser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Phase = stage::TouchPhase;

// A 1000x800 frame: its lower edge, where a resting hand lands, starts at y = 680; a finger
// that drifts more than 24 pixels is moving.
constexpr stage::Size kFrame{1000.0f, 800.0f};

// A step that names no phase expects the game to see nothing, and its seenAt is then not looked
// at. Forget uses neither pointer nor point.
struct Step {
    enum class Kind { Down, Move, Up, Cancel, Forget } kind;
    int pointer;
    stage::Vec2 point;
    // What the game sees: nothing, or a touch at a point.
    std::optional<Phase> seen = std::nullopt;
    stage::Vec2 seenAt{};
};

// The name becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores.
struct Case {
    std::string name;
    std::vector<Step> steps;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// failures then show the name instead of raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

using K = Step::Kind;

// A finger that went from x = 500 to 510 is within the 24 pixels and counts as still, so a press
// at (200, 200) takes over; one that went to 700 is moving and keeps the game. A press at (900,
// 700) is below 680 and does not take over even from a still finger. The pointer that lost the
// game gets no Ended touch, and its later events give nothing. A drag to (-50, 900) is reported at
// the nearest point of the frame, (0, 800).
std::vector<Case> cases() {
    return {
        {"aLoneFingerPlays",
         {{K::Down, 1, {500, 300}, Phase::Began, {500, 300}},
          {K::Move, 1, {600, 320}, Phase::Moved, {600, 320}},
          {K::Up, 1, {600, 320}, Phase::Ended, {600, 320}}}},
        {"aFingerTakesOverFromAWristRestingOnTheLowerEdge",
         {{K::Down, 7, {150, 760}, Phase::Began, {150, 760}},
          {K::Move, 7, {155, 765}, Phase::Moved, {155, 765}},
          {K::Down, 2, {500, 300}, Phase::Began, {500, 300}},
          {K::Move, 2, {550, 300}, Phase::Moved, {550, 300}},
          {K::Move, 7, {300, 700}},
          {K::Up, 7, {300, 700}},
          {K::Up, 2, {550, 300}, Phase::Ended, {550, 300}}}},
        {"aWristLandingWhileAFingerDragsIsLeftAlone",
         {{K::Down, 1, {500, 300}, Phase::Began, {500, 300}},
          {K::Move, 1, {600, 300}, Phase::Moved, {600, 300}},
          {K::Down, 9, {100, 780}},
          {K::Move, 1, {620, 310}, Phase::Moved, {620, 310}},
          {K::Up, 9, {100, 780}},
          {K::Up, 1, {620, 310}, Phase::Ended, {620, 310}}}},
        {"aWristLandingByAStillFingerDoesNotStealIt",
         {{K::Down, 1, {500, 300}, Phase::Began, {500, 300}},
          {K::Down, 9, {900, 700}},
          {K::Up, 1, {500, 300}, Phase::Ended, {500, 300}}}},
        {"aSecondFingerAwayFromTheEdgeTakesOverAStillOne",
         {{K::Down, 1, {500, 300}, Phase::Began, {500, 300}},
          {K::Move, 1, {510, 300}, Phase::Moved, {510, 300}},
          {K::Down, 2, {200, 200}, Phase::Began, {200, 200}},
          {K::Up, 1, {510, 300}}}},
        {"aSecondFingerWhileOneMovesIsIgnored",
         {{K::Down, 1, {500, 300}, Phase::Began, {500, 300}},
          {K::Move, 1, {700, 300}, Phase::Moved, {700, 300}},
          {K::Down, 2, {200, 200}},
          {K::Move, 2, {250, 200}},
          {K::Up, 2, {250, 200}},
          {K::Up, 1, {700, 300}, Phase::Ended, {700, 300}}}},
        {"pressesOnTheBarsAreIgnoredAndDragsStopAtTheEdge",
         {{K::Down, 1, {-20, 300}},
          {K::Down, 2, {10, 300}, Phase::Began, {10, 300}},
          {K::Move, 2, {-50, 900}, Phase::Moved, {0, 800}},
          {K::Cancel, 2, {-50, 900}, Phase::Cancelled, {0, 800}}}},
        {"aHiddenPageForgetsEveryFinger",
         {{K::Down, 1, {500, 300}, Phase::Began, {500, 300}},
          {K::Forget, 0, {}},
          {K::Move, 1, {520, 300}},
          {K::Up, 1, {520, 300}},
          {K::Down, 3, {400, 400}, Phase::Began, {400, 400}}}},
        {"aPointerReportedDownTwiceStartsAfresh",
         {{K::Down, 1, {500, 300}, Phase::Began, {500, 300}},
          {K::Down, 1, {100, 100}, Phase::Began, {100, 100}},
          {K::Up, 1, {100, 100}, Phase::Ended, {100, 100}}}},
    };
}

class FingerChooserCase : public ::testing::TestWithParam<Case> {};

TEST_P(FingerChooserCase, GivesTheGameOneFinger) {
    FingerChooser chooser(kFrame);
    int index = 0;
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(testing::Message() << "step " << index++);
        // Stays empty for Forget, which has no touch to report.
        std::optional<FingerChooser::Touch> touch;
        switch (step.kind) {
            case K::Down:
                touch = chooser.down(step.pointer, step.point);
                break;
            case K::Move:
                touch = chooser.move(step.pointer, step.point);
                break;
            case K::Up:
                touch = chooser.up(step.pointer, step.point);
                break;
            case K::Cancel:
                touch = chooser.cancel(step.pointer, step.point);
                break;
            case K::Forget:
                chooser.forget();
                break;
        }
        // Ends the case at the first mismatch, since later steps build on this one's state. It
        // also makes sure that step.seen holds a phase wherever touch does, which the comparison
        // below relies on.
        ASSERT_EQ(touch.has_value(), step.seen.has_value());
        if (!touch) continue;
        EXPECT_EQ(touch->phase, *step.seen);
        EXPECT_FLOAT_EQ(touch->point.x, step.seenAt.x);
        EXPECT_FLOAT_EQ(touch->point.y, step.seenAt.y);
    }
}

INSTANTIATE_TEST_SUITE_P(Fingers, FingerChooserCase, ::testing::ValuesIn(cases()),
                         [](const auto& named) { return named.param.name; });

}  // namespace
