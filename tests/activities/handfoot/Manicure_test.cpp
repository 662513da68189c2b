/*
 * Plays the manicure scene on a headless engine, with simulated touches and time advanced by hand,
 * then checks sprites, recorded sounds, banner calls and log lines. The main fixture shows the
 * bride's scene and waits until it accepts touches, while the build and order fixtures leave the
 * choice of scene and timing to the test. A driver turns tool numbers and target sprites into
 * finger moves and can play whole steps. The shower comes first, then the dryer, then four tools
 * in free order, so a test must finish the earlier steps and wait for the next panels before
 * picking. Tables of cases run the same checks over the tools, step orders and greying times.
 */
#include "activities/handfoot/ManicureScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "activities/handfoot/Manicure_Daddy.h"
#include "activities/handfoot/Manicure_Girl.h"
#include "common/GameGlobals.h"
#include "engine/core/Log.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "menus/LoadingScreen.h"
#include "tests/support/GameBoot.h"
#include "tests/support/ManicureDriver.h"

namespace {

using stage::HeadlessEngine;
using stage::Sprite;
using stage::Vec2;

// The numbers double as indexes into the position tables and as an order: code below compares with
// kDryer to tell the four later tools from the first two.
constexpr int kShower = ManicureScene::kShower;
constexpr int kDryer = ManicureScene::kDryer;
constexpr int kCutter = ManicureScene::kCutter;
constexpr int kFile = ManicureScene::kFile;
constexpr int kRemover = ManicureScene::kRemover;
constexpr int kMask = ManicureScene::kMask;

// Touch registration comes 2 s after the build.
constexpr double kRegistered = 2.1;
// A spot where no tool's hit brush reaches a target and no panel or button lies.
constexpr Vec2 kEmptySpot{512, 60};

// Where each tool's panel rests once it has arrived, by tool number.
constexpr std::array<Vec2, 7> kRest{
    {{}, {843, 533}, {843, 533}, {106, 479}, {864, 332}, {80, 270}, {848, 612}}};

// Positions are results of float arithmetic and running actions, so they are compared by distance
// with a small tolerance instead of exactly.
bool near(Vec2 a, Vec2 b) {
    return a.distance(b) < 0.01f;
}

// Expects a tool number from 1 to 6. Slot 0 of the tables is an empty filler, and a negative
// number would wrap to a huge index.
constexpr std::size_t index(int tool) {
    return static_cast<std::size_t>(tool);
}

// Starts each test in the bride's scene, with touch already registered and the shower at rest. A
// test that wants the groom shows that scene itself and waits again.
class ManicureTest : public ::testing::Test {
protected:
    // Runs after the members below are built but before SetUp, so the globals are back at their
    // start values before a scene is created.
    ManicureTest() { resetGameGlobals(); }

    void SetUp() override {
        launchGame();
        showScene(m_headless, Manicure_Girl::createScene());
        m_headless.advance(kRegistered);
    }

    // Asks the driver each time, so after a test shows another scene this gives the new one. A
    // reference kept from before the change must not be used.
    [[nodiscard]] ManicureScene& scene() const { return m_play.scene(); }

    // Plays the steps before `tool` can be picked up.
    void reachTool(int tool) {
        // The dryer needs the shower step done and its own panel arrived. Higher numbers need both
        // first steps done, and the shower needs nothing, so it falls through.
        if (tool == kDryer) {
            m_play.wetAllDrops();
            m_play.waitForDryer();
        } else if (tool > kDryer) {
            m_play.prepareLaterTools();
        }
    }

    // Counts looping starts since the recording began, including those already stopped. Tests
    // compare it with an earlier reading because reaching a later tool plays loops of its own.
    [[nodiscard]] int loopingStarts() const {
        return static_cast<int>(
            std::count_if(m_headless.audioCalls().begin(), m_headless.audioCalls().end(),
                          [](const stage::AudioCall& c) { return c.op == "playEffect" && c.loop; }));
    }

    // Must stay above the driver: members are built in order of declaration, and the driver is
    // given this engine when it is constructed.
    HeadlessEngine m_headless{packOptions()};
    ManicureDriver m_play{m_headless};
};

// --- Building ---------------------------------------------------------------------------------

class ManicureBuildTest : public ::testing::Test {
protected:
    // No scene is shown here, so each test counts time from the moment it shows its own.
    ManicureBuildTest() { resetGameGlobals(); }
    HeadlessEngine m_headless{packOptions()};
};

TEST_F(ManicureBuildTest, BuildHidesTheBannerAndPurgesTheTextureCache) {
    // A picture the previous scene used and nobody holds any more.
    { auto unused = m_headless.engine().textures().addImage("LS_Bg.png"); }
    // Proves that the cache keeps a picture nobody holds. Without this check, the later null
    // result could pass even if the build purged nothing.
    ASSERT_NE(m_headless.engine().textures().find("LS_Bg.png"), nullptr);
    auto scene = Manicure_Girl::createScene();
    EXPECT_EQ(m_headless.platform().count("hideBannerAd"), 1);
    EXPECT_EQ(m_headless.platform().count("showBannerAd"), 0);
    EXPECT_EQ(m_headless.engine().textures().find("LS_Bg.png"), nullptr);
    // The purge must not cost the new scene its own pictures, so one of them has to be in the
    // cache afterwards.
    EXPECT_NE(m_headless.engine().textures().find("HO_hand_girl.png"), nullptr);
}

TEST_F(ManicureBuildTest, TopBarIsArrangementBAboveEverything) {
    showScene(m_headless, Manicure_Daddy::createScene());
    auto* layer = dynamic_cast<ManicureScene*>(m_headless.runningLayer());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->typeName(), "Manicure_Daddy");
    EXPECT_TRUE(near(layer->menuButton()->position(), {55, 713}));
    EXPECT_TRUE(near(layer->nextButton()->position(), {969, 713}));
    EXPECT_TRUE(near(layer->retryButton()->position(), {864, 713}));
    // 10000 keeps the bar above a tool in the hand, which is raised to 1000 while it is dragged.
    for (const Sprite* button : {layer->menuButton(), layer->nextButton(), layer->retryButton()}) {
        EXPECT_EQ(button->localZOrder(), 10000);
    }
    // Next and retry exist from the start but at scale zero; they grow when the level is complete.
    EXPECT_EQ(layer->nextButton()->scale(), 0.0f);
    EXPECT_EQ(layer->retryButton()->scale(), 0.0f);
}

