// The hint hand in a level: when it comes, what it says, that it goes at the first touch without
// taking it, and that its showing takes nothing from the heap.

#include "activities/frame/HintHand.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "activities/decoration/DoliView.h"
#include "activities/frame/ItemPanel.h"
#include "activities/handfoot/ManicureScene.h"
#include "common/GameGlobals.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Sprite.h"
#include "menus/LoadingScreen.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/PackGame.h"

namespace {

constexpr double kStep = stage::HeadlessEngine::kStep;

// Opens `level` through its loading screen and returns once its scene listens to touches.
template <typename T>
T& openListening(PackGame& game, int level) {
    whichLevel = level;
    game.open(LoadingScreen::createScene(level, true));
    for (int frame = 0; frame < 600; ++frame) {
        if (const T* layer = game.layer<T>(); layer != nullptr && layer->touchListener() != nullptr) break;
        game.engine().step();
    }
    T* layer = game.layer<T>();
    if (layer == nullptr) throw std::runtime_error("level did not open");
    return *layer;
}

int spoken(PackGame& game, const char* file) {
    return game.engine().audioCount("playEffect", file);
}

}  // namespace

TEST(HintHand, ComesAfterSixIdleSecondsSaysTheGoalAndComesAgainUntilTouched) {
    PackGame game;
    DoliView& doli = openListening<DoliView>(game, 15);
    const HintHand& hand = *doli.hintHand();
    game.engine().step();
    EXPECT_EQ(spoken(game, "Say_Level15.mp3"), 1) << "the goal, as the level starts";

    game.engine().advance(HintHand::kIdleSeconds - 0.1);
    EXPECT_FALSE(hand.isShowing());
    game.engine().advance(0.15);
    ASSERT_TRUE(hand.isShowing());
    EXPECT_TRUE(hand.hand()->isVisible());
    EXPECT_EQ(spoken(game, "Say_Level15.mp3"), 2);
    // The first decoration not chosen yet.
    EXPECT_EQ(hand.hint().kind, Hint::Kind::Tap);
    EXPECT_EQ(hand.hint().points[0], stage::HeadlessEngine::worldCentre(*doli.itemPanel().button(0)));

    // Over before the next one, which comes six seconds after it began, in silence.
    game.engine().advance(4.0);
    EXPECT_FALSE(hand.isShowing());
    game.engine().advance(HintHand::kIdleSeconds - 4.0);
    EXPECT_TRUE(hand.isShowing());
    EXPECT_EQ(spoken(game, "Say_Level15.mp3"), 2);
}

TEST(HintHand, GoesAtTheFirstTouchAndLeavesItToTheScene) {
    PackGame game;
    DoliView& doli = openListening<DoliView>(game, 15);
    const HintHand& hand = *doli.hintHand();
    game.engine().advance(HintHand::kIdleSeconds + 0.5);
    ASSERT_TRUE(hand.isShowing());

    // The tap the hand shows, taken while it shows it: the hand goes, the doli is decorated.
    game.engine().tap(hand.hint().points[0]);
    game.engine().step();
    EXPECT_FALSE(hand.isShowing());
    EXPECT_FALSE(hand.hand()->isVisible());
    EXPECT_EQ(doli.itemPanel().item(0), 1);

    // A finger that plays keeps it away, however long it stays down.
    game.engine().touchDown({300, 300});
    game.engine().touchMove({400, 300});
    game.engine().advance(2 * HintHand::kIdleSeconds);
    EXPECT_FALSE(hand.isShowing());
    game.engine().touchUp({400, 300});
    game.engine().advance(HintHand::kIdleSeconds + kStep);
    EXPECT_TRUE(hand.isShowing());
    EXPECT_EQ(hand.hint().points[0], stage::HeadlessEngine::worldCentre(*doli.itemPanel().button(1)));
}

// A wrist resting near the lower edge, shaking a little, is no play: the hand comes all the same,
// and goes when another finger comes down.
TEST(HintHand, AStillFingerRestingOnTheScreenDoesNotKeepItAway) {
    PackGame game;
    DoliView& doli = openListening<DoliView>(game, 15);
    const HintHand& hand = *doli.hintHand();
    constexpr int kWrist = 1;
    game.engine().touchDown({500, 15}, kWrist);
    game.engine().step();
    game.engine().touchMove({508, 21}, kWrist);
    game.engine().advance(HintHand::kIdleSeconds + kStep);
    EXPECT_TRUE(hand.isShowing());

    game.engine().touchDown(hand.hint().points[0]);
    game.engine().step();
    EXPECT_FALSE(hand.isShowing());
    game.engine().touchUp(hand.hint().points[0]);
    game.engine().touchUp({508, 21}, kWrist);
}

// From the frame after it appears (and says the goal) to its end, the hand's drag along the
// shower's way takes nothing from the heap.
TEST(HintHand, ShowingADragAllocatesNothing) {
    PackGame game;
    ManicureScene& manicure = openListening<ManicureScene>(game, 1);
    const HintHand& hand = *manicure.hintHand();
    game.engine().advance(HintHand::kIdleSeconds + 2 * kStep);
    ASSERT_TRUE(hand.isShowing());
    EXPECT_EQ(hand.hint().kind, Hint::Kind::Drag);
    (void)game.engine().render();
    // Settings the store's thread may still be writing share the heap but are no frame's work.
    game.engine().engine().syncStorage();
    const AllocationCounter allocations;
    while (hand.isShowing()) {
        game.engine().step();
        (void)game.engine().render();
    }
    EXPECT_EQ(allocations.count(), 0);
}
