/*
 * Plays two scenes that share one application class, in which a leaf paints a paste onto a
 * character and a remover then rubs it off. Both phases work through a canvas that is rubbed away
 * and through checkpoints whose opacity records their state, while one running count leads from
 * bare through paste-on to done. A driver supplies the finger: it touches, rubs at checkpoints and
 * lifts, and the tests read back the scene's tools, count, canvas and sounds. The paste must be
 * complete before the remover arrives, so removal tests first paint everything and let time pass.
 * Further suites repeat the play with very small moves and in several window shapes.
 */
#include "activities/haldi/HaldiApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "activities/haldi/Haldi.h"
#include "activities/haldi/MenHaldi.h"
#include "common/GameGlobals.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/HaldiDriver.h"
#include "tests/support/PackGame.h"

namespace {

using stage::HeadlessEngine;
using stage::Sprite;
using stage::Vec2;

constexpr int kCheckpoints = HaldiTwin::kCheckpoints;
constexpr int kLeaf = HaldiApplication::kLeaf;
constexpr int kRemover = HaldiApplication::kRemover;

// The time each test lets pass after opening the scene, before its first touch.
constexpr double kRegistered = 2.05;
// Where the leaf and the bowl's back stand at first; both leave by moving 2000 units to the left
// of it.
constexpr Vec2 kLeafHome{224.68f, 265.2f};
// Where the remover stands before the paste is on, and again after the completion: well to the
// right of a screen 1024 units wide.
constexpr Vec2 kRemoverAway{1794.82f, 234};

// Positions come out of float sums and finished moves, so they are compared within a hundredth of
// a unit and not exactly.
bool near(Vec2 a, Vec2 b) {
    return a.distance(b) < 0.01f;
}

struct TwinCase {
    const char* name;
    std::shared_ptr<stage::Scene> (*create)();
    int level;
    // Where the single burst of sparkles must appear once the paste is on; it differs between the
    // two scenes.
    Vec2 pasteOnBurstAt;
    // How many pieces the layout test asks the scene for. With 0 it never calls jewellery().
    int jewellery;
};

void PrintTo(const TwinCase& c, std::ostream* out) {
    *out << c.name;
}

const TwinCase kTwins[] = {
    {.name = "Bride",
     .create = &Haldi::createScene,
     .level = 7,
     .pasteOnBurstAt = {384, 512},
     .jewellery = 2},
    {.name = "Groom",
     .create = &MenHaldi::createScene,
     .level = 8,
     .pasteOnBurstAt = {480, 365},
     .jewellery = 0},
};

class HaldiTest : public ::testing::TestWithParam<TwinCase> {
protected:
    void SetUp() override {
        // The global has to name the level before the scene is created, in case it is read during
        // creation.
        whichLevel = GetParam().level;
        m_game.open(GetParam().create());
        headless().advance(kRegistered);
    }

    [[nodiscard]] HaldiApplication& scene() const { return m_play.application(); }
    [[nodiscard]] HeadlessEngine& headless() { return m_game.engine(); }
    // Counts how often a sound was played; the scene's own count() is something else, the progress
    // of the play.
    [[nodiscard]] int count(const char* sound) { return headless().audioCount("playEffect", sound); }

    // How much of the snapshot lies on the canvas at a point of the layer.
    [[nodiscard]] int canvasCover(Vec2 at) const {
        const stage::Image& image = scene().canvas().canvas().image();
        // Image rows run from the top and layer heights from the bottom, so the row is flipped. An
        // alpha of 255 means that the snapshot is whole there, 0 that it is rubbed away or was
        // never taken.
        return image.pixel(static_cast<int>(at.x), image.height() - 1 - static_cast<int>(at.y)).a;
    }

    // A checkpoint's opacity is its state, one of kBare, kPainted and kCleaned, so counting equal
    // opacities counts the checkpoints in that state.
    [[nodiscard]] int inState(std::uint8_t state) const {
        int n = 0;
        for (int i = 0; i < kCheckpoints; ++i) n += scene().checkpoint(i)->opacity() == state ? 1 : 0;
        return n;
    }

    // The first checkpoint in this state; -1 for none.
    [[nodiscard]] int firstIn(std::uint8_t state) const {
        for (int i = 0; i < kCheckpoints; ++i) {
            if (scene().checkpoint(i)->opacity() == state) return i;
        }
        return -1;
    }

    // The paste on, the finger lifted, and the remover waiting at its place.
    void pasteOn() { m_play.paintAll(); }

