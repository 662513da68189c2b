/*
 * Plays the paste-making scene by simulated touch on a headless engine and checks what the player
 * would see and hear. A jar, two liquids and a spoon are offered in turn: full opacity marks the
 * offered tool, 150 a dimmed one, and a delivered tool keeps a tag that stops it being taken
 * again. The fixture opens the scene and waits until touches register; reach() then plays forward
 * to the tool under test. Most checks sit 0.05 s either side of a scheduled moment, so changing a
 * duration in the scene means changing the numbers here.
 */
#include "activities/haldi/HaldiMaking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>

#include "common/GameGlobals.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/support/HaldiDriver.h"
#include "tests/support/PackGame.h"

namespace {

using stage::HeadlessEngine;
using stage::Sprite;
using stage::Vec2;

constexpr int kJar = HaldiMaking::kJar;
constexpr int kFirstLiquid = HaldiMaking::kFirstLiquid;
constexpr int kSecondLiquid = HaldiMaking::kSecondLiquid;
constexpr int kSpoon = HaldiMaking::kSpoon;
constexpr int kNoTool = HaldiMaking::kNoTool;

// Touch registration comes 2 s after the build.
constexpr double kRegistered = 2.05;
// On the table, clear of every tool and of the bowl's targets.
constexpr Vec2 kOnTheTable{500, 300};

// Positions come out of float arithmetic and running actions, so they are compared within a
// hundredth of a unit rather than exactly.
bool near(Vec2 a, Vec2 b) {
    return a.distance(b) < 0.01f;
}

class HaldiMakingTest : public ::testing::Test {
protected:
    // The window size is a parameter so that the portrait fixture can reuse everything here with
    // 768 by 1024.
    explicit HaldiMakingTest(int width = 1024, int height = 768) : m_game(width, height) {}

    void SetUp() override {
        // Set before the scene is created, so that the scene is built with level 7 already in
        // place.
        whichLevel = 7;
        m_game.open(HaldiMaking::createScene());
        headless().advance(kRegistered);
    }

    [[nodiscard]] HaldiMaking& scene() const { return m_play.paste(); }
    [[nodiscard]] HeadlessEngine& headless() { return m_game.engine(); }
    // Counts from the start of the test, so a test that has already delivered tools must compare
    // with an earlier reading instead of zero.
    [[nodiscard]] int taps() { return headless().audioCount("playEffect", "TapItem.mp3"); }

    // Delivers the tools before `tool`, each once it is offered.
    void reach(int tool) {
        // Returns as soon as the wanted tool is on offer. For kSecondLiquid, for example, it
        // delivers the jar and the first liquid, waits after each, and stops before touching the
        // second. The wait after a delivery is needed because the next tool is dimmed, and cannot
        // be taken, until the call-back has run.
        if (tool == kJar) return;
        m_play.deliver(kJar);
        headless().advance(HaldiDriver::kAfterJar);
        if (tool == kFirstLiquid) return;
        m_play.deliver(kFirstLiquid);
        headless().advance(HaldiDriver::kAfterLiquid);
        if (tool == kSecondLiquid) return;
        m_play.deliver(kSecondLiquid);
        headless().advance(HaldiDriver::kAfterLiquid);
    }

    // The spoon is held apart from the numbered tools, so it needs its own branch; this lets the
    // tests treat all of them alike.
    [[nodiscard]] Sprite& sprite(int tool) const {
        return tool == kSpoon ? *scene().spoon() : *scene().tool(tool);
    }

    // Looks at what is sounding now, where audioCount tells only how often a sound was started.
    // Matching the end of the path leaves the folder in front of the file name open.
    [[nodiscard]] bool pourSoundPlays() {
        const auto effects = headless().audio().playingEffects();
        return std::any_of(effects.begin(), effects.end(), [](const stage::RecordingAudioBackend::Effect& e) {
            return e.loop && e.path.ends_with("GS_Water.mp3");
        });
    }

