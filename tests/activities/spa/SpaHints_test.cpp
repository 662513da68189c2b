// What the spa's hint hand shows: the tool that can be taken now on the page on show, at work on
// what is still to do, or the arrow towards the nearest page with work left; and that following
// it finishes the level from wherever a child has left it.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "activities/frame/Hint.h"
#include "activities/frame/HintHand.h"
#include "activities/spa/SpaScene.h"
#include "activities/styling/LookState.h"
#include "common/GameGlobals.h"
#include "engine/scene/Sprite.h"
#include "menus/LevelTable.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/HintFollower.h"
#include "tests/support/PackGame.h"
#include "tests/support/SpaDriver.h"

namespace {

using stage::HeadlessEngine;
using stage::Vec2;

constexpr double kRegistered = 2.1;
// More hints than a spa takes from its start, with room for a page to be done again.
constexpr int kMostActions = 60;

// The two spas, opened as their levels: the bride's and the groom's.
class SpaHints : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { open(); }

    void open() {
        resetLook();
        whichLevel = GetParam();
        m_game.open(createSceneForLevel(GetParam()));
        m_game.engine().advance(kRegistered);
    }

    [[nodiscard]] std::string sceneName() const { return std::string(findLevel(GetParam())->scene); }
    [[nodiscard]] SpaScene& scene() const { return m_play.scene(); }

    [[nodiscard]] Hint hintNow() const {
        Hint hint;
        EXPECT_TRUE(scene().findHint(hint));
        return hint;
    }

    PackGame m_game;
    SpaDriver m_play{m_game.engine()};
};

// The point is the middle of `node` on the screen, where a finger takes it.
void expectAt(Vec2 point, const stage::Node& node) {
    EXPECT_LT(point.distance(HeadlessEngine::worldCentre(node)), 0.01f);
}

// The half of a hint that a child does before stopping: the first half of its way, and half of
// its hold. A tap cannot be done by half: it is left out.
Hint firstHalfOf(const Hint& hint) {
    Hint half;
    if (hint.kind != Hint::Kind::Drag) return half;
    half.startDrag(hint.points[0]);
    float left = hint.length() * 0.5f;
    for (std::size_t i = 1; i < hint.path().size() && left > 0.0f; ++i) {
        const Vec2 from = hint.path()[i - 1];
        const Vec2 to = hint.path()[i];
        const float segment = from.distance(to);
        half.add(segment <= left ? to : from + (to - from) * (left / segment));
        left -= segment;
    }
    half.holdSeconds = hint.holdSeconds * 0.5f;
    return half;
}

}  // namespace

// The steamer and the puff work once held over the face for 5 s: the hand's player holds them
// that long; the pads go one at a time to an eye still free.
TEST_P(SpaHints, TheToolsOfTheLastPageAreHeldOverTheFaceOrLaidOnAFreeEye) {
    m_play.turnTo(3);
    const Hint steamer = hintNow();
    expectAt(steamer.points[0], *scene().panelTool(SpaTool::kSteamer));
    EXPECT_EQ(steamer.count, 2);
    EXPECT_FLOAT_EQ(steamer.holdSeconds, 5.0f);

    m_play.holdOverFace(SpaTool::kSteamer);
    m_play.settle();
    m_play.holdOverFace(SpaTool::kPowder);
    m_play.settle();
    const Hint pad = hintNow();
    expectAt(pad.points[0], *scene().panelTool(SpaTool::kPad1));
    EXPECT_EQ(pad.count, 2);
    EXPECT_FLOAT_EQ(pad.holdSeconds, 0.0f);
}

// Once the page on show has nothing left to do, the hand taps the arrow towards the nearest page
// that has, round the end of the pages if that is nearer, and the next arrow of two as near.
TEST_P(SpaHints, APageWithNothingLeftPointsToTheNearestPageWithWorkLeft) {
    struct Case {
        std::vector<int> done;
        int shown;
        int direction;
    };
    const std::array cases{Case{{0}, 0, 1},       Case{{0, 1}, 0, -1},   Case{{0, 1, 2}, 2, 1},
                           Case{{1, 2, 3}, 3, 1}, Case{{0, 2, 3}, 3, 1}, Case{{0, 1, 3}, 3, -1},
                           Case{{1}, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.shown << " on show");
        open();
        for (const int page : c.done) {
            m_play.turnTo(page);
            m_play.doPage();
        }
        m_play.turnTo(c.shown);
        m_play.settle();
        const Hint hint = hintNow();
        const PagedSidePanel& panel = scene().sidePanel();
        const stage::Sprite& arrow = c.direction < 0 ? *panel.previousArrow() : *panel.nextArrow();
        EXPECT_EQ(hint.kind, Hint::Kind::Tap);
        expectAt(hint.points[0], arrow);
    }
}