    PackGame m_game;
    // Initialised from m_game's engine, so it must stay declared after m_game.
    HaldiDriver m_play{m_game.engine()};
};

// --- Painting the paste on --------------------------------------------------------------------

TEST_P(HaldiTest, TheLeafLaysTheBareCharacterOverThePasteAndEachStrokeUncoversIt) {
    HaldiApplication& s = scene();
    EXPECT_EQ(s.paste()->opacity(), 0);
    EXPECT_EQ(canvasCover(s.character()->position()), 0);
    // The touch does two things at once: it puts a snapshot of the character on the canvas and
    // makes the paste opaque. Rubbing the snapshot away is then what brings the paste into view.
    m_play.touch(*s.leaf());
    EXPECT_EQ(s.activeTool(), kLeaf);
    EXPECT_TRUE(s.isPainting());
    EXPECT_EQ(count("TapItem.mp3"), 1);
    EXPECT_EQ(s.paste()->opacity(), 255);
    EXPECT_EQ(canvasCover(s.character()->position()), 255);
    EXPECT_EQ(canvasCover(s.checkpoint(0)->position()), 255);
    // The leaf stays in the bowl until the finger moves.
    EXPECT_FLOAT_EQ(s.leaf()->scale(), 1.0f);
    // A scale of 0 hides a sprite; the leaf in the bowl and the leaf in the hand trade places this
    // way, one at 1 and the other at 0.
    EXPECT_FLOAT_EQ(s.leafInHand()->scale(), 0.0f);

    m_play.rubAt(kLeaf, 0);
    EXPECT_FLOAT_EQ(s.leaf()->scale(), 0.0f);
    EXPECT_FLOAT_EQ(s.leafInHand()->scale(), 1.0f);
    // The leaf is held a little up and to the left of the finger, and the brush has an offset of
    // its own, (-38, 68), so painting happens at neither the finger nor the leaf's centre.
    EXPECT_TRUE(near(s.leafInHand()->position(), s.touchPoint() + Vec2{-20, 50}));
    // The stamps go a unit at a time towards the finger: the last lies less than a unit short.
    EXPECT_LT(s.canvas().brush().position().distance(s.touchPoint() + Vec2{-38, 68}), 1.0f);
    EXPECT_EQ(canvasCover(s.checkpoint(0)->position()), 0);
    EXPECT_EQ(s.checkpoint(0)->opacity(), HaldiApplication::kPainted);
    // A single rub may go over several checkpoints, so the count is compared with the states and
    // not with 1.
    EXPECT_EQ(s.count(), inState(HaldiApplication::kPainted));
    // A checkpoint far from the stroke is still bare and covered.
    EXPECT_EQ(s.checkpoint(18)->opacity(), HaldiApplication::kBare);
    EXPECT_EQ(canvasCover(s.checkpoint(18)->position()), 255);
    EXPECT_EQ(count("wax liquid rub.mp3"), 1);
}

TEST_P(HaldiTest, ThePasteIsOnAfterTheMoveThatPaintsTheLastCheckpointAndTheBowlMakesWayForTheRemover) {
    HaldiApplication& s = scene();
    m_play.touch(*s.leaf());
    // The last checkpoint may be painted on the way to another, so the loop also stops when the
    // painting ends before i has run through.
    for (int i = 0; i < kCheckpoints && s.isPainting(); ++i) {
        m_play.rubAt(kLeaf, i);
        const int painted = inState(HaldiApplication::kPainted);
        // The count equals the number painted up to the last but one, then jumps to kPasteOn
        // within the same move that paints the last.
        ASSERT_EQ(s.count(), painted < kCheckpoints ? painted : HaldiApplication::kPasteOn) << "move " << i;
    }
    ASSERT_EQ(s.count(), HaldiApplication::kPasteOn);
    EXPECT_EQ(s.activeTool(), HaldiApplication::kNoTool);
    // The rest of the snapshot is cleared at the end, so slivers the leaf missed between
    // checkpoints do not stay behind.
    EXPECT_EQ(canvasCover(s.character()->position()), 0);
    EXPECT_EQ(s.paste()->opacity(), 255);
    const auto sparkles = m_game.sparkles();
    ASSERT_EQ(sparkles.size(), 1u);
    EXPECT_TRUE(near(sparkles.front()->position(), GetParam().pasteOnBurstAt));
    EXPECT_FLOAT_EQ(s.leaf()->scale(), 1.0f);
    EXPECT_FLOAT_EQ(s.leafInHand()->scale(), 0.0f);
    // The brush has already been switched to another way of erasing, the one used for rubbing the
    // paste off.
    EXPECT_EQ(s.canvas().brush().blendFunc(), stage::BlendFunc::eraseByAlpha());

    // The finger goes on moving: nothing follows it any more.
    m_play.moveTo({600, 300});
    // The finger is still down, but the tool was dropped on completion, so the hidden leaf must
    // not come back.
    EXPECT_FLOAT_EQ(s.leafInHand()->scale(), 0.0f);
    headless().advance(1.0);
    for (const Sprite* gone : {s.leaf(), s.bowlBack()}) {
        EXPECT_TRUE(near(gone->position(), kLeafHome - Vec2{2000, 0}));
    }
    EXPECT_TRUE(near(s.remover()->position(), HaldiApplication::removerRest()));
    m_play.lift();
    // Unlike a lift in the middle of painting, this one must not set the progress back.
    EXPECT_EQ(s.count(), HaldiApplication::kPasteOn);
}

TEST_P(HaldiTest, LiftingTheLeafBeforeThePasteIsOnLosesThePainting) {
    HaldiApplication& s = scene();
    m_play.paintOver(0, 12);
    // Both checks are needed for the case to mean anything: some of the paste is on, but not all
    // of it.
    ASSERT_GT(s.count(), 0);
    ASSERT_LT(s.count(), kCheckpoints);
    m_play.lift();
    EXPECT_FALSE(s.isPainting());
    EXPECT_EQ(s.count(), 0);
    // Letting go resets the checkpoints as well as the count; if some stayed painted, the next
    // attempt would start with marks on a covered body.
    EXPECT_EQ(inState(HaldiApplication::kBare), kCheckpoints);
    EXPECT_FLOAT_EQ(s.leaf()->scale(), 1.0f);
    EXPECT_FLOAT_EQ(s.leafInHand()->scale(), 0.0f);
    // The next pick-up starts again from a bare character.
    m_play.touch(*s.leaf());
    // Checkpoint 0 was rubbed free before the lift, so full cover here shows that the pick-up took
    // a new snapshot.
    EXPECT_EQ(canvasCover(s.checkpoint(0)->position()), 255);
    EXPECT_TRUE(near(s.remover()->position(), kRemoverAway));
}

// The stamp stays where the last stroke left it; a move too small to paint must not mark what
// lies under that old place.
TEST_P(HaldiTest, AMoveOfAUnitOrLessPaintsAndMarksNothing) {
    HaldiApplication& s = scene();
    m_play.paintOver(0, 1);
    m_play.lift();
    ASSERT_EQ(s.count(), 0);
    // Confirms the trap is set: the brush still lies over checkpoint 0 from the earlier stroke,
    // although its mark was reset.
    ASSERT_TRUE(s.canvas().brushTouches(*s.checkpoint(0)));
    m_play.touch(*s.leaf());
    // A move of exactly one unit. If the scene tested checkpoints without asking whether anything
    // was painted, checkpoint 0 would be marked here.
    m_play.moveTo(s.touchPoint() + Vec2{1, 0});
    EXPECT_EQ(s.count(), 0);
    EXPECT_EQ(s.checkpoint(0)->opacity(), HaldiApplication::kBare);
}

TEST_P(HaldiTest, PaintingRubSoundsStartAtMostOnceInThreeQuartersOfASecond) {
    HaldiApplication& s = scene();
    m_play.touch(*s.leaf());
    m_play.rubAt(kLeaf, 0);
    m_play.rubAt(kLeaf, 18);
    // The rub is first shown to have painted, so the unchanged sound count below is due to the
    // throttle and not to a rub that missed.
    ASSERT_EQ(s.checkpoint(18)->opacity(), HaldiApplication::kPainted);
    EXPECT_EQ(count("wax liquid rub.mp3"), 1);
    headless().advance(0.6);
    m_play.rubAt(kLeaf, 10);
    ASSERT_EQ(s.checkpoint(10)->opacity(), HaldiApplication::kPainted);
    EXPECT_EQ(count("wax liquid rub.mp3"), 1);
    headless().advance(0.1);
    m_play.rubAt(kLeaf, 14);
    EXPECT_EQ(count("wax liquid rub.mp3"), 2);
}

TEST_P(HaldiTest, ASecondFingerNeitherTakesTheRemoverNorEndsThePainting) {
    HaldiApplication& s = scene();
    m_play.paintOver(0, 10);
    const int painted = s.count();
    // Finger 1 presses where the leaf stands, moves and lifts while finger 0 holds the leaf. None
    // of the three may reach the painting.
    headless().touchDown(HeadlessEngine::worldCentre(*s.leaf()), 1);
    headless().touchMove({700, 100}, 1);
    headless().touchUp({700, 100}, 1);
    EXPECT_TRUE(s.isPainting());
    EXPECT_EQ(s.count(), painted);
    // The first finger goes on from where it was, which would fail if the second one's lift had
    // reset the progress.
    for (int i = 10; i < kCheckpoints; ++i) m_play.rubAt(kLeaf, i);
    EXPECT_EQ(s.count(), HaldiApplication::kPasteOn);
}

// A careful child's finger, or any finger on a dense screen, is reported in moves of a unit or
// less: slid over the body that way, the leaf still puts the whole paste on and the remover
// takes it all off.
class HaldiSlowFingerTest : public ::testing::TestWithParam<std::tuple<TwinCase, float>> {
protected:
    // The same opening as in HaldiTest, repeated because the parameter here is a pair of scene and
    // step length.
    void SetUp() override {
        whichLevel = std::get<0>(GetParam()).level;
        m_game.open(std::get<0>(GetParam()).create());
        m_game.engine().advance(kRegistered);
    }

