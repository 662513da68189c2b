#include "activities/spa/SpaScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "activities/frame/Vocabulary.h"
#include "activities/spa/ManSpaView.h"
#include "activities/spa/SpaView.h"
#include "activities/styling/LookState.h"
#include "common/GameGlobals.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/PackGame.h"
#include "tests/support/ShippedPlaythrough.h"
#include "tests/support/SpaDriver.h"

namespace {

using stage::Sprite;
using stage::Vec2;

// Touch registration comes 2 s after the build.
constexpr double kRegistered = 2.1;
// Below the face, clear of the panel, the drops and the buttons.
constexpr Vec2 kEmptySpot{880, 60};

struct TwinCase {
    const char* name;
    // A function rather than a ready scene, so that the look and whichLevel can be set before the
    // scene is built.
    std::shared_ptr<stage::Scene> (*create)();
    int level;
};
const std::array kTwins{TwinCase{"SpaView", &SpaView::createScene, 9},
                        TwinCase{"ManSpaView", &ManSpaView::createScene, 10}};

// GoogleTest finds this by argument lookup and prints the name in its messages instead of the raw
// bytes of the struct.
void PrintTo(const TwinCase& c, std::ostream* out) {
    *out << c.name;
}

class SpaTest : public ::testing::TestWithParam<TwinCase> {
protected:
    void SetUp() override { open(); }

    // The order matters: look and level are globals, so both are set before create() runs. The
    // clock then moves to 2.1 s, past the 2 s at which touches are registered; without that the
    // first pick would find nothing listening.
    void open() {
        resetLook();
        whichLevel = GetParam().level;
        m_game.open(GetParam().create());
        m_game.engine().advance(kRegistered);
    }

    [[nodiscard]] SpaScene& scene() const { return m_play.scene(); }
    [[nodiscard]] stage::HeadlessEngine& headless() { return m_game.engine(); }
    // Where the drop rests, in the space fingerFor takes. at() throws for a number out of range,
    // and a negative one becomes a huge index and throws too.
    [[nodiscard]] Vec2 home(int drop) const {
        return scene().twin().dropHome.at(static_cast<std::size_t>(drop));
    }

    // True only while the effect with this id is still playing and was started as a loop, so a
    // stopped sound and a one-shot both give false.
    [[nodiscard]] bool isLooping(unsigned id) {
        const auto effects = headless().audio().playingEffects();
        return std::any_of(effects.begin(), effects.end(),
                           [id](const auto& e) { return e.id == id && e.loop; });
    }
    // A drop has one tag at a time, so a drop that turns from brushed to wet leaves the first
    // count as it enters the second.
    [[nodiscard]] int dropsTagged(int tag) const {
        int count = 0;
        for (int i = 0; i < SpaTwin::kDrops; ++i) count += scene().drop(i)->tag() == tag ? 1 : 0;
        return count;
    }