    // Must stay declared before m_play, which is initialised from this game's engine; members are
    // built in order of declaration.
    PackGame m_game;
    HaldiDriver m_play{m_game.engine()};
};

// --- The offer order --------------------------------------------------------------------------

TEST_F(HaldiMakingTest, OnlyTheJarIsOfferedAtFirstAndDimmedToolsAndTheTableDoNothing) {
    HaldiMaking& s = scene();
    EXPECT_EQ(s.tool(kJar)->opacity(), 255);
    EXPECT_EQ(s.jarBack(kJar)->opacity(), 255);
    EXPECT_EQ(s.jarContent(kJar)->opacity(), 255);
    for (int tool : {HaldiMaking::kSecondJar, kFirstLiquid, kSecondLiquid})
        EXPECT_EQ(s.tool(tool)->opacity(), 150);
    EXPECT_EQ(s.jarBack(HaldiMaking::kSecondJar)->opacity(), 150);
    EXPECT_EQ(s.spoon()->opacity(), 150);
    EXPECT_EQ(s.bowlTurmeric()->opacity(), 0);
    EXPECT_EQ(s.mixture()->opacity(), 0);
    EXPECT_FALSE(s.pour()->isActive());

    // Each dimmed tool is dragged all the way to where it would be delivered, so a tool wrongly
    // taken would show up as active, or away from its home after the lift.
    for (int tool : {kFirstLiquid, kSecondLiquid, kSpoon}) {
        m_play.touch(sprite(tool));
        m_play.moveTo(HaldiDriver::fingerOverBowl(tool));
        EXPECT_EQ(s.activeTool(), kNoTool) << tool;
        m_play.lift();
        EXPECT_TRUE(near(sprite(tool).position(), tool == kSpoon ? Vec2{97.35f, 294} : s.toolHome(tool)));
    }
    // The count of zero covers the three drags above as well as this tap on the bare table.
    headless().tap(kOnTheTable);
    EXPECT_EQ(taps(), 0);
}

TEST_F(HaldiMakingTest, ATakenToolFollowsAboveTheFingerAndJumpsHomeWhenLiftedShortOfTheBowl) {
    HaldiMaking& s = scene();
    m_play.touch(*s.tool(kJar));
    EXPECT_EQ(s.activeTool(), kJar);
    EXPECT_EQ(taps(), 1);
    // Taken, it stays where it lies until the finger moves.
    headless().step();
    EXPECT_TRUE(near(s.tool(kJar)->position(), s.toolHome(kJar)));
    EXPECT_EQ(s.tool(kJar)->localZOrder(), 6);
    // The tool rides 100 above the finger, so a finger at (500, 300) puts it at (500, 400). Only
    // this first move raises it from z 6 to 10, and the lift puts it back.
    m_play.moveTo(kOnTheTable);
    EXPECT_TRUE(near(s.tool(kJar)->position(), kOnTheTable + Vec2{0, 100}));
    EXPECT_EQ(s.tool(kJar)->localZOrder(), 10);
    m_play.lift();
    EXPECT_EQ(s.activeTool(), kNoTool);
    EXPECT_TRUE(near(s.tool(kJar)->position(), s.toolHome(kJar)));
    EXPECT_EQ(s.tool(kJar)->localZOrder(), 6);
    EXPECT_NE(s.tool(kJar)->tag(), HaldiMaking::kDelivered);
    // A drag that fell short leaves no delivered tag, so the same tool can be taken again and
    // brought to the bowl.
    m_play.deliver(kJar);
    EXPECT_EQ(s.tool(kJar)->tag(), HaldiMaking::kDelivered);
}

// One link of the offer chain: the tool delivered, and the tool that its delivery brings on offer.
struct DeliveryCase {
    const char* name;
    int tool;
    // From the delivery to the call-back that offers the next tool.
    double untilNext;
    int next;
};

void PrintTo(const DeliveryCase& c, std::ostream* out) {
    *out << c.name;
}

class HaldiDeliveryTest : public HaldiMakingTest, public ::testing::WithParamInterface<DeliveryCase> {};

// Brackets the moment of the offer. For the jar, the first liquid is still at 150 after 1.45 s and
// at 255 after 1.55 s; 1.5 s later the jar is home, upright and dimmed.
TEST_P(HaldiDeliveryTest, EachDeliveryOffersTheNextToolWithASparkleAndTheToolGoesHomeDimmed) {
    const DeliveryCase& c = GetParam();
    reach(c.tool);
    HaldiMaking& s = scene();
    // Earlier deliveries made by reach() leave sparkles too, so only the increase counts.
    const std::size_t sparkles = m_game.sparkles().size();
    m_play.deliver(c.tool);
    EXPECT_EQ(s.activeTool(), kNoTool);
    EXPECT_EQ(sprite(c.tool).tag(), HaldiMaking::kDelivered);
    EXPECT_EQ(sprite(c.tool).localZOrder(), 10);
    headless().advance(c.untilNext - 0.05);
    EXPECT_EQ(sprite(c.next).opacity(), 150);
    headless().advance(0.1);
    EXPECT_EQ(sprite(c.next).opacity(), 255);
    EXPECT_EQ(m_game.sparkles().size(), sparkles + 1);
    headless().advance(1.5);
    EXPECT_TRUE(near(sprite(c.tool).position(), s.toolHome(c.tool)));
    EXPECT_FLOAT_EQ(sprite(c.tool).rotation(), 0.0f);
    EXPECT_EQ(sprite(c.tool).opacity(), 150);
}

INSTANTIATE_TEST_SUITE_P(Tools, HaldiDeliveryTest,
                         ::testing::Values(DeliveryCase{"Jar", kJar, 1.5, kFirstLiquid},
                                           DeliveryCase{"FirstLiquid", kFirstLiquid, 1.3, kSecondLiquid},
                                           DeliveryCase{"SecondLiquid", kSecondLiquid, 1.3, kSpoon}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The Menu button is the probe for touch: tapped 0.95 s after the delivery it leaves the scene
// idle, tapped at 1.55 s it makes it busy. The working tap comes last because it starts the way
// out of the scene.
TEST_F(HaldiMakingTest, TheJarPoursItsTurmericIntoTheBowlWithTouchOffForASecond) {
    HaldiMaking& s = scene();
    m_play.deliver(kJar);
    EXPECT_TRUE(near(s.tool(kJar)->position(), {634, 613}));
    EXPECT_EQ(s.jarBack(kJar)->opacity(), 150);
    headless().advance(0.95);
    m_game.tapOn(*s.menuButton());
    EXPECT_FALSE(s.isBusy());
    headless().advance(0.1);
    EXPECT_FLOAT_EQ(s.tool(kJar)->rotation(), -45.0f);
    headless().advance(0.5);
    EXPECT_EQ(s.bowlTurmeric()->opacity(), 255);
    EXPECT_EQ(s.jarContent(kJar)->opacity(), 0);
    m_game.tapOn(*s.menuButton());
    EXPECT_TRUE(s.isBusy());
}

// The tilt is the time from the delivery until the bottle has tipped and the stream starts.
struct PourCase {
    const char* name;
    int tool;
    double tilt;
};

void PrintTo(const PourCase& c, std::ostream* out) {
    *out << c.name;
}

class HaldiPourTest : public HaldiMakingTest, public ::testing::WithParamInterface<PourCase> {};

// The bottle tips, then the stream and its looped sound run until 1.3 s after the delivery.
TEST_P(HaldiPourTest, ALiquidPoursWithALoopedSoundUntilThePourEnds) {
    const PourCase& c = GetParam();
    reach(c.tool);
    HaldiMaking& s = scene();
    // For the second liquid the first has already poured once, so the count is taken relative to
    // this reading.
    const int pours = headless().audioCount("playEffect", "GS_Water.mp3");
    m_play.deliver(c.tool);
    EXPECT_TRUE(near(s.tool(c.tool)->position(), {332, 583}));
    // For the first liquid the checks fall at 0.95 s, still silent, at 1.05 s, pouring, and at
    // 1.35 s, ended. For the second they fall at 0.65, 0.75 and 1.35 s: it tips sooner but stops
    // at the same time, so it pours longer.
    headless().advance(c.tilt - 0.05);
    EXPECT_FALSE(pourSoundPlays());
    EXPECT_FALSE(s.pour()->isActive());
    headless().advance(0.1);
    EXPECT_FLOAT_EQ(s.tool(c.tool)->rotation(), 45.0f);
    EXPECT_TRUE(pourSoundPlays());
    EXPECT_TRUE(s.pour()->isActive());
    EXPECT_EQ(headless().audioCount("playEffect", "GS_Water.mp3"), pours + 1);
    headless().advance(1.3 - c.tilt);
    EXPECT_FALSE(pourSoundPlays());
    EXPECT_FALSE(s.pour()->isActive());
}

INSTANTIATE_TEST_SUITE_P(Liquids, HaldiPourTest,
                         ::testing::Values(PourCase{"First", kFirstLiquid, 1.0},
                                           PourCase{"Second", kSecondLiquid, 0.7}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// --- Delivered tools stay delivered -------------------------------------------------------------

struct RegrabCase {
    const char* name;
    int tool;
    // After the delivery, while the tool still shows fully opaque where it pours.
    double after;
};

void PrintTo(const RegrabCase& c, std::ostream* out) {
    *out << c.name;
}

class HaldiRegrabTest : public HaldiMakingTest, public ::testing::WithParamInterface<RegrabCase> {};

TEST_P(HaldiRegrabTest, AToolStillPouringCannotBeTakenAgain) {
    const RegrabCase& c = GetParam();
    reach(c.tool);
    HaldiMaking& s = scene();
    const int pours = headless().audioCount("playEffect", "GS_Water.mp3");
    m_play.deliver(c.tool);
    headless().advance(c.after);
    // Full opacity is also how an offered tool looks. Without this check the touch might be
    // refused merely because the tool was already dimmed, and the test would prove nothing about
    // the delivered tag.
    ASSERT_EQ(s.tool(c.tool)->opacity(), 255);
    const int before = taps();
    const Vec2 pouringAt = s.tool(c.tool)->position();
    m_play.touch(*s.tool(c.tool));
    m_play.moveTo(kOnTheTable);
    EXPECT_EQ(s.activeTool(), kNoTool);
    EXPECT_EQ(taps(), before);
    EXPECT_TRUE(near(s.tool(c.tool)->position(), pouringAt));
    m_play.lift();
    // Long enough for the pour to finish and the tool to go home, which shows that the refused
    // touch did not interrupt its run.
    headless().advance(2.0);
    EXPECT_TRUE(near(s.tool(c.tool)->position(), s.toolHome(c.tool)));
    // The tool poured once.
    EXPECT_EQ(headless().audioCount("playEffect", "GS_Water.mp3"), pours + (c.tool == kJar ? 0 : 1));
}

// The jar is tried at 1.1 s because touch is off for the first second after its delivery, and a
// touch in that time would be ignored for another reason.
INSTANTIATE_TEST_SUITE_P(Tools, HaldiRegrabTest,
                         ::testing::Values(RegrabCase{"Jar", kJar, 1.1},
                                           RegrabCase{"FirstLiquid", kFirstLiquid, 0.5},
                                           RegrabCase{"SecondLiquid", kSecondLiquid, 0.5}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Wider bottles, so that the first one, at home, reaches under the jar still pouring.
class HaldiOverlapTest : public HaldiMakingTest {
protected:
    void SetUp() override {
        // The picture has to be in place before the base SetUp builds the scene, or the bottle
        // would take its usual size.
        headless().writePicture("HMK_PanelItem3.png", 300, 700);
        HaldiMakingTest::SetUp();
    }
};

TEST_F(HaldiOverlapTest, ATouchOnToolsLyingOverEachOtherTakesTheOfferedOneWithOneTapSound) {
    HaldiMaking& s = scene();
    m_play.deliver(kJar);
    // Just past the offer at 1.5 s, while the jar has not yet dimmed: for this short time two
    // tools are fully opaque, and only one of them may be taken.
    headless().advance(1.55);
    ASSERT_EQ(s.tool(kJar)->opacity(), 255);
    ASSERT_EQ(s.tool(kFirstLiquid)->opacity(), 255);
    const Vec2 both{640, 600};
    // Both boxes must hold the point, otherwise the touch would have a single candidate and the
    // overlap would go untested.
    ASSERT_TRUE(s.tool(kJar)->boundingBox().containsPoint(both));
    ASSERT_TRUE(s.tool(kFirstLiquid)->boundingBox().containsPoint(both));
    const int before = taps();
    headless().touchDown(both);
    EXPECT_EQ(s.activeTool(), kFirstLiquid);
    EXPECT_EQ(taps(), before + 1);
}

// --- The spoon --------------------------------------------------------------------------------

TEST_F(HaldiMakingTest, TheSpoonLiftedShortOfTheBowlGlidesHomeAndLeavesTheToolsAlone) {
    reach(kSpoon);
    HaldiMaking& s = scene();
    // Positions before the spoon moves, compared at the end to show that its way home shifts no
    // other tool.
    std::array<Vec2, HaldiMaking::kToolCount> tools{};
    for (int n = 0; n < HaldiMaking::kToolCount; ++n)
        tools.at(static_cast<std::size_t>(n)) = s.tool(n)->position();
    m_play.touch(*s.spoon());
    ASSERT_EQ(s.activeTool(), kSpoon);
    m_play.moveTo(kOnTheTable);
    // The spoon rides 60 above the finger, not 100 like the jar.
    EXPECT_TRUE(near(s.spoon()->position(), kOnTheTable + Vec2{0, 60}));
    EXPECT_EQ(s.spoon()->localZOrder(), 10);
    m_play.lift();
    EXPECT_EQ(s.activeTool(), kNoTool);
    // Unlike the jar, which jumps, the spoon travels: after 0.15 s it is still on its way, and
    // after 0.35 s it has arrived.
    headless().advance(0.15);
    EXPECT_FALSE(near(s.spoon()->position(), {97.35f, 294}));
    headless().advance(0.2);
    EXPECT_TRUE(near(s.spoon()->position(), {97.35f, 294}));
    for (int n = 0; n < HaldiMaking::kToolCount; ++n) {
        EXPECT_TRUE(near(s.tool(n)->position(), tools.at(static_cast<std::size_t>(n)))) << n;
    }
    m_play.touch(*s.spoon());
    EXPECT_EQ(s.activeTool(), kSpoon);
}

TEST_F(HaldiMakingTest, TheSpoonStirsByItselfUntilThePasteShowsAndIsNeverTakenAgain) {
    reach(kSpoon);
    HaldiMaking& s = scene();
    m_play.touch(*s.spoon());
    // Reaching the bowl is enough to deliver; the spoon is let go and tagged while the finger is
    // still down.
    m_play.moveTo(HaldiDriver::fingerOverBowl(kSpoon));
    EXPECT_EQ(s.activeTool(), kNoTool);
    EXPECT_EQ(s.spoon()->tag(), HaldiMaking::kDelivered);
    m_play.lift();
    // Halfway through the stirring the mixture is fading in as the turmeric fades out, and the
    // closing sound has not played.
    headless().advance(2.5);
    EXPECT_GT(s.spoon()->numberOfRunningActions(), 0);
    EXPECT_GT(s.mixture()->opacity(), 0);
    EXPECT_LT(s.bowlTurmeric()->opacity(), 255);
    const int before = taps();
    m_play.touch(*s.spoon());
    EXPECT_EQ(s.activeTool(), kNoTool);
    m_play.lift();
    EXPECT_EQ(headless().audioCount("playEffect", "ViewDone.mp3"), 0);

    // Now 5.1 s after the delivery: the cross-fade is complete, the spoon is dimmed and the
    // closing sound has played once.
    headless().advance(2.6);
    EXPECT_EQ(headless().audioCount("playEffect", "ViewDone.mp3"), 1);
    EXPECT_EQ(s.mixture()->opacity(), 255);
    EXPECT_EQ(s.bowlTurmeric()->opacity(), 0);
    EXPECT_EQ(s.spoon()->opacity(), 150);
    // The paste stops on its last frame.
    const std::string frame = s.mixture()->fileName();
    headless().advance(1.1);
    EXPECT_EQ(s.mixture()->fileName(), frame);
    EXPECT_TRUE(near(s.spoon()->position(), {97.35f, 294}));
    EXPECT_GT(s.nextButton()->scale(), 0.0f);
    EXPECT_EQ(s.retryButton(), nullptr);
    m_play.touch(*s.spoon());
    EXPECT_EQ(s.activeTool(), kNoTool);
    // Neither touch on the spoon, during the stirring or after it, made a tap sound.
    EXPECT_EQ(taps(), before);
}

// --- Leaving ----------------------------------------------------------------------------------

// One finger brings the bottle to the bowl while Menu, tapped by another, still pulses: the
// scene is gone (1 s of fade after the pulse) before the pour would have ended.
TEST_F(HaldiMakingTest, LeavingWhileALiquidPoursStopsItsSound) {
    reach(kFirstLiquid);
    m_play.touch(*scene().tool(kFirstLiquid));
    // Sent as finger 1, so that the finger holding the bottle stays down and can still carry it to
    // the bowl.
    headless().tap(HeadlessEngine::worldCentre(*scene().menuButton()), 1);
    headless().advance(0.3);
    m_play.moveTo(HaldiDriver::fingerOverBowl(kFirstLiquid));
    ASSERT_EQ(scene().tool(kFirstLiquid)->tag(), HaldiMaking::kDelivered);
    m_play.lift();
    ASSERT_TRUE(m_game.advanceUntil("LoadingScreen", 1.0));
    headless().advance(1.1);
    // Proves that the pour did start before the scene went; without it the silence checked next
    // could mean that nothing had ever sounded.
    ASSERT_EQ(headless().audioCount("playEffect", "GS_Water.mp3"), 1);
    EXPECT_FALSE(pourSoundPlays());
    ASSERT_TRUE(m_game.advanceUntil("LevelScreen", 4.0));
    EXPECT_FALSE(pourSoundPlays());
}

// --- Portrait ---------------------------------------------------------------------------------

class HaldiMakingPortraitTest : public HaldiMakingTest {
protected:
    HaldiMakingPortraitTest() : HaldiMakingTest(768, 1024) {}
};

// Portrait has less width for the tools, so this checks the layout first and then plays the paste
// through to its closing sound.
TEST_F(HaldiMakingPortraitTest, EveryToolAndTheSpoonAreWhollyOnTheScreenAndApart) {
    HaldiMaking& s = scene();
    const stage::Rect screen{0, 0, 768, 1024};
    for (int tool : {kJar, kFirstLiquid, kSecondLiquid, kSpoon}) {
        const stage::Rect box = sprite(tool).boundingBox();
        // Two opposite corners inside the screen put the whole box inside, since both rectangles
        // are parallel to the axes.
        EXPECT_TRUE(screen.containsPoint(box.origin) && screen.containsPoint({box.maxX(), box.maxY()}))
            << tool;
    }
    EXPECT_FALSE(s.tool(kFirstLiquid)->boundingBox().intersectsRect(s.tool(kSecondLiquid)->boundingBox()));
    m_play.makePaste();
    EXPECT_EQ(headless().audioCount("playEffect", "ViewDone.mp3"), 1);
}

}  // namespace