TEST_F(ManicureBuildTest, NothingCanBePickedBeforeTouchIsRegistered) {
    showScene(m_headless, Manicure_Girl::createScene());
    auto* layer = dynamic_cast<ManicureScene*>(m_headless.runningLayer());
    ASSERT_NE(layer, nullptr);
    // 1.9 s falls in the gap between the shower's arrival at 1.8 s and touch registration at 2 s.
    m_headless.advance(1.9);
    // The shower has arrived by now, but the scene does not listen yet.
    ASSERT_TRUE(near(layer->toolPanel(kShower)->position(), kRest[kShower]));
    m_headless.tap(kRest[kShower]);
    EXPECT_EQ(layer->activeTool(), ManicureScene::kNoTool);
    EXPECT_EQ(m_headless.audioCount("playEffect", "TapItem.mp3"), 0);
    // Brings the clock to 2.1 s, just past registration, so the same spot that did nothing now
    // picks the shower.
    m_headless.advance(0.2);
    m_headless.touchDown(kRest[kShower]);
    EXPECT_EQ(layer->activeTool(), kShower);
}

TEST_F(ManicureBuildTest, TheShowerArrivesAfterOneSecondWithABackOut) {
    showScene(m_headless, Manicure_Daddy::createScene());
    auto* layer = dynamic_cast<ManicureScene*>(m_headless.runningLayer());
    ASSERT_NE(layer, nullptr);
    // The panel still waits at its starting place after the one second delay; the move takes the
    // following 0.8 s.
    m_headless.advance(1.0);
    EXPECT_TRUE(near(layer->toolPanel(kShower)->position(), {1500, 614}));
    // Back-out overshoots: part way it has gone past its rest, then settles on it at 1.8 s.
    m_headless.advance(0.5);
    // The panel travels from x 1500 down to 843, so having overshot means an x smaller than the
    // rest position.
    EXPECT_LT(layer->toolPanel(kShower)->positionX(), kRest[kShower].x);
    m_headless.advance(0.3);
    EXPECT_TRUE(near(layer->toolPanel(kShower)->position(), kRest[kShower]));
}

// --- Step order -------------------------------------------------------------------------------

TEST_F(ManicureTest, ToolsArriveInStepOrder) {
    // The active tool is read while the finger is down, because lifting clears it. The 0.6 s wait
    // lets a picked tool get home before the next tap.
    const auto tapAndLift = [this](Vec2 at) {
        m_headless.touchDown(at);
        const int picked = scene().activeTool();
        m_headless.touchUp(at);
        m_headless.advance(0.6);
        return picked;
    };
    // Points on the later tools' panels once they rest; the mask's clear of the shower and dryer.
    constexpr std::array<Vec2, 7> kOnPanel{
        {{}, {843, 533}, {843, 533}, {106, 479}, {864, 332}, {80, 270}, {848, 660}}};
    constexpr std::array kLaterTools{kCutter, kFile, kRemover, kMask};
    for (int tool : kLaterTools) EXPECT_EQ(tapAndLift(kOnPanel[index(tool)]), ManicureScene::kNoTool) << tool;
    // Shower and dryer rest at the same point, so one tap there tells which of them is present:
    // the shower now, the dryer after the drops are wet, and neither once both have left.
    EXPECT_EQ(tapAndLift(kOnPanel[kDryer]), kShower);

    m_play.wetAllDrops();
    m_play.waitForDryer();
    for (int tool : kLaterTools) EXPECT_EQ(tapAndLift(kOnPanel[index(tool)]), ManicureScene::kNoTool) << tool;
    EXPECT_EQ(tapAndLift(kOnPanel[kDryer]), kDryer);

    m_play.dryAllDrops();
    m_play.waitForLaterTools();
    for (int tool : kLaterTools) EXPECT_EQ(tapAndLift(kOnPanel[index(tool)]), tool) << tool;
    EXPECT_EQ(tapAndLift(kOnPanel[kDryer]), ManicureScene::kNoTool);
}

// One order of the last four tools, for either the bride or the groom. The function pointer delays
// building the scene until the test runs.
struct OrderCase {
    const char* name;
    std::shared_ptr<stage::Scene> (*create)();
    std::array<int, 4> order;
};

// googletest finds this overload by argument lookup and uses it to show a case by its name in
// failure messages.
void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.name;
}

// Separate from ManicureTest because the scene comes from the parameter, so nothing can be shown
// before the test body runs.
class ManicureOrderTest : public ::testing::TestWithParam<OrderCase> {
protected:
    ManicureOrderTest() { resetGameGlobals(); }
    HeadlessEngine m_headless{packOptions()};
    ManicureDriver m_play{m_headless};
};