    // Must stay above m_play, whose initialiser takes the engine from it; members are built in the
    // order they are declared.
    PackGame m_game;
    SpaDriver m_play{m_game.engine()};
};

// --- Building and the panel -------------------------------------------------------------------

TEST_P(SpaTest, BuildingClearsTheMakeupAndTheDressButKeepsTikkaBanglesAndGroomOutfit) {
    // Values other than zero are needed first, since SetUp has just reset the look and a clearing
    // would not show.
    for (const LookCategory& category : makeupLook()) *category.choice = 3;
    WhichDressTouch = 4;
    WhichBangleTouch = 5;
    WhichManDressTouch[0] = 2;
    // Opened directly and not through open(), which would reset the look itself and wipe the
    // values set above. No time has to pass, as the clearing belongs to the build.
    m_game.open(GetParam().create());
    for (const LookCategory& category : makeupLook()) {
        // The addresses are compared, not the values: the category that writes to WhichTikkaTouch
        // must still hold 3, the others 0.
        EXPECT_EQ(*category.choice, category.choice == &WhichTikkaTouch ? 3 : 0) << category.pattern;
    }
    EXPECT_EQ(WhichDressTouch, 0);
    EXPECT_EQ(WhichBangleTouch, 5);
    EXPECT_EQ(WhichManDressTouch[0], 2);
}

TEST_P(SpaTest, OpensOnPageZeroWithOnlyTheBrushToBeTaken) {
    const SpaScene& s = scene();
    EXPECT_EQ(s.page(), 0);
    EXPECT_EQ(s.panelTool(SpaTool::kBrush1)->opacity(), 255);
    EXPECT_EQ(s.panelTool(SpaTool::kShower1)->opacity(), 100);
    EXPECT_EQ(s.panelTool(SpaTool::kTowel1)->opacity(), 100);
    for (const SpaTool& tool : s.twin().tools) {
        EXPECT_EQ(s.panelTool(tool.number)->scale() > 0.0f, tool.page == 0) << "tool " << tool.number;
    }
    EXPECT_EQ(dropsTagged(SpaScene::kDry), SpaTwin::kDrops);
    // Every tool the panel shows lies inside the window, and so do both arrows.
    for (const Sprite* node : {s.sidePanel().previousArrow(), s.sidePanel().nextArrow(),
                               s.panelTool(SpaTool::kBrush1), s.panelTool(SpaTool::kTowel1)}) {
        const Vec2 at = stage::HeadlessEngine::worldCentre(*node);
        EXPECT_GT(at.y, 20.0f);
        EXPECT_LT(at.y, 748.0f);
    }
}

TEST_P(SpaTest, TheArrowsWrapRoundAndEachPageChangeHoldsInputForASecond) {
    m_play.turn(-1);
    EXPECT_EQ(scene().page(), 3);
    EXPECT_GT(scene().panelTool(SpaTool::kSteamer)->scale(), 0.0f);
    EXPECT_FLOAT_EQ(scene().panelTool(SpaTool::kBrush1)->scale(), 0.0f);
    m_play.turn(1);
    EXPECT_EQ(scene().page(), 0);

    headless().tap(stage::HeadlessEngine::worldCentre(*scene().sidePanel().nextArrow()));
    EXPECT_EQ(scene().page(), 1);
    headless().advance(0.9);
    headless().tap(stage::HeadlessEngine::worldCentre(*scene().sidePanel().nextArrow()));
    EXPECT_EQ(scene().page(), 1) << "input comes back only after a second";
    headless().advance(0.2);
    headless().tap(stage::HeadlessEngine::worldCentre(*scene().sidePanel().nextArrow()));
    EXPECT_EQ(scene().page(), 2);
}

TEST_P(SpaTest, DimmedToolsAndToolsOfOtherPagesCannotBeTaken) {
    m_play.pick(SpaTool::kShower1);
    EXPECT_EQ(scene().activeTool(), SpaTool::kNone);
    m_play.lift();
    // The page-3 steamer stands where the page-0 brush does; only the brush answers.
    m_play.pick(SpaTool::kBrush1);
    EXPECT_EQ(scene().activeTool(), SpaTool::kBrush1);
}

TEST_P(SpaTest, LiftingSendsTheToolBackToThePanel) {
    m_play.pick(SpaTool::kBrush1);
    m_play.moveTo(kEmptySpot);
    const Sprite* panel = scene().panelTool(SpaTool::kBrush1);
    const Sprite* held = scene().inHand(SpaTool::kBrush1);
    EXPECT_EQ(panel->opacity(), 0);
    EXPECT_EQ(held->position(), kEmptySpot);
    m_play.lift();
    headless().advance(0.45);
    EXPECT_EQ(panel->opacity(), 0);
    headless().advance(0.1);
    EXPECT_EQ(panel->opacity(), 255);
    headless().advance(0.1);
    EXPECT_GT(held->position().x, 10000.0f) << "off the screen once home";
}

// --- Brushes, showers and towels ----------------------------------------------------------------

// A move of a unit or less paints and marks nothing by itself, but a slow finger's small moves
// add up to a stroke that marks what it passes.
TEST_P(SpaTest, ABrushPaintsWhereItRubsAndAMoveOfOneUnitMarksNothing) {
    m_play.pick(SpaTool::kBrush1);
    EXPECT_EQ(scene().faceMask(0)->opacity(), 255);
    const Vec2 taken = scene().touchPoint();
    const Vec2 finger = m_play.fingerFor(SpaTool::kBrush1, home(0));
    const float way = finger.distance(taken);
    const Vec2 step = (finger - taken) * (1.0f / way);
    m_play.moveTo(taken + step * 0.9f);
    EXPECT_EQ(scene().canvas().brush().position(), kOffScreen) << "not one stamp yet";
    EXPECT_EQ(dropsTagged(SpaScene::kBrushed), 0);
    for (float done = 1.5f; done < way + 0.5f; done += 0.5f)
        m_play.moveTo(taken + step * std::min(done, way));
    EXPECT_EQ(scene().drop(0)->tag(), SpaScene::kBrushed);
    EXPECT_GE(headless().audioCount("playEffect", "Rub Sound3.mp3"), 1);
}

TEST_P(SpaTest, ABrushPutDownHalfWayGoesOnWithItsPainting) {
    m_play.pick(SpaTool::kBrush1);
    for (int i = 0; i < 10; ++i) m_play.moveTo(m_play.fingerFor(SpaTool::kBrush1, home(i)));
    m_play.lift();
    const stage::Image& canvas = scene().canvas().canvas().image();
    const std::vector<std::uint8_t> painted(
        canvas.data(), canvas.data() + static_cast<std::size_t>(canvas.width() * canvas.height() * 4));
    const int brushed = dropsTagged(SpaScene::kBrushed);
    EXPECT_GE(brushed, 9);
    headless().advance(0.6);
    m_play.pick(SpaTool::kBrush1);
    EXPECT_TRUE(std::equal(painted.begin(), painted.end(), canvas.data())) << "no new snapshot";
    EXPECT_EQ(dropsTagged(SpaScene::kBrushed), brushed);
}

TEST_P(SpaTest, PageZeroBrushShowerAndTowelEachHandOnToTheNextTool) {
    m_play.coverFace(SpaTool::kBrush1);
    EXPECT_EQ(dropsTagged(SpaScene::kBrushed), SpaTwin::kDrops);
    EXPECT_EQ(m_game.sparkles().size(), 1u);
    m_play.settle();
    EXPECT_EQ(scene().panelTool(SpaTool::kBrush1)->opacity(), 100);
    EXPECT_EQ(scene().panelTool(SpaTool::kShower1)->opacity(), 255);
    EXPECT_EQ(scene().faceMask(0)->opacity(), 255);

    m_play.pick(SpaTool::kShower1);
    for (int i = 0; i < SpaTwin::kDrops && dropsTagged(SpaScene::kWet) < SpaTwin::kDrops; ++i)
        m_play.moveTo(m_play.fingerFor(SpaTool::kShower1, home(i)));
    // Six less per newly wet drop; the step ends only on the next move.
    ASSERT_EQ(dropsTagged(SpaScene::kWet), SpaTwin::kDrops);
    EXPECT_EQ(scene().faceMask(0)->opacity(), 255 - 36 * 6);
    EXPECT_EQ(scene().activeTool(), SpaTool::kShower1);
    m_play.moveTo(kEmptySpot);
    EXPECT_EQ(scene().activeTool(), SpaTool::kNone);
    EXPECT_EQ(scene().faceMask(0)->opacity(), 0);
    m_play.lift();
    m_play.settle();
    EXPECT_EQ(scene().panelTool(SpaTool::kTowel1)->opacity(), 255);

    const std::uint8_t dust = scene().dust()->opacity();
    m_play.pick(SpaTool::kTowel1);
    m_play.moveTo(m_play.fingerFor(SpaTool::kTowel1, home(0)));
    EXPECT_EQ(scene().drop(0)->opacity(), 0);
    EXPECT_LT(scene().dust()->opacity(), dust);
    m_play.lift();
    headless().advance(0.6);
    m_play.towelFace(SpaTool::kTowel1);
    EXPECT_EQ(scene().dust()->opacity(), 0);
    for (int flag : {0, 1, 2}) EXPECT_TRUE(scene().isToolUsed(flag));
    m_play.settle();
    EXPECT_EQ(scene().panelTool(SpaTool::kTowel1)->opacity(), 100);
    EXPECT_EQ(scene().panelTool(SpaTool::kBrush1)->opacity(), 255) << "the page can be done again";
}

TEST_P(SpaTest, LeavingAPageAbandonsItsWork) {
    m_play.coverFace(SpaTool::kBrush1);
    m_play.settle();
    m_play.turn(1);
    m_play.turn(-1);
    EXPECT_EQ(dropsTagged(SpaScene::kDry), SpaTwin::kDrops);
    EXPECT_EQ(scene().faceMask(0)->opacity(), 0);
    EXPECT_EQ(scene().panelTool(SpaTool::kBrush1)->opacity(), 255);
    EXPECT_EQ(scene().panelTool(SpaTool::kShower1)->opacity(), 100);
}

// Whichever step a page is left in, part-way through, it is set out again from its first tool
// when it comes round, and doing it then finishes every task of the page.
TEST_P(SpaTest, APageLeftPartWayThroughAnyStepCanBeDoneWhenItComesRound) {
    for (int page = 0; page < SpaScene::kPages; ++page) {
        m_play.turnTo(page);
        const std::size_t steps = m_play.pageSteps().size();
        for (std::size_t step = 0; step < steps; ++step) {
            SCOPED_TRACE(testing::Message() << "page " << page << ", left in step " << step);
            open();
            m_play.turnTo(page);
            m_play.doSteps(step);
            m_play.beginStep(m_play.pageSteps()[step]);
            m_play.turn(1);
            m_play.turn(-1);
            m_play.doPage();
            for (const SpaTool& tool : scene().twin().tools) {
                for (int flag = 0; flag < 32; ++flag) {
                    if (tool.page != page || (tool.finishes & spaFlags({flag})) == 0) continue;
                    EXPECT_TRUE(scene().isToolUsed(flag)) << "flag " << flag;
                }
            }
        }
    }
}

// --- Eyes, steamer and powder -------------------------------------------------------------------

TEST_P(SpaTest, ASliceStaysOnlyOnAFreeEye) {
    m_play.turnTo(2);
    m_play.pick(SpaTool::kSlice1);
    m_play.moveTo(kEmptySpot);
    m_play.lift();
    headless().advance(0.6);
    EXPECT_EQ(scene().panelTool(SpaTool::kSlice1)->opacity(), 255) << "carried back";

    m_play.pick(SpaTool::kSlice1);
    m_play.moveTo(scene().eyePatch(0)->position());
    EXPECT_EQ(scene().activeTool(), SpaTool::kNone);
    EXPECT_EQ(scene().eyePatch(0)->tag(), SpaScene::kPatchCovered);
    EXPECT_EQ(scene().part(SpaScene::kClosedEyes)->opacity(), 255);
    EXPECT_EQ(headless().audioCount("playEffect", "Color fill tap.mp3"), 1);
    m_play.lift();
    m_play.pick(SpaTool::kSlice2);
    m_play.moveTo(scene().eyePatch(0)->position());
    EXPECT_EQ(scene().activeTool(), SpaTool::kSlice2) << "that eye has one already";
    m_play.moveTo(scene().eyePatch(1)->position());
    EXPECT_EQ(scene().eyePatch(1)->tag(), SpaScene::kPatchCovered);
    m_play.lift();
    headless().advance(1.1);
    EXPECT_EQ(scene().panelTool(SpaTool::kShower3)->opacity(), 255);
}

// The towel's call-back frees both eyes, so the slices offered again can be placed again.
TEST_P(SpaTest, PageTwoCanBeDoneTwice) {
    m_play.turnTo(2);
    m_play.doPage();
    for (int flag : {12, 13, 14, 15}) EXPECT_TRUE(scene().isToolUsed(flag));
    EXPECT_EQ(scene().panelTool(SpaTool::kSlice1)->opacity(), 255);
    m_play.placeOnEyes(SpaTool::kSlice1, SpaTool::kSlice2);
    EXPECT_EQ(scene().eyePatch(0)->tag(), SpaScene::kPatchCovered);
    EXPECT_EQ(scene().eyePatch(1)->tag(), SpaScene::kPatchCovered);
    m_play.settle();
    EXPECT_EQ(scene().panelTool(SpaTool::kShower3)->opacity(), 255);
}

TEST_P(SpaTest, ChangingThePageTakesTheSlicesOffButLeavesAPad) {
    m_play.turnTo(2);
    m_play.placeOnEyes(SpaTool::kSlice1, SpaTool::kSlice2);
    m_play.settle();
    m_play.turn(1);
    EXPECT_GT(scene().inHand(SpaTool::kSlice1)->position().x, 10000.0f);
    EXPECT_EQ(scene().eyePatch(0)->tag(), SpaScene::kPatchFree);
    EXPECT_EQ(scene().part(SpaScene::kOpenEyes)->opacity(), 255) << "blinking again";

    m_play.pick(SpaTool::kPad1);
    m_play.moveTo(scene().eyePatch(0)->position());
    m_play.lift();
    const Vec2 padAt = scene().inHand(SpaTool::kPad1)->position();
    m_play.turn(1);
    EXPECT_EQ(scene().inHand(SpaTool::kPad1)->position(), padAt);
}

TEST_P(SpaTest, BothPadsTakeTheDarkCirclesAwayForGood) {
    m_play.turnTo(3);
    m_play.placeOnEyes(SpaTool::kPad1, SpaTool::kPad2);
    headless().advance(1.1);
    EXPECT_TRUE(scene().isToolUsed(18));
    EXPECT_TRUE(scene().isToolUsed(19));
    for (int eye : {0, 1}) {
        EXPECT_EQ(scene().eyePatch(eye)->opacity(), 0);
        EXPECT_EQ(scene().eyePatch(eye)->tag(), SpaScene::kPatchFree);
    }
    EXPECT_EQ(scene().panelTool(SpaTool::kPad1)->opacity(), 255);
    m_play.turn(1);
    EXPECT_EQ(scene().eyePatch(0)->opacity(), 0);
}

TEST_P(SpaTest, TheSteamerWorksAfterFiveStillSecondsOverTheFaceAndStartsAgainOffIt) {
    m_play.turnTo(3);
    m_play.pick(SpaTool::kSteamer);
    m_play.moveTo(m_play.fingerFor(SpaTool::kSteamer, home(0)));
    headless().advance(4.0);
    m_play.moveTo(kEmptySpot);
    m_play.moveTo(m_play.fingerFor(SpaTool::kSteamer, home(0)));
    headless().advance(4.0);
    EXPECT_FALSE(scene().isToolUsed(SpaTool::kSteamer));
    headless().advance(1.1);
    EXPECT_TRUE(scene().isToolUsed(SpaTool::kSteamer));
    EXPECT_EQ(scene().activeTool(), SpaTool::kNone) << "returned while the finger is down";
    m_play.lift();
    headless().advance(0.6);
    EXPECT_EQ(scene().panelTool(SpaTool::kSteamer)->opacity(), 255) << "and it stays available";
}

// --- Completion and the mended faults -----------------------------------------------------------

// Pages 2, 3 and 0 leave the page-1 towel undone; its page then completes the scene, and a
// page done again later celebrates nothing more.
TEST_P(SpaTest, TheSixTasksCompleteTheSceneOnceInAnyPageOrder) {
    for (const int page : {2, 3, 0}) {
        m_play.turnTo(page);
        m_play.doPage();
    }
    EXPECT_TRUE(m_game.celebrations().empty());
    EXPECT_FALSE(scene().isToolUsed(3));
    m_play.turnTo(1);
    m_play.doPage();
    EXPECT_EQ(m_game.celebrations().size(), 1u);
    for (int flag = 0; flag < 25; ++flag) {
        const bool named = flag <= 6 || (flag >= 12 && flag <= 15) || (flag >= 17 && flag <= 19);
        EXPECT_EQ(scene().isToolUsed(flag), named) << "flag " << flag;
    }
    m_play.turnTo(0);
    m_play.doPage();
    EXPECT_EQ(headless().audioCount("playEffect", "ViewDone.mp3"), 1);
}

// A finished step returns the tool (which would hold input for 0.5 s) and holds it for 1 s:
// the longer hold wins.
TEST_P(SpaTest, AFinishingStepHoldsInputForItsWholeSecond) {
    m_play.pick(SpaTool::kBrush1);
    for (int i = 0; i < SpaTwin::kDrops && scene().activeTool() != SpaTool::kNone; ++i)
        m_play.moveTo(m_play.fingerFor(SpaTool::kBrush1, home(i)));
    ASSERT_EQ(scene().activeTool(), SpaTool::kNone);
    headless().advance(0.75);
    EXPECT_FALSE(stage::engine().events().isEnabled());
    headless().advance(0.3);
    EXPECT_TRUE(stage::engine().events().isEnabled());
}

TEST_P(SpaTest, AShowerSoundStopsWhenTheFingerLiftsIsCancelledOrTheSceneIsLeft) {
    m_play.coverFace(SpaTool::kBrush1);
    m_play.settle();
    const auto takeShower = [this] {
        m_play.pick(SpaTool::kShower1);
        m_play.moveTo(kEmptySpot);
        EXPECT_TRUE(scene().isToolSoundOn());
        return scene().toolSoundId();
    };
    unsigned id = takeShower();
    m_play.lift();
    EXPECT_FALSE(isLooping(id));
    headless().advance(0.6);

    id = takeShower();
    headless().touchCancel({880, 60});
    EXPECT_FALSE(isLooping(id));
    headless().advance(0.6);

    // A second finger neither turns the page nor drops the shower; it can still press Menu.
    id = takeShower();
    headless().tap(stage::HeadlessEngine::worldCentre(*scene().sidePanel().nextArrow()), 1);
    EXPECT_EQ(scene().page(), 0);
    EXPECT_TRUE(isLooping(id));
    headless().tap(stage::HeadlessEngine::worldCentre(*scene().menuButton()), 1);
    EXPECT_TRUE(m_game.advanceUntil("LoadingScreen", 1.5));
    headless().advance(1.1);
    EXPECT_FALSE(isLooping(id));
}

// Names each case after its scene instead of by index. GoogleTest wants these names unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Twins, SpaTest, ::testing::ValuesIn(kTwins),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace

namespace {

// Every window shape the game plays in: tablets both ways, and phones both ways.
struct WindowCase {
    int width;
    int height;
};
// Width to height runs from 0.56 for 1080x1920 to 2.17 for 2436x1125.
constexpr std::array kWindows{WindowCase{1024, 768}, WindowCase{768, 1024}, WindowCase{1920, 1080},
                              WindowCase{1080, 1920}, WindowCase{2436, 1125}};

// Works in design units, not pixels, and counts the edges as inside. A box of no size tests a
// single point, which is how the finger positions are checked.
bool insideWindow(stage::HeadlessEngine& headless, stage::Rect box) {
    const stage::Size window = headless.director().designSize();
    return box.minX() >= 0 && box.minY() >= 0 && box.maxX() <= window.width && box.maxY() <= window.height;
}

// A bounding box is in the parent's space, so two opposite corners are converted through the
// parent. The node must have one, and this holds only while no ancestor is rotated or mirrored.
stage::Rect worldBox(const stage::Node& node) {
    const stage::Rect box = node.boundingBox();
    const stage::Node* parent = node.parent();
    const Vec2 low = parent->convertToWorldSpace(box.origin);
    const Vec2 high = parent->convertToWorldSpace({box.maxX(), box.maxY()});
    return {low, {high.x - low.x, high.y - low.y}};
}

// Each page's tools and both arrows are fully on the screen, and every tool reaches every drop
// and eye with the finger inside the window; then the scene plays to its end there.
TEST(SpaWindows, EveryToolIsOnScreenAndReachesEveryDropInEveryWindowShape) {
    for (const TwinCase& twin : kTwins) {
        for (const WindowCase& w : kWindows) {
            SCOPED_TRACE(testing::Message() << twin.name << " " << w.width << "x" << w.height);
            PackGame game(w.width, w.height);
            resetLook();
            whichLevel = twin.level;
            game.open(twin.create());
            game.engine().advance(kRegistered);
            SpaDriver play(game.engine());
            const SpaScene& s = play.scene();
            for (int page = 0; page < SpaScene::kPages; ++page) {
                play.turnTo(page);
                EXPECT_TRUE(insideWindow(game.engine(), worldBox(*s.sidePanel().previousArrow())));
                EXPECT_TRUE(insideWindow(game.engine(), worldBox(*s.sidePanel().nextArrow())));
                for (const SpaTool& tool : s.twin().tools) {
                    if (tool.page != page) continue;
                    const Sprite& panel = *s.panelTool(tool.number);
                    EXPECT_TRUE(insideWindow(game.engine(), worldBox(panel))) << "tool " << tool.number;
                    for (const Vec2& home : s.twin().dropHome) {
                        const Vec2 finger = s.convertToWorldSpace(play.fingerFor(tool.number, home));
                        EXPECT_TRUE(insideWindow(game.engine(), {finger, {0, 0}})) << "tool " << tool.number;
                    }
                }
            }
            play.turnTo(0);
            play.completeAll();
            EXPECT_EQ(game.celebrations().size(), 1u);
        }
    }
}

// A page left before its last task is done, as the level's own playthrough shows it when the
// player slips at page 2's towel: the gesture cut short after a few strokes and the arrow tapped
// as soon as input is back, or the gesture started a little later, when the dripping drops have
// shrunk out of the towel's way. The playthrough goes on to page 3 and never comes back, so the
// level is not done; a child who comes back finds the page set out again from its first tool,
// and doing it then completes the level.
struct SlipCase {
    const char* script;
    int width;
    int height;
    // The strokes of the towel gesture that are kept (none: the gesture is not cut).
    std::optional<int> keptMoves;
    // The gesture, and everything after it, starts this much later.
    double laterBy = 0.0;
};

void PrintTo(const SlipCase& c, std::ostream* out) {
    *out << c.script << (c.keptMoves ? " cut" : " later");
}

// The towel gesture misses when it starts from 0.05 to 0.65 s, or 2.05 to 2.65 s, later in the
// bride's playthrough, and from 0.3 to 0.9 s, or 2.3 to 2.9 s, later in the groom's.
std::vector<SlipCase> slipCases() {
    struct Script {
        const char* name;
        int width;
        int height;
        std::vector<double> slips;
    };
    const std::array<Script, 4> scripts{{{"09-bride-spa.txt", 1024, 768, {0.25, 0.5, 2.25, 2.5}},
                                         {"09-bride-spa-portrait.txt", 768, 1024, {0.25, 0.5, 2.25, 2.5}},
                                         {"10-groom-spa.txt", 1024, 768, {0.5, 2.5}},
                                         {"10-groom-spa-portrait.txt", 768, 1024, {0.5, 2.5}}}};
    std::vector<SlipCase> cases;
    for (const Script& script : scripts) {
        // Twelve strokes kept, as the soak found it.
        cases.push_back({script.name, script.width, script.height, 12});
        for (const double later : script.slips)
            cases.push_back({script.name, script.width, script.height, {}, later});
    }
    return cases;
}

using Touches = std::vector<PlaythroughTouch>;
using Kind = PlaythroughTouch::Kind;

// The gesture that starts at `down` keeps `kept` moves and lifts where the next move would have
// been; the arrow that the script taps next is tapped half a second after the lift, as soon as
// the returning towel lets input back.
void cutShort(Touches& touches, std::size_t down, int kept) {
    std::size_t up = down + 1;
    while (up < touches.size() && touches[up].kind != Kind::Up) ++up;
    const std::size_t lift = down + 1 + static_cast<std::size_t>(kept);
    ASSERT_LT(lift, up) << "the gesture has too few moves to cut";
    const double liftAt = touches[lift].time;
    const Vec2 liftedAt = touches[lift - 1].point;
    touches.erase(touches.begin() + static_cast<std::ptrdiff_t>(lift),
                  touches.begin() + static_cast<std::ptrdiff_t>(up + 1));
    touches.insert(touches.begin() + static_cast<std::ptrdiff_t>(lift), {liftAt, Kind::Up, liftedAt});
    auto tap = std::find_if(touches.begin() + static_cast<std::ptrdiff_t>(lift + 1), touches.end(),
                            [](const PlaythroughTouch& t) { return t.kind == Kind::Down; });
    ASSERT_NE(tap, touches.end());
    const Vec2 arrow = tap->point;
    touches.insert(touches.begin() + static_cast<std::ptrdiff_t>(lift + 1),
                   {{liftAt + 0.5, Kind::Down, arrow}, {liftAt + 0.5, Kind::Up, arrow}});
}

class SpaSlip : public ::testing::TestWithParam<SlipCase> {};

TEST_P(SpaSlip, APageLeftUnfinishedIsSetOutAgainFromItsFirstToolAndTheLevelCanBeDone) {
    const SlipCase& slip = GetParam();
    resetLook();
    PackGame game(slip.width, slip.height);
    Touches touches = readShippedPlaythrough(std::string(VL_SOURCE_DIR "/playthroughs/") + slip.script);
    ASSERT_FALSE(touches.empty());
    int towels = 0;
    for (std::size_t i = 0; i < touches.size(); ++i) {
        const SpaScene* spa = game.layer<SpaScene>();
        if (spa != nullptr && touches[i].kind == Kind::Down) {
            for (const SpaTool& tool : spa->twin().tools) {
                const Sprite& panel = *spa->panelTool(tool.number);
                if (tool.kind != SpaToolKind::Towel || panel.scale() == 0.0f) continue;
                if (!worldBox(panel).containsPoint(touches[i].point) || ++towels != 3) continue;
                if (slip.keptMoves) cutShort(touches, i, *slip.keptMoves);
                for (std::size_t later = i; later < touches.size(); ++later)
                    touches[later].time += slip.laterBy;
            }
        }
        playTouch(game.engine(), touches[i]);
    }
    ASSERT_EQ(towels, 3);
    game.engine().advance(2.0);
    ASSERT_NE(game.layer<SpaScene>(), nullptr) << "the level must still be on";
    EXPECT_TRUE(game.celebrations().empty()) << "the slip leaves page 2 unfinished";

    SpaDriver play(game.engine());
    play.turnTo(2);
    const SpaScene& spa = play.scene();
    EXPECT_EQ(spa.panelTool(SpaTool::kSlice1)->opacity(), 255);
    EXPECT_EQ(spa.panelTool(SpaTool::kSlice2)->opacity(), 255);
    EXPECT_EQ(spa.panelTool(SpaTool::kShower3)->opacity(), 100);
    EXPECT_EQ(spa.panelTool(SpaTool::kTowel3)->opacity(), 100);
    for (int i = 0; i < SpaTwin::kDrops; ++i) EXPECT_EQ(spa.drop(i)->tag(), SpaScene::kDry) << "drop " << i;
    play.doPage();
    EXPECT_EQ(game.celebrations().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Playthroughs, SpaSlip, ::testing::ValuesIn(slipCases()), [](const auto& tested) {
    std::string name = tested.param.script;
    name = name.substr(0, name.find('.'));
    std::replace(name.begin(), name.end(), '-', '_');
    if (tested.param.keptMoves) return name + "_cut_short";
    return name + "_later_by_" + std::to_string(std::lround(tested.param.laterBy * 100)) + "cs";
});

}  // namespace