    PackGame m_game;
    HaldiDriver m_play{m_game.engine()};
};

TEST_P(HaldiSlowFingerTest, PaintsAndRemovesThePasteInMovesOfAUnitOrLess) {
    const float step = std::get<1>(GetParam());
    m_play.paintSlowly(step);
    HaldiApplication& s = m_play.application();
    ASSERT_EQ(s.count(), HaldiApplication::kPasteOn);
    m_play.lift();
    // The remover slides in only after the paste is on, so the driver has to wait before it can
    // take it.
    m_game.engine().advance(HaldiDriver::kRemoverArrives);
    m_play.removeSlowly(step);
    EXPECT_EQ(s.count(), HaldiApplication::kDone);
    // Thousands of tiny moves may lead to the end, but the celebration sound must still be played
    // once.
    EXPECT_EQ(m_game.engine().audioCount("playEffect", "ViewDone.mp3"), 1);
}

// Two scenes times three step lengths make six runs.
INSTANTIATE_TEST_SUITE_P(Moves, HaldiSlowFingerTest,
                         ::testing::Combine(::testing::ValuesIn(kTwins),
                                            ::testing::Values(0.3f, 1.0f, 1.05f)),
                         [](const auto& tested) {
                             // Gives names such as BrideOf30Hundredths, which hold letters and
                             // digits only.
                             return std::string(std::get<0>(tested.param).name) + "Of" +
                                    std::to_string(std::lround(std::get<1>(tested.param) * 100)) +
                                    "Hundredths";
                         });

// --- The leaf and the remover once the paste is on ------------------------------------------

TEST_P(HaldiTest, TheLeafSlidingAwayCannotBeTakenAgainSoThePasteStaysOn) {
    HaldiApplication& s = scene();
    m_play.paintOver(0, kCheckpoints);
    m_play.lift();
    // Long enough for the leaf to have begun sliding, short enough for it to be still within
    // reach.
    headless().advance(0.05);
    const int taps = count("TapItem.mp3");
    // Taking the leaf now would cover the body with a fresh snapshot, and the lift would then wipe
    // out the finished paste.
    m_play.touch(*s.leaf());
    m_play.moveTo({500, 120});
    m_play.lift();
    // A tool that is taken plays this sound, so an equal count means that the touch was refused.
    EXPECT_EQ(count("TapItem.mp3"), taps);
    EXPECT_EQ(s.count(), HaldiApplication::kPasteOn);
    EXPECT_EQ(inState(HaldiApplication::kPainted), kCheckpoints);
    EXPECT_EQ(s.paste()->opacity(), 255);
    headless().advance(1.1);
    // The refused touch must not block what follows: the remover can still finish the scene.
    m_play.removeAll();
    EXPECT_EQ(s.count(), HaldiApplication::kDone);
}

TEST_P(HaldiTest, TheRemoverTakenWhileItSlidesInStaysWithTheFinger) {
    HaldiApplication& s = scene();
    m_play.paintOver(0, kCheckpoints);
    m_play.lift();
    headless().advance(0.7);
    // The remover comes in from the right, so an x above its resting place shows that it is still
    // on its way.
    ASSERT_GT(s.remover()->positionX(), HaldiApplication::removerRest().x + 1.0f);
    m_play.touch(*s.remover());
    ASSERT_EQ(s.activeTool(), kRemover);
    m_play.moveTo({800, 300});
    // Measured from the completed paste, 0.7 s and 0.5 s are longer than the slide. A slide left
    // running would have pulled the remover to its resting place by now.
    headless().advance(0.5);
    EXPECT_TRUE(near(s.remover()->position(), s.touchPoint() + Vec2{0, 30}));
}

// While the bowl slides away its running move holds the throttle: no removal sound for 1 s.
TEST_P(HaldiTest, RemovalRubSoundsWaitForTheBowlToLeaveThenStartAtMostOnceInSixTenths) {
    HaldiApplication& s = scene();
    m_play.paintOver(0, kCheckpoints);
    m_play.lift();
    headless().advance(0.8);
    m_play.touch(*s.remover());
    m_play.rubAt(kRemover, 0);
    // The paste does come off here; what is held back is only the sound.
    ASSERT_EQ(s.checkpoint(0)->opacity(), HaldiApplication::kCleaned);
    EXPECT_EQ(count("applying_mask.mp3"), 0);
    headless().advance(0.25);
    m_play.rubAt(kRemover, 18);
    EXPECT_EQ(count("applying_mask.mp3"), 1);
    headless().advance(0.8);
    m_play.rubAt(kRemover, 10);
    ASSERT_EQ(s.checkpoint(10)->opacity(), HaldiApplication::kCleaned);
    EXPECT_EQ(count("applying_mask.mp3"), 1);
    headless().advance(0.05);
    m_play.rubAt(kRemover, 14);
    EXPECT_EQ(count("applying_mask.mp3"), 2);
}

TEST_P(HaldiTest, RemovingGoesOnOverSeveralTouchesAndCompletesOnce) {
    HaldiApplication& s = scene();
    pasteOn();
    m_play.rubOver(0, 15);
    // Taken from the states, since rubbing over 15 checkpoints may clean neighbours too.
    const int cleaned = inState(HaldiApplication::kCleaned);
    ASSERT_GT(cleaned, 0);
    // In this phase the count goes on from kPasteOn, one higher for each cleaned checkpoint.
    EXPECT_EQ(s.count(), HaldiApplication::kPasteOn + cleaned);
    // The paste sprite is hidden because the canvas now carries the paste's picture, and rubbing
    // the canvas shows the bare body beneath.
    EXPECT_EQ(s.paste()->opacity(), 0);
    m_play.lift();
    EXPECT_FALSE(s.isRemoving());
    EXPECT_TRUE(near(s.remover()->position(), HaldiApplication::removerRest()));
    // Lifting the remover keeps the progress, whereas lifting the leaf too early loses it.
    EXPECT_EQ(s.count(), HaldiApplication::kPasteOn + cleaned);

    // No new snapshot: what was rubbed off stays off.
    m_play.touch(*s.remover());
    EXPECT_TRUE(s.isRemoving());
    EXPECT_EQ(canvasCover(s.checkpoint(0)->position()), 0);
    const int stillPasted = firstIn(HaldiApplication::kPainted);
    // firstIn() gives -1 when none is left, which would be no valid index for the line below.
    ASSERT_GE(stillPasted, 0);
    EXPECT_EQ(canvasCover(s.checkpoint(stillPasted)->position()), 255);
    for (int i = 15; i < kCheckpoints; ++i) m_play.rubAt(kRemover, i);
    EXPECT_EQ(s.count(), HaldiApplication::kDone);
    EXPECT_FALSE(s.isRemoving());
    EXPECT_EQ(inState(HaldiApplication::kCleaned), kCheckpoints);
    EXPECT_EQ(count("ViewDone.mp3"), 1);
    // As with the paste, whatever the rubbing missed is cleared from the canvas at the end.
    EXPECT_EQ(canvasCover(s.character()->position()), 0);
    // The finger is still down after the completion. Its last move and lift must neither bring the
    // remover back nor celebrate again.
    m_play.moveTo({600, 200});
    m_play.lift();
    headless().advance(1.0);
    EXPECT_TRUE(near(s.remover()->position(), kRemoverAway));
    EXPECT_FLOAT_EQ(s.retryButton()->scale(), 1.0f);
    // The next button is checked by its running actions, as it is animated and has no fixed scale
    // to compare with.
    EXPECT_GT(s.nextButton()->numberOfRunningActions(), 0);
    EXPECT_EQ(count("ViewDone.mp3"), 1);
}

TEST_P(HaldiTest, AfterTheCompletionTheRemoverLeavesForGood) {
    HaldiApplication& s = scene();
    m_play.applyAll();
    ASSERT_EQ(s.count(), HaldiApplication::kDone);
    // The remover has just started to leave and can still be touched at its present place, but it
    // must no longer react.
    headless().advance(0.1);
    const int taps = count("TapItem.mp3");
    m_play.touch(*s.remover());
    m_play.moveTo({600, 300});
    m_play.lift();
    EXPECT_EQ(count("TapItem.mp3"), taps);
    EXPECT_FALSE(s.isRemoving());
    headless().advance(1.0);
    EXPECT_TRUE(near(s.remover()->position(), kRemoverAway));
}

INSTANTIATE_TEST_SUITE_P(Twins, HaldiTest, ::testing::ValuesIn(kTwins),
                         [](const auto& tested) { return std::string(tested.param.name); });

// --- Both orientations ----------------------------------------------------------------------

struct LayoutCase {
    TwinCase twin;
    int width;
    int height;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.twin.name << " " << c.width << "x" << c.height;
}

// No shared SetUp here: the game needs the window size from the parameter when it is constructed,
// so each test builds its own.
class HaldiLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Touching edges count as inside, so a box lies inside itself.
bool inside(const stage::Rect& inner, const stage::Rect& outer) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

// The paste and its checkpoints lie on the character, and the remover waits wholly on the
// screen, in the window's own shape; the whole of it plays by touch.
TEST_P(HaldiLayoutTest, ThePasteLiesOnTheCharacterAndTheRemoverWaitsOnTheScreen) {
    const LayoutCase& c = GetParam();
    PackGame game(c.width, c.height);
    whichLevel = c.twin.level;
    game.open(c.twin.create());
    game.engine().advance(kRegistered);
    HaldiDriver play(game.engine());
    HaldiApplication& s = play.application();
    const stage::Rect body = s.character()->boundingBox();
    EXPECT_TRUE(inside(s.paste()->boundingBox(), body));
    for (int i = 0; i < kCheckpoints; ++i) {
        // The checkpoints must lie within the paste, which lies within the body; otherwise there
        // would be spots to rub where no paste can be seen.
        EXPECT_TRUE(inside(s.checkpoint(i)->boundingBox(), s.paste()->boundingBox())) << i;
    }
    // The bride has two pieces to check, the groom none, so for him the loop does not run.
    for (int n = 0; n < c.twin.jewellery; ++n) EXPECT_TRUE(inside(s.jewellery(n)->boundingBox(), body)) << n;

    play.paintAll();
    const stage::Size design = game.engine().director().designSize();
    const stage::Rect box = s.remover()->boundingBox();
    // The layer may be shifted or scaled to suit the window, so both corners are converted one by
    // one and the size is taken from the results.
    const Vec2 low = s.convertToWorldSpace(box.origin);
    const Vec2 high = s.convertToWorldSpace({box.maxX(), box.maxY()});
    // The design size depends on the window, so the limit is asked of the director and not written
    // as 1024 x 768.
    EXPECT_TRUE(inside({low, {high.x - low.x, high.y - low.y}}, {0, 0, design.width, design.height}));
    // Playing on to the end shows that the tools can be reached by touch in this window too, not
    // just that they are placed well.
    play.removeAll();
    EXPECT_EQ(s.count(), HaldiApplication::kDone);
}

// Each scene is tried wide and upright at 1024 and 768, and once in a longer shape: the bride in a
// wide window, the groom in a tall one.
INSTANTIATE_TEST_SUITE_P(Windows, HaldiLayoutTest,
                         ::testing::Values(LayoutCase{kTwins[0], 1024, 768}, LayoutCase{kTwins[0], 768, 1024},
                                           LayoutCase{kTwins[0], 2436, 1125},
                                           LayoutCase{kTwins[1], 1024, 768}, LayoutCase{kTwins[1], 768, 1024},
                                           LayoutCase{kTwins[1], 1080, 1920}),
                         [](const auto& tested) {
                             // Gives names such as Bride1024x768.
                             return std::string(tested.param.twin.name) + std::to_string(tested.param.width) +
                                    "x" + std::to_string(tested.param.height);
                         });

}  // namespace