// The remover before the file is the order that once left the file nothing to file.
TEST_P(ManicureOrderTest, TheLastFourStepsCompleteInAnyOrder) {
    showScene(m_headless, GetParam().create());
    m_headless.advance(kRegistered);
    m_play.prepareLaterTools();
    // The shower and dryer steps were played by prepareLaterTools, so counting starts at two.
    int done = 2;
    for (int tool : GetParam().order) {
        m_play.doStep(tool);
        ++done;
        EXPECT_TRUE(m_play.scene().isStepCounted(tool)) << tool;
        // Finishing the level pushes the counter on to kSteps + 1, as checked after the loop, so a
        // plain comparison holds only before that.
        if (done < ManicureScene::kSteps) {
            EXPECT_EQ(m_play.scene().stepsDone(), done);
        }
        // Lets a little time pass without waiting for the previous tool's closing animation, so
        // the steps overlap as they would with a quick player.
        m_headless.advance(0.2);
    }
    EXPECT_EQ(m_play.scene().stepsDone(), ManicureScene::kSteps + 1);
    EXPECT_EQ(m_headless.audioCount("playEffect", "ViewDone.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ManicureOrderTest,
    ::testing::Values(OrderCase{"BrideInOrder", &Manicure_Girl::createScene, {3, 4, 5, 6}},
                      OrderCase{"BrideBackwards", &Manicure_Girl::createScene, {6, 5, 4, 3}},
                      OrderCase{"GroomMixed", &Manicure_Daddy::createScene, {5, 3, 6, 4}},
                      OrderCase{"GroomBackwards", &Manicure_Daddy::createScene, {6, 5, 4, 3}}),
    [](const auto& tested) { return std::string(tested.param.name); });

// --- The tools --------------------------------------------------------------------------------

using SpriteOf = Sprite* (*)(const ManicureScene&);

// What one tool looks and sounds like while held, after one move over its target and after it is
// let go. The tool tests take their expected values from here.
struct ToolCase {
    const char* name;
    int tool;
    // Parts that must have scale zero while the tool is held.
    std::vector<SpriteOf> hidden;
    // Parts that must have scale one while the tool is held and zero again once it is home.
    std::vector<SpriteOf> shown;
    // The first target of the tool, and whether one move over it did the tool's work.
    SpriteOf target;
    // Tests for the exact state after a single move, so a move that works twice fails as well as
    // one that does nothing.
    bool (*worked)(const Sprite&);
    // Scale of the panel once the tool is home. The file's panel rests at 0.7, the others at full
    // size.
    float panelScaleAfter;
    // Null for a tool without a looping sound.
    const char* loopSound;
    // Where the tool's hit brush sits from the finger.
    Vec2 brushOffset;
    // Back on its panel the moment the finger lifts, instead of flying there.
    bool snapsHome = false;
};

void PrintTo(const ToolCase& c, std::ostream* out) {
    *out << c.name;
}

// These accessors are plain functions so that their addresses can sit in the table and be
// compared: the lifting test looks up indicator1 and indicator2 in a case's hidden list.
Sprite* indicator1(const ManicureScene& s) {
    return s.handIndicator(1);
}
Sprite* indicator2(const ManicureScene& s) {
    return s.handIndicator(2);
}
// The tool number is a template argument because a SpriteOf pointer has no room for captured
// state.
template <int Tool>
Sprite* panelOf(const ManicureScene& s) {
    return s.toolPanel(Tool);
}
template <int Tool>
Sprite* draggedOf(const ManicureScene& s) {
    return s.draggedTool(Tool);
}
Sprite* openBottle(const ManicureScene& s) {
    return s.openBottle();
}
Sprite* openMask(const ManicureScene& s) {
    return s.openMaskBottle();
}
Sprite* drop1(const ManicureScene& s) {
    return s.drop(1);
}
Sprite* nail1(const ManicureScene& s) {
    return s.brokenNail(1);
}
Sprite* marker1(const ManicureScene& s) {
    return s.fileMarker(1);
}
Sprite* polish1(const ManicureScene& s) {
    return s.oldPolish(1);
}
Sprite* spot1(const ManicureScene& s) {
    return s.creamSpot(1);
}

// The opacities follow from one move: polish drops from 150 by 7 to 143, cream rises from 0 by 2
// to 2, and a cut nail goes from 255 to 250.
const ToolCase kToolCases[] = {
    {"Shower",
     kShower,
     {indicator1, panelOf<kShower>},
     {draggedOf<kShower>},
     drop1,
     [](const Sprite& s) { return s.opacity() == 255; },
     1.0f,
     "Shower.mp3",
     {-150, 0}},
    {"Dryer",
     kDryer,
     {indicator2},
     {},
     drop1,
     [](const Sprite& s) { return s.opacity() == 0; },
     1.0f,
     "Vacum Cleaner.mp3",
     {-200, 85}},
    {"Cutter",
     kCutter,
     {panelOf<kCutter>},
     {draggedOf<kCutter>},
     nail1,
     [](const Sprite& s) { return s.opacity() == 250; },
     1.0f,
     nullptr,
     {-50, -50}},
    {"File",
     kFile,
     {panelOf<kFile>},
     {draggedOf<kFile>},
     marker1,
     [](const Sprite& s) { return s.scale() == 0.0f; },
     0.7f,
     nullptr,
     {0, 30},
     true},
    {"Remover",
     kRemover,
     {panelOf<kRemover>},
     {openBottle, draggedOf<kRemover>},
     polish1,
     [](const Sprite& s) { return s.opacity() == 143; },
     1.0f,
     nullptr,
     {-40, 90},
     true},
    {"Mask",
     kMask,
     {panelOf<kMask>},
     {openMask, draggedOf<kMask>},
     spot1,
     [](const Sprite& s) { return s.opacity() == 2; },
     1.0f,
     "Mask Apply.mp3",
     {-35, 0},
     true},
};

// Adds the parameter to the existing fixture, so these tests start in the bride's scene like the
// unparameterised ones.
class ManicureToolTest : public ManicureTest, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(ManicureToolTest, PickingShowsTheToolAtTheFingerAndAMoveWorksOnItsTarget) {
    const ToolCase& c = GetParam();
    reachTool(c.tool);
    // Reaching the tool may already have picked others, each with its own tap sound, so only the
    // increase is checked.
    const int taps = m_headless.audioCount("playEffect", "TapItem.mp3");
    m_play.pick(c.tool);
    ManicureScene& s = scene();
    EXPECT_EQ(s.activeTool(), c.tool);
    EXPECT_EQ(m_headless.audioCount("playEffect", "TapItem.mp3"), taps + 1);
    for (SpriteOf part : c.hidden) EXPECT_EQ(part(s)->scale(), 0.0f);
    for (SpriteOf part : c.shown) EXPECT_EQ(part(s)->scale(), 1.0f);
    Sprite* dragged = s.draggedTool(c.tool);
    EXPECT_EQ(dragged->localZOrder(), 1000);
    EXPECT_TRUE(near(dragged->position(), s.touchPoint()));

    Sprite* target = c.target(s);
    // If the target already looked finished, the check after the move would prove nothing.
    ASSERT_FALSE(c.worked(*target));
    m_play.moveOver(c.tool, *target);
    // The file is exempt because a filing stroke ends the drag and places the file on the nail
    // instead of at the finger.
    EXPECT_TRUE(near(dragged->position(), s.touchPoint()) || c.tool == kFile);
    EXPECT_TRUE(c.worked(*target));
    // The brush stands off from the finger: with the shower's offset of {-150, 0}, a finger at
    // {500, 400} puts it at {350, 400}.
    EXPECT_TRUE(near(s.hitBrush(c.tool)->position(), s.touchPoint() + c.brushOffset));
}

// The bride's spray comes out above-left of the finger, the groom's a little lower; the dryer's
// air the same for both.
TEST_F(ManicureTest, SpraysFollowTheFinger) {
    m_play.pick(kShower);
    m_play.moveTo({500, 400});
    // The spray is the finger plus {-70, 70}, and this is separate from the hit brush, which sits
    // at {-150, 0} from the finger.
    EXPECT_TRUE(near(scene().showerParticles()->position(), {430, 470}));
    m_play.lift();
    // The shower must be back on its panel before wetAllDrops can pick it again.
    m_headless.advance(0.6);
    m_play.wetAllDrops();
    m_play.waitForDryer();
    m_play.pick(kDryer);
    m_play.moveTo({500, 400});
    EXPECT_TRUE(near(scene().drierParticles()->position(), {450, 480}));

    showScene(m_headless, Manicure_Daddy::createScene());
    // A newly shown scene has its own delay before touch is registered.
    m_headless.advance(kRegistered);
    m_play.pick(kShower);
    m_play.moveTo({500, 400});
    // The groom's spray is 20 units lower: the finger plus {-70, 50}.
    EXPECT_TRUE(near(scene().showerParticles()->position(), {430, 450}));
}

TEST_F(ManicureTest, AToolTakenWhileItFliesHomeStaysWithTheFinger) {
    reachTool(kDryer);
    ManicureScene& s = scene();
    m_play.pick(kDryer);
    m_play.moveTo({500, 400});
    m_play.lift();
    // Three steps leave the tool in the middle of its flight home, so the next pick catches it
    // moving.
    m_headless.step(3);
    m_play.pick(kDryer);
    ASSERT_EQ(s.activeTool(), kDryer);
    // If the pick left the flight running, these ten steps would carry the tool away from the
    // resting finger.
    m_headless.step(10);
    EXPECT_TRUE(near(s.draggedTool(kDryer)->position(), s.touchPoint()));
}

TEST_P(ManicureToolTest, LiftingReturnsTheToolToItsPanel) {
    const ToolCase& c = GetParam();
    reachTool(c.tool);
    m_play.pick(c.tool);
    // The empty spot is away from the panel and from the targets, so the lift happens with no work
    // done and with a real distance to return.
    m_play.moveTo(kEmptySpot);
    m_play.lift();
    ManicureScene& s = scene();
    EXPECT_EQ(s.activeTool(), ManicureScene::kNoTool);
    Sprite* dragged = s.draggedTool(c.tool);
    EXPECT_EQ(dragged->localZOrder(), 100);
    // Compares two truths, so it fails both when a snapping tool is late and when a flying tool is
    // home too early.
    EXPECT_EQ(near(dragged->position(), kRest[index(c.tool)]), c.snapsHome);
    m_headless.advance(0.6);
    EXPECT_TRUE(near(dragged->position(), kRest[index(c.tool)]));
    Sprite* panel = s.toolPanel(c.tool);
    EXPECT_EQ(panel->scale(), c.panelScaleAfter);
    // For a tool whose panel is itself the dragged sprite, the scale was checked just above and
    // must not be zero.
    if (panel != dragged) {
        EXPECT_EQ(dragged->scale(), 0.0f);
    }
    for (SpriteOf part : c.shown) EXPECT_EQ(part(s)->scale(), 0.0f);
    for (SpriteOf part : {indicator1, indicator2}) {
        // An indicator is checked only if this tool's pick hid it: the first for the shower, the
        // second for the dryer.
        if (std::find(c.hidden.begin(), c.hidden.end(), part) != c.hidden.end()) {
            EXPECT_EQ(part(s)->scale(), 1.0f);
        }
    }
    // The sprays and the brushes are parked away from every target.
    EXPECT_GT(s.showerParticles()->positionX(), 10000.0f);
    EXPECT_GT(s.drierParticles()->positionX(), 10000.0f);
    for (int tool = 1; tool <= ManicureScene::kToolCount; ++tool)
        EXPECT_GT(s.hitBrush(tool)->positionX(), 10000.0f);
    // And the tool can be taken again.
    m_play.pick(c.tool);
    EXPECT_EQ(s.activeTool(), c.tool);
}

TEST_P(ManicureToolTest, LoopingSoundStartsOncePerPickAndStopsWhenTheFingerLifts) {
    const ToolCase& c = GetParam();
    reachTool(c.tool);
    // Reaching a later tool has already started the loops of the shower and dryer, so the starting
    // count is not zero.
    const int before = loopingStarts();
    m_play.pick(c.tool);
    // The finger moves along x 512 to 516. A loop started on each move instead of on the pick
    // would show up as extra starts.
    for (int i = 0; i < 5; ++i) m_play.moveTo(kEmptySpot + Vec2{static_cast<float>(i), 0});
    const int perPick = c.loopSound != nullptr ? 1 : 0;
    EXPECT_EQ(loopingStarts(), before + perPick);
    if (c.loopSound == nullptr) return;
    // An absolute count works here because reachTool stops before the tool under test is used.
    EXPECT_EQ(m_headless.audioCount("playEffect", c.loopSound), 1);
    // The id is copied before the lift, so the second check asks about the same playing sound even
    // if the scene forgets its id.
    const unsigned id = scene().toolSoundId();
    const auto playing = [this, id] {
        const auto effects = m_headless.audio().playingEffects();
        return std::any_of(effects.begin(), effects.end(),
                           [id](const auto& e) { return e.id == id && e.loop; });
    };
    EXPECT_TRUE(playing());
    m_play.lift();
    EXPECT_FALSE(playing());
    EXPECT_FALSE(scene().isToolSoundOn());
    m_headless.advance(0.6);
    m_play.pick(c.tool);
    EXPECT_EQ(m_headless.audioCount("playEffect", c.loopSound), 2);
    EXPECT_TRUE(scene().isToolSoundOn());
}

INSTANTIATE_TEST_SUITE_P(Tools, ManicureToolTest, ::testing::ValuesIn(kToolCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// --- Shower and dryer -------------------------------------------------------------------------

TEST_F(ManicureTest, ShowerStepEndsOnTheMoveThatWetsTheLastDropAndTheShowerLeavesWhileTheFingerIsDown) {
    m_play.pick(kShower);
    ManicureScene& s = scene();
    for (int n = 1; n <= ManicureTwin::kDrops; ++n) {
        m_play.moveOver(kShower, *s.drop(n));
        // Worked out afresh from the drops, since one move may wet neighbours too. The step must
        // count on exactly the move that completes the set, whichever that is.
        bool allWet = true;
        for (int d = 1; d <= ManicureTwin::kDrops; ++d) allWet = allWet && s.drop(d)->opacity() == 255;
        ASSERT_EQ(s.isStepCounted(kShower), allWet) << "after the move over drop " << n;
    }
    ASSERT_EQ(s.stepsDone(), 1);
    EXPECT_EQ(s.activeTool(), ManicureScene::kNoTool);
    // The shower and dryer end at 254, not at the 150 of a greyed panel, because they leave the
    // screen instead of staying on it as finished.
    EXPECT_EQ(s.showerInUse()->opacity(), 254);
    EXPECT_EQ(m_headless.audioCount("playEffect", "Particle_Sound.mp3"), 1);

    // The finger goes on moving; the shower no longer follows it and flies off.
    for (int i = 0; i < 30; ++i) m_play.moveTo({400.0f + static_cast<float>(i), 400});
    // The step let go of the shower by itself, so the finger still on the screen must no longer
    // drag it.
    EXPECT_FALSE(near(s.showerInUse()->position(), s.touchPoint()));
    m_headless.advance(5.0);
    EXPECT_TRUE(near(s.showerInUse()->position(), {1500, 614}));
    EXPECT_TRUE(near(s.toolPanel(kShower)->position(), {1500, 614}));
    EXPECT_TRUE(near(s.toolPanel(kDryer)->position(), kRest[kDryer]));
    EXPECT_EQ(s.handIndicator(2)->scale(), 1.0f);

    // Lifting normally brings a tool back to its panel. After the step is over, this late lift
    // must neither bring back the shower nor count the step again.
    m_play.lift();
    m_headless.advance(1.0);
    EXPECT_TRUE(near(s.showerInUse()->position(), {1500, 614}));
    EXPECT_EQ(s.toolPanel(kShower)->scale(), 0.0f);
    EXPECT_EQ(s.stepsDone(), 1);
}

TEST_F(ManicureTest, WetDropsStayWetAfterALiftAndTheDryerStepEndsWhenEveryDropIsDry) {
    ManicureScene& s = scene();
    m_play.pick(kShower);
    m_play.moveOver(kShower, *s.drop(1));
    m_play.lift();
    m_headless.advance(0.6);
    EXPECT_EQ(s.drop(1)->opacity(), 255);
    // One drop is not enough to finish, and the lift must not be taken for the end of the step.
    EXPECT_FALSE(s.isStepCounted(kShower));
    m_play.wetAllDrops();
    ASSERT_TRUE(s.isStepCounted(kShower));
    m_play.waitForDryer();

    m_play.pick(kDryer);
    for (int n = 1; n <= ManicureTwin::kDrops; ++n) {
        m_play.moveOver(kDryer, *s.drop(n));
        // The same rule as for wetting, in reverse: a dry drop has opacity 0, and the step counts
        // on the move that dries the last one.
        bool allDry = true;
        for (int d = 1; d <= ManicureTwin::kDrops; ++d) allDry = allDry && s.drop(d)->opacity() == 0;
        ASSERT_EQ(s.isStepCounted(kDryer), allDry) << "after the move over drop " << n;
    }
    EXPECT_EQ(s.stepsDone(), 2);
    EXPECT_EQ(s.toolPanel(kDryer)->opacity(), 254);
    m_play.lift();
    // The dryer leaves and the four other tools slide in to their places.
    m_headless.advance(2.5);
    for (int tool : {kCutter, kFile, kRemover, kMask}) {
        EXPECT_TRUE(near(s.toolPanel(tool)->position(), kRest[index(tool)])) << tool;
    }
    EXPECT_GT(s.toolPanel(kDryer)->positionX(), 1100.0f);
    EXPECT_EQ(s.handIndicator(2)->scale(), 0.0f);
}

// --- Cutter -----------------------------------------------------------------------------------

TEST_F(ManicureTest, ACutSnapsTheCutterShutForATenthOfASecondAndACutNailIsNeverCutAgain) {
    reachTool(kCutter);
    m_play.pick(kCutter);
    ManicureScene& s = scene();
    // The cutter's brush is down and to the left of the finger, so the finger has to be placed off
    // the nail for the brush to meet it.
    const Vec2 finger = ManicureDriver::fingerFor(kCutter, *s.brokenNail(1));
    const int taps = m_headless.audioCount("playEffect", "TapButton.mp3");
    m_headless.touchMove(m_play.screenPoint(finger));
    EXPECT_EQ(s.brokenNail(1)->opacity(), 250);
    EXPECT_EQ(m_headless.audioCount("playEffect", "TapButton.mp3"), taps + 1);
    EXPECT_EQ(s.cutterInUse()->fileName(), "Cutter_Use_2.png");
    // Five steps fall short of the tenth of a second that the cutter stays shut; the two steps
    // that follow take it past that time.
    m_headless.step(5);
    EXPECT_EQ(s.cutterInUse()->fileName(), "Cutter_Use_2.png");
    m_headless.step(2);
    EXPECT_EQ(s.cutterInUse()->fileName(), "Cutter_Use_1.png");

    // The nail hops, then spins off the bottom of the screen; the place it was at cuts nothing.
    for (int i = 0; i < 10; ++i) m_play.moveTo(finger);
    // The finger stays where it made the cut, so an unchanged sound count shows that a nail
    // already cut is skipped even while it is still nearby.
    EXPECT_EQ(m_headless.audioCount("playEffect", "TapButton.mp3"), taps + 1);
    m_headless.advance(1.5);
    EXPECT_FLOAT_EQ(s.brokenNail(1)->positionY(), -200.0f);
    m_play.moveTo(finger);
    EXPECT_EQ(m_headless.audioCount("playEffect", "TapButton.mp3"), taps + 1);
    // None of the moves at the first nail may have cut its neighbour.
    EXPECT_EQ(s.brokenNail(2)->opacity(), 255);
}

TEST_F(ManicureTest, TheCutterStepGreysItsPanelAndShowsItsTick) {
    reachTool(kCutter);
    m_play.cutAllNails();
    ManicureScene& s = scene();
    EXPECT_TRUE(s.isStepCounted(kCutter));
    EXPECT_EQ(s.activeTool(), ManicureScene::kNoTool);
    m_headless.advance(1.2);
    EXPECT_EQ(s.toolPanel(kCutter)->scale(), 1.0f);
    EXPECT_EQ(s.toolPanel(kCutter)->opacity(), 150);
    // Ticks are not numbered like the tools: the cutter, tool 3, has tick 1, while the mask has
    // tick 3 and the file tick 4.
    EXPECT_EQ(s.tick(1)->scale(), 1.0f);
    EXPECT_EQ(s.cutterInUse()->scale(), 0.0f);
    // A greyed panel stays visible at full scale, so it can still be touched, but it must not give
    // the tool again.
    m_play.pick(kCutter);
    EXPECT_EQ(s.activeTool(), ManicureScene::kNoTool);
}

// --- File -------------------------------------------------------------------------------------

TEST_F(ManicureTest, FilingEndsTheDragAfterEachNail) {
    reachTool(kFile);
    m_play.pick(kFile);
    ManicureScene& s = scene();
    // Between the first two nails the file touches both, and files only the first.
    const Vec2 between = (s.fileMarker(1)->position() + s.fileMarker(2)->position()) * 0.5f;
    // The file's brush is 30 above the finger, so a finger 30 below the midpoint puts the brush on
    // the midpoint.
    m_play.moveTo(between - Vec2{0, 30});
    // Shows that the brush really overlaps the second marker. Otherwise the marker could be left
    // alone just because it was out of reach.
    ASSERT_TRUE(s.hitBrush(kFile)->boundingBox().intersectsRect(s.fileMarker(2)->boundingBox()));
    EXPECT_EQ(s.fileMarker(1)->scale(), 0.0f);
    EXPECT_EQ(s.fileMarker(2)->scale(), 1.0f);
    EXPECT_EQ(s.activeTool(), ManicureScene::kNoTool);
    const Vec2 nail = s.oldPolish(1)->position();
    // The file leaves the finger and lies on the nail, at the polish's position, tilted by 30
    // degrees for the rubbing.
    EXPECT_TRUE(near(s.draggedTool(kFile)->position(), nail));
    EXPECT_FLOAT_EQ(s.draggedTool(kFile)->rotation(), -30.0f);
    // The same finger goes on to the next nail: nothing happens there.
    m_play.moveOver(kFile, *s.fileMarker(2));
    EXPECT_EQ(s.fileMarker(2)->scale(), 1.0f);
    m_play.lift();
    // The file rubs the nail, flies home and its panel shows again at 1.8 s.
    m_headless.advance(1.7);
    // At 1.7 s the panel is still hidden; 0.2 s more takes the clock past its return at 1.8 s.
    EXPECT_EQ(s.toolPanel(kFile)->scale(), 0.0f);
    m_headless.advance(0.2);
    EXPECT_FLOAT_EQ(s.toolPanel(kFile)->scale(), 0.7f);
    EXPECT_GT(s.draggedTool(kFile)->positionX(), 10000.0f);

    // Over a filed nail the file stays in hand.
    m_play.pick(kFile);
    m_play.moveOver(kFile, *s.fileMarker(1));
    EXPECT_EQ(s.activeTool(), kFile);
    // The tilt from the previous filing must be gone when the file is picked up again.
    EXPECT_FLOAT_EQ(s.draggedTool(kFile)->rotation(), 0.0f);
}

TEST_F(ManicureTest, NailsCanStillBeFiledOnceThePolishIsWiped) {
    reachTool(kFile);
    // Wiped polish has scale zero, and the file takes its resting place from the polish sprite, so
    // filing must work without the polish being visible.
    m_play.wipeAllPolish();
    ManicureScene& s = scene();
    ASSERT_TRUE(s.isStepCounted(kRemover));
    m_headless.advance(1.0);
    m_play.fileAllNails();
    for (int n = 1; n <= ManicureTwin::kNails; ++n) EXPECT_EQ(s.fileMarker(n)->scale(), 0.0f) << n;
    EXPECT_TRUE(s.isStepCounted(kFile));
    // Shower, dryer, remover and file are done; the cutter and mask are not.
    EXPECT_EQ(s.stepsDone(), 4);
    m_headless.advance(2.0);
    EXPECT_EQ(s.toolPanel(kFile)->opacity(), 150);
    EXPECT_EQ(s.tick(4)->scale(), 1.0f);
}

// --- Remover and mask: the rates --------------------------------------------------------------

// A finger that rests on the nail rubs nothing, however often the screen reports it; a slow one
// rubs once for every unit and more it goes.
TEST_F(ManicureTest, ARestingFingerRubsNothingAndASlowOneRubsAsItGoes) {
    reachTool(kRemover);
    m_play.pick(kRemover);
    Sprite* polish = scene().oldPolish(3);
    const Vec2 over = m_play.fingerFor(kRemover, *polish);
    for (int i = 0; i < 6; ++i) m_play.moveTo(over);
    // The first of the six moves arrives on the nail and rubs once, 150 to 143. The other five
    // cover no distance.
    EXPECT_EQ(polish->opacity(), 143);
    for (int i = 1; i <= 12; ++i) m_play.moveTo(over + Vec2{0.3f * static_cast<float>(i), 0});
    // Steps of 0.3 pass one unit on the fourth, at 1.2, and then again at 2.4 and 3.6. That makes
    // three rubs in twelve moves, leaving 122.
    EXPECT_EQ(polish->opacity(), 143 - 3 * 7);
}

TEST_F(ManicureTest, PolishLosesSevenPerMoveAndIsGoneOnTheTwentyFirst) {
    reachTool(kRemover);
    m_play.pick(kRemover);
    ManicureScene& s = scene();
    Sprite* polish = s.oldPolish(3);
    for (int move = 1; move <= 20; ++move) {
        m_play.rub(kRemover, *polish);
        // After 20 moves 10 is left.
        ASSERT_EQ(polish->opacity(), 150 - 7 * move) << "move " << move;
    }
    EXPECT_EQ(polish->scale(), 1.0f);
    m_play.rub(kRemover, *polish);
    // The twenty-first move would leave 3 by plain subtraction. The polish is taken as gone
    // instead, with both opacity and scale at zero.
    EXPECT_EQ(polish->opacity(), 0);
    EXPECT_EQ(polish->scale(), 0.0f);
    // Its neighbours were left alone: one overlay per move.
    for (int n : {1, 2, 4, 5}) EXPECT_EQ(s.oldPolish(n)->opacity(), 150) << n;
}

TEST_F(ManicureTest, CreamGainsTwoPerMoveAndFillsOnTheHundredAndTwentySixth) {
    reachTool(kMask);
    m_play.pick(kMask);
    ManicureScene& s = scene();
    Sprite* spot = s.creamSpot(2);
    // 125 moves of 2 bring the spot to 250.
    for (int move = 1; move <= 125; ++move) {
        m_play.rub(kMask, *spot);
        ASSERT_EQ(spot->opacity(), 2 * move) << "move " << move;
    }
    // A full spot plays one of two sparkle sounds, so the two counts are added together.
    const int sparkles = m_headless.audioCount("playEffect", "Sparkle_1.mp3") +
                         m_headless.audioCount("playEffect", "Sparkle_2.mp3");
    m_play.rub(kMask, *spot);
    // The next gain would give 252, but the spot is filled straight to 255.
    EXPECT_EQ(spot->opacity(), 255);
    EXPECT_EQ(m_headless.audioCount("playEffect", "Sparkle_1.mp3") +
                  m_headless.audioCount("playEffect", "Sparkle_2.mp3"),
              sparkles + 1);
    // A full spot takes no more; the others have had nothing yet.
    m_play.moveOver(kMask, *spot);
    EXPECT_EQ(spot->opacity(), 255);
    EXPECT_EQ(s.creamSpot(1)->opacity(), 0);
    EXPECT_EQ(s.creamSpot(3)->opacity(), 0);
}

TEST_F(ManicureTest, PartialProgressStaysWhenTheFingerLifts) {
    reachTool(kRemover);
    ManicureScene& s = scene();
    // The second round picks both tools again, which shows that neither the lift nor the use of
    // another tool resets the progress.
    for (int round = 1; round <= 2; ++round) {
        m_play.pick(kRemover);
        m_play.rubOver(kRemover, *s.oldPolish(1), 5);
        m_play.lift();
        m_headless.advance(0.6);
        m_play.pick(kMask);
        m_play.rubOver(kMask, *s.creamSpot(1), 5);
        m_play.lift();
        m_headless.advance(0.6);
        // Five rubs take 35 off the polish and add 10 to the cream, so the rounds end at 115 and
        // 10, then at 80 and 20.
        EXPECT_EQ(s.oldPolish(1)->opacity(), 150 - 35 * round);
        EXPECT_EQ(s.creamSpot(1)->opacity(), 10 * round);
    }
}

TEST_F(ManicureTest, TheMaskStepFadesTheDustAndTheCream) {
    reachTool(kMask);
    m_play.creamAllSpots();
    ManicureScene& s = scene();
    EXPECT_TRUE(s.isStepCounted(kMask));
    // The shower step has already played this sound, so only the increase counts.
    const int particleSounds = m_headless.audioCount("playEffect", "Particle_Sound.mp3");
    // 1.9 s and 2.1 s stand on either side of the moment when the sound plays and the fades are
    // over.
    m_headless.advance(1.9);
    EXPECT_EQ(m_headless.audioCount("playEffect", "Particle_Sound.mp3"), particleSounds);
    m_headless.advance(0.2);
    EXPECT_EQ(m_headless.audioCount("playEffect", "Particle_Sound.mp3"), particleSounds + 1);
    EXPECT_EQ(s.dust()->opacity(), 0);
    // The spots were filled to 255 to finish the step, so zero here means that the cream faded
    // afterwards.
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(s.creamSpot(n)->opacity(), 0) << n;
    EXPECT_EQ(s.toolPanel(kMask)->opacity(), 150);
    EXPECT_EQ(s.tick(3)->scale(), 1.0f);
}

// --- Steps and completion ---------------------------------------------------------------------

TEST_F(ManicureTest, CompletionSignalRunsExactlyOnceAtTheSixthStep) {
    ManicureScene& s = scene();
    int steps = 0;
    for (int tool : {kShower, kDryer, kCutter, kFile, kRemover, kMask}) {
        // A panel has to arrive before its tool can be picked: the dryer after the shower step,
        // the four later tools after the dryer step.
        if (tool == kDryer) m_play.waitForDryer();
        if (tool == kCutter) m_play.waitForLaterTools();
        EXPECT_EQ(m_headless.audioCount("playEffect", "ViewDone.mp3"), 0) << "before step " << tool;
        EXPECT_EQ(s.nextButton()->scale(), 0.0f);
        m_play.doStep(tool);
        ++steps;
        if (steps < ManicureScene::kSteps) {
            EXPECT_EQ(s.stepsDone(), steps);
        }
    }
    // The counter ends one past kSteps, which sets a finished level apart from one that has just
    // counted its last step.
    EXPECT_EQ(s.stepsDone(), ManicureScene::kSteps + 1);
    EXPECT_EQ(m_headless.audioCount("playEffect", "ViewDone.mp3"), 1);
    // Calls the check once more by hand; with the level already finished, it must not play the
    // signal again.
    s.LevelDoneCheck();
    EXPECT_EQ(m_headless.audioCount("playEffect", "ViewDone.mp3"), 1);
    m_headless.advance(0.6);
    EXPECT_FLOAT_EQ(s.retryButton()->scale(), 1.0f);
    // Next is still running an action, so its scale depends on the moment and only its being
    // visible can be checked.
    EXPECT_GT(s.nextButton()->scale(), 0.0f);
    EXPECT_GT(s.nextButton()->numberOfRunningActions(), 0);
}

// One of the four later tools and a moment in the short gap between its panel's return and its
// greying.
struct GreyingCase {
    const char* name;
    int tool;
    // A moment after the step when the panel shows again but is not greyed yet.
    double window;
};

void PrintTo(const GreyingCase& c, std::ostream* out) {
    *out << c.name;
}

class ManicureGreyingTest : public ManicureTest, public ::testing::WithParamInterface<GreyingCase> {};

TEST_P(ManicureGreyingTest, AFinishedToolCannotBeTakenBeforeItsPanelGreys) {
    const GreyingCase& c = GetParam();
    reachTool(c.tool);
    m_play.doStep(c.tool);
    ManicureScene& s = scene();
    // Two steps of preparation and the one just played.
    ASSERT_EQ(s.stepsDone(), 3);
    m_headless.advance(c.window);
    Sprite* panel = s.toolPanel(c.tool);
    // These two checks prove that the time really falls in the gap. If the animation times change,
    // the test stops here instead of passing on a hidden or greyed panel.
    ASSERT_GT(panel->scale(), 0.0f);
    ASSERT_EQ(panel->opacity(), 255);
    m_play.pick(c.tool);
    EXPECT_EQ(s.activeTool(), ManicureScene::kNoTool);
    m_play.moveTo(kEmptySpot);
    m_play.lift();
    // A pick that got through would risk counting the finished step twice.
    EXPECT_EQ(s.stepsDone(), 3);
    m_headless.advance(0.3);
    EXPECT_EQ(panel->opacity(), 150);
}

// Each tool has its own time because the closing animations differ in length: the file's panel is
// back at 1.8 s, so it is tested at 1.85 s.
INSTANTIATE_TEST_SUITE_P(Panels, ManicureGreyingTest,
                         ::testing::Values(GreyingCase{"Cutter", kCutter, 1.05},
                                           GreyingCase{"File", kFile, 1.85},
                                           GreyingCase{"Remover", kRemover, 0.6},
                                           GreyingCase{"Mask", kMask, 0.6}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// --- Fingers, log and the top bar -------------------------------------------------------------

TEST_F(ManicureTest, ASecondFingerNeitherTakesAnotherToolNorDropsTheFirst) {
    reachTool(kMask);
    ManicureScene& s = scene();
    // One finger rests on the hand, a second takes the mask, a third tries the remover.
    m_headless.touchDown(kEmptySpot, 2);
    m_play.pick(kMask, 0);
    // Remembered before the other fingers act, to show that none of them moves the mask.
    const Vec2 held = s.draggedTool(kMask)->position();
    m_play.pick(kRemover, 1);
    EXPECT_EQ(s.activeTool(), kMask);
    EXPECT_EQ(s.toolPanel(kRemover)->scale(), 1.0f);
    // The mask's loop must be on here, or the later check that other fingers leave it on would
    // mean nothing.
    ASSERT_TRUE(s.isToolSoundOn());
    // Moves and lifts both fingers that hold no tool; the scene has to follow only the finger that
    // took the mask.
    for (int finger : {1, 2}) {
        m_headless.touchMove(kEmptySpot, finger);
        m_headless.touchUp(kEmptySpot, finger);
    }
    EXPECT_EQ(s.activeTool(), kMask);
    EXPECT_TRUE(s.isToolSoundOn());
    EXPECT_TRUE(near(s.draggedTool(kMask)->position(), held));
    m_play.moveOver(kMask, *s.creamSpot(1), 0);
    EXPECT_EQ(s.creamSpot(1)->opacity(), 2);
    EXPECT_TRUE(near(s.draggedTool(kMask)->position(), s.touchPoint()));
    m_play.lift(0);
    EXPECT_EQ(s.activeTool(), ManicureScene::kNoTool);
    EXPECT_FALSE(s.isToolSoundOn());
}

TEST_F(ManicureTest, EveryTouchEndLogsTheConvertedPoint) {
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the previous sink must be put back before the test
    // returns. For that reason there is no fatal check in between.
    stage::LogSink previous =
        stage::setLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
    m_headless.tap(kEmptySpot);
    m_play.pick(kShower);
    m_headless.touchCancel({300.5f, 200.25f});
    stage::setLogSink(previous);
    // Two lines for two ended touches: the tap's release and the cancel. Picking the shower adds
    // none, as its finger is still down.
    EXPECT_EQ(lines, (std::vector<std::string>{"x: 512.000000 y: 60.000000", "x: 300.500000 y: 200.250000"}));
    // A cancel returns the tool like a lift.
    EXPECT_EQ(scene().activeTool(), ManicureScene::kNoTool);
    m_headless.advance(0.6);
    EXPECT_EQ(scene().toolPanel(kShower)->scale(), 1.0f);
}

TEST_F(ManicureTest, MenuShowsTheBannerAgainAndOpensTheLevelScreen) {
    // Drops the platform calls recorded while the scene was built, so the counts below belong to
    // the menu tap.
    m_headless.platform().clear();
    m_headless.tap(HeadlessEngine::worldCentre(*scene().menuButton()));
    m_headless.advance(0.3);
    // The banner comes back with the change of screen, between 0.3 s and 0.5 s after the tap, and
    // not at the tap itself.
    EXPECT_EQ(m_headless.platform().count("showBannerAd"), 0);
    m_headless.advance(0.2);
    EXPECT_EQ(m_headless.platform().count("showBannerAd"), 1);
    auto* loading = dynamic_cast<LoadingScreen*>(m_headless.runningLayer());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->level(), 20);
}

TEST_F(ManicureTest, RetryRebuildsTheLevelWithoutTheBanner) {
    // Retry has scale zero until the level is complete, so all six steps are played first.
    m_play.prepareLaterTools();
    for (int tool : {kCutter, kFile, kRemover, kMask}) m_play.doStep(tool);
    // Gives the retry button time to grow to full size before it is tapped.
    m_headless.advance(0.6);
    m_headless.platform().clear();
    m_headless.tap(HeadlessEngine::worldCentre(*scene().retryButton()));
    m_headless.advance(0.5);
    EXPECT_EQ(m_headless.platform().count("showBannerAd"), 0);
    auto* loading = dynamic_cast<LoadingScreen*>(m_headless.runningLayer());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->level(), 1);
    // The level is also kept in a global, which outlives the scene and is one reason why the
    // fixtures reset the globals.
    EXPECT_EQ(whichLevel, 1);
}

}  // namespace