// While a finished step still hands over to the next tool, the hand waits for it, and while a
// finger that has come to rest holds a tool, no other finger can take one or turn the page: the
// hand shows nothing then either.
TEST_P(SpaHints, NothingIsShownWhileAStepHandsOverOrAFingerHoldsATool) {
    m_play.coverFace(SpaTool::kBrush1);
    Hint hint;
    EXPECT_FALSE(scene().findHint(hint));
    m_play.settle();
    ASSERT_TRUE(scene().findHint(hint));
    expectAt(hint.points[0], *scene().panelTool(SpaTool::kShower1));

    m_play.pick(SpaTool::kShower1);
    m_game.engine().advance(HintHand::kIdleSeconds + 1.0);
    EXPECT_FALSE(scene().findHint(hint));
    EXPECT_FALSE(scene().hintHand()->isShowing());
    m_play.lift();
    m_play.settle();
    EXPECT_TRUE(scene().findHint(hint));
}

// The hand looks for its hint at every frame until it finds one: looking takes nothing from the
// heap, whether it finds a tool, an arrow or nothing yet.
TEST_P(SpaHints, LookingForTheHintTakesNothingFromTheHeap) {
    Hint hint;
    const auto allocationsFinding = [&hint, this](bool found) {
        const AllocationCounter allocations;
        EXPECT_EQ(scene().findHint(hint), found);
        return allocations.count();
    };
    EXPECT_EQ(allocationsFinding(true), 0) << "the brush";
    m_play.coverFace(SpaTool::kBrush1);
    EXPECT_EQ(allocationsFinding(false), 0) << "the brush's step handing over";
    m_play.settle();
    m_play.coverFace(SpaTool::kShower1);
    m_play.settle();
    m_play.towelFace(SpaTool::kTowel1);
    m_play.settle();
    EXPECT_EQ(allocationsFinding(true), 0) << "the arrow";
    m_play.turnTo(3);
    EXPECT_EQ(allocationsFinding(true), 0) << "the steamer";
}

// A child follows the hand for a while, does half of what it shows next and lifts the finger,
// and may then turn the panel to another page, which sets the unfinished page out again from its
// first tool. From every such place, following the hand alone finishes the level, and the hand
// always comes within its time.
TEST_P(SpaHints, LeadToTheCelebrationFromAnyStepLeftHalfDone) {
    for (const bool turnsAway : {false, true}) {
        for (int followed = 0; followed < kMostActions; ++followed) {
            SCOPED_TRACE(testing::Message() << followed << " hints followed, then half of one"
                                            << (turnsAway ? " and the page turned" : ""));
            open();
            HintFollower follower(m_game);
            for (int i = 0; i < followed; ++i) {
                ASSERT_TRUE(follower.waitForHand());
                follower.take(scene().hintHand()->hint());
            }
            if (scene().showsNext()) break;
            ASSERT_TRUE(follower.waitForHand());
            const Hint half = firstHalfOf(scene().hintHand()->hint());
            if (!half.isEmpty()) follower.take(half);
            if (turnsAway) {
                m_play.settle();
                m_play.turn(1);
            }
            EXPECT_TRUE(follower.playToCompletion(sceneName(), kMostActions))
                << "stopped after " << follower.actionsTaken() << " hints";
            EXPECT_EQ(m_game.celebrations().size(), 1u);
            for (const HintFollower::Wait& wait : follower.waits())
                EXPECT_LE(wait.seconds, HintFollower::kPatience);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Spas, SpaHints, ::testing::Values(9, 10),
                         [](const auto& level) { return "Level" + std::to_string(level.param); });
