/*
 * Plays the pedicure game without a window, using scripted touches and a clock the tests advance,
 * then checks sprites, sounds, step counts and platform calls. PedicureTest opens the bride's
 * scene and waits until touches count; PedicureDriver turns tool numbers and targets into finger
 * positions on the same engine. Tables of cases carry the tools, rates, orders and both scenes
 * through shared test bodies. Many checks come in pairs, just before and just after a moment, to
 * pin when an animation, tick or sound happens, so an extra advance shifts the checks after it.
 */
#include "activities/handfoot/PedicureScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "activities/handfoot/Pedicure_Daddy.h"
#include "activities/handfoot/Pedicure_Girl.h"
#include "common/GameGlobals.h"
#include "engine/core/Log.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "menus/LoadingScreen.h"
#include "tests/support/GameBoot.h"
#include "tests/support/PedicureDriver.h"

namespace {

using stage::HeadlessEngine;
using stage::Sprite;
using stage::Vec2;

constexpr int kFile = PedicureScene::kFile;
constexpr int kMask = PedicureScene::kMask;
constexpr int kRemover = PedicureScene::kRemover;
constexpr int kWax = PedicureScene::kWax;
constexpr int kStrip = PedicureScene::kStrip;
// Nails, file markers, hairs, wax spots and strips are all numbered from 1 to kNails, so loops
// over them start at 1 and include kNails.
constexpr int kNails = PedicureTwin::kNails;

// Touch registration comes 2 s after the build; every tool has arrived by then.
constexpr double kRegistered = 2.05;
// Where no tool's hit brush reaches a target and no tool, strip or button lies.
constexpr Vec2 kEmptySpot{512, 60};

// The comparison is strict. The default of 0.01 absorbs float rounding; checks on a sprite in
// motion pass a wider tolerance, such as 0.5 for the rubbing file.
bool near(Vec2 a, Vec2 b, float tolerance = 0.01f) {
    return a.distance(b) < tolerance;
}

using Create = std::shared_ptr<stage::Scene> (*)();

// The engine member is built before the constructor body resets the globals, and gtest calls SetUp
// after both, so the game launches with reset globals. gtest makes a new fixture object for each
// test, so scenes and sound counts do not pass from one test to the next.
class PedicureTest : public ::testing::Test {
protected:
    PedicureTest() { resetGameGlobals(); }

    // May be called again within a test. The engine stays the same, so compare sound counts with
    // an earlier reading; the scene is a new one, so references to the former scene must be
    // fetched again. whichLevel is set between the launch and the creation, so it is in place
    // before the scene exists.
    void open(Create create, int level) {
        launchGame();
        whichLevel = level;
        showScene(m_headless, create());
        m_headless.advance(kRegistered);
    }
    void SetUp() override { open(&Pedicure_Girl::createScene, 3); }

    [[nodiscard]] PedicureScene& scene() const { return m_play.scene(); }

    // Plays what must come before `tool` can be taken.
    void reachTool(int tool) {
        // The strips depend on the wax step; the other four tools need nothing first, so for them
        // the scene is left as it was opened.
        if (tool != kStrip) return;
        m_play.waxAllSpots();
        m_play.waitForStrips();
    }

    // A sparkle may sound as either of two files, so tests compare this sum before and after an
    // event instead of expecting one name.
    [[nodiscard]] int sparkles() const {
        return m_headless.audioCount("playEffect", "Sparkle_1.mp3") +
               m_headless.audioCount("playEffect", "Sparkle_2.mp3");
    }

    // Asks for the loop flag as well as the id, so a one-shot sound does not count. Once the sound
    // has stopped, its id is no longer among the playing effects and the answer is false.
    [[nodiscard]] bool playing(unsigned id) {
        const auto effects = m_headless.audio().playingEffects();
        return std::any_of(effects.begin(), effects.end(),
                           [id](const auto& e) { return e.id == id && e.loop; });
    }

    // Must stay declared before m_play, which is built from it: members are constructed in the
    // order of declaration.
    HeadlessEngine m_headless{packOptions()};
    PedicureDriver m_play{m_headless};
};

// --- Building and layout ----------------------------------------------------------------------

struct TwinCase {
    const char* name;
    Create create;
    int level;
    const char* foot;
    // The foot is anchored at its top middle, so this is where its top edge sits: y 1068 is 300
    // above a screen 768 high, and 968 is 200 above.
    Vec2 footAt;
    // Where the file's hit brush sits from the finger; the groom's is 20 higher than the bride's.
    Vec2 fileBrush;
};

// gtest finds this by argument lookup, so it must stay in the same namespace as the type. It makes
// a failure show the case's name instead of the raw bytes of the struct.
void PrintTo(const TwinCase& c, std::ostream* out) {
    *out << c.name;
}

const TwinCase kTwins[] = {
    {.name = "Bride",
     .create = &Pedicure_Girl::createScene,
     .level = 3,
     .foot = "Pedicure_Leg_Girl.png",
     .footAt = {512, 1068},
     .fileBrush = {-20, 10}},
    {.name = "Groom",
     .create = &Pedicure_Daddy::createScene,
     .level = 6,
     .foot = "Pedicure_Leg_Daddy.png",
     .footAt = {512, 968},
     .fileBrush = {-20, 30}},
};

// Opens no scene itself. Each test builds its own engine, since the window's shape and what
// happens before the scene appears are part of what is checked.
class PedicureTwinTest : public ::testing::TestWithParam<TwinCase> {
protected:
    PedicureTwinTest() { resetGameGlobals(); }
};

TEST_P(PedicureTwinTest, BuildsTheFootHangingFromAboveAndPurgesTheCacheWithoutBannerCalls) {
    const TwinCase& c = GetParam();
    HeadlessEngine headless(packOptions());
    launchGame();
    { auto unused = headless.engine().textures().addImage("LS_Bg.png"); }
    // Forgets the calls made during the launch, so the empty list checked below speaks for showing
    // the pedicure alone.
    headless.platform().clear();
    showScene(headless, c.create());
    auto* pedicure = dynamic_cast<PedicureScene*>(headless.runningLayer());
    ASSERT_NE(pedicure, nullptr);
    // The picture entered the cache before the scene was shown, and the braces above ended the
    // test's own handle at once. Finding nothing here means that showing the scene cleared it out.
    EXPECT_EQ(headless.engine().textures().find("LS_Bg.png"), nullptr);
    EXPECT_EQ(pedicure->foot()->fileName(), c.foot);
    EXPECT_TRUE(near(pedicure->foot()->position(), c.footAt));
    EXPECT_EQ(pedicure->foot()->anchorPoint(), (Vec2{0.5f, 1.0f}));
    // Its top edge is above the screen; it hangs down past the toes.
    const stage::Rect foot = pedicure->foot()->boundingBox();
    EXPECT_GT(foot.maxY(), 768.0f);
    for (int n = 1; n <= kNails; ++n)
        EXPECT_TRUE(foot.containsPoint(pedicure->oldPolish(n)->position())) << n;
    EXPECT_TRUE(headless.platform().methods().empty());

    headless.advance(kRegistered);
    PedicureDriver play(headless);
    play.pick(kFile);
    play.moveTo({300, 100});
    // The brush must land at 280, 110 for the bride and at 280, 130 for the groom.
    EXPECT_TRUE(near(pedicure->hitBrush(1)->position(), Vec2{300, 100} + c.fileBrush));
}

// Whatever the window's shape, every tool, tick and target rests wholly on the screen, so that
// each can be seen and reached; in portrait the file rests nearer the toes and the wax box
// against the right edge.
TEST_P(PedicureTwinTest, EveryToolAndTargetRestsOnTheScreenInEveryWindowShape) {
    const TwinCase& c = GetParam();
    struct Shape {
        int width;
        int height;
        Vec2 fileRest;
        Vec2 waxRest;
    };
    // Both landscape shapes expect one set of rests and both portrait shapes another, whatever
    // their pixel counts. From landscape to portrait the file moves 256 to the left and the wax
    // box 84.
    for (const Shape& shape :
         {Shape{1024, 768, {824, 595}, {772, 275}}, Shape{768, 1024, {568, 595}, {688, 275}},
          Shape{1920, 1080, {824, 595}, {772, 275}}, Shape{1080, 1920, {568, 595}, {688, 275}}}) {
        SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
        // The globals outlive an engine, so each shape has to start from reset ones.
        resetGameGlobals();
        HeadlessEngine headless(packOptions(shape.width, shape.height));
        launchGame();
        showScene(headless, c.create());
        // Late enough for the tools to have arrived, yet before touch registration at 2 s, so the
        // layout is measured as the build left it.
        headless.advance(1.95);
        const auto* pedicure = dynamic_cast<PedicureScene*>(headless.runningLayer());
        ASSERT_NE(pedicure, nullptr);
        EXPECT_TRUE(near(pedicure->toolPanel(kFile)->position(), shape.fileRest));
        EXPECT_TRUE(near(pedicure->waxBox()->position(), shape.waxRest));
        std::vector<const Sprite*> shown{pedicure->toolPanel(kFile), pedicure->pinkBottle(),
                                         pedicure->toolPanel(kMask), pedicure->toolPanel(kRemover),
                                         pedicure->waxPanel(),       pedicure->waxBox(),
                                         pedicure->stripPanel()};
        for (int n = 1; n <= PedicureScene::kTicks; ++n) shown.push_back(pedicure->tick(n));
        for (int n = 1; n <= kNails; ++n) {
            for (const Sprite* target :
                 {pedicure->oldPolish(n), pedicure->waxSpot(n), pedicure->stripSpot(n)})
                shown.push_back(target);
        }
        for (int n = 1; n <= PedicureTwin::kCreamSpots; ++n) shown.push_back(pedicure->creamSpot(n));
        const stage::Size design = headless.director().designSize();
        for (const Sprite* sprite : shown) {
            // Bounding boxes are in the layer's coordinates while the limits are the design size,
            // so both corners are converted first. Comparing them directly would mislead wherever
            // the layer is shifted.
            const Vec2 low =
                pedicure->convertToWorldSpace({sprite->boundingBox().minX(), sprite->boundingBox().minY()});
            const Vec2 high =
                pedicure->convertToWorldSpace({sprite->boundingBox().maxX(), sprite->boundingBox().maxY()});
            EXPECT_TRUE(low.x >= 0 && low.y >= 0 && high.x <= design.width && high.y <= design.height)
                << sprite->fileName() << " spans " << low.x << "," << low.y << " to " << high.x << ","
                << high.y;
        }
    }
}

// The foot keeps its distance from the top edge and its middle in portrait; what is on it goes
// with it.
TEST_P(PedicureTwinTest, WhatIsOnTheFootMovesWithItInPortrait) {
    const TwinCase& c = GetParam();
    // Builds the scene at one window shape and returns each sprite's offset from the foot in a
    // fixed order, so index i means the same sprite in both runs. Plain values are returned
    // because the engine, and the scene with it, ends with the call.
    const auto onFoot = [&c](int width, int height) {
        resetGameGlobals();
        HeadlessEngine headless(packOptions(width, height));
        launchGame();
        showScene(headless, c.create());
        const auto* pedicure = dynamic_cast<PedicureScene*>(headless.runningLayer());
        std::vector<Vec2> offsets;
        if (pedicure == nullptr) return offsets;
        const Vec2 foot = pedicure->foot()->position();
        offsets.push_back(pedicure->dust()->position() - foot);
        for (int n = 1; n <= kNails; ++n) {
            for (const Sprite* s : {pedicure->crackedNail(n), pedicure->oldPolish(n), pedicure->fileMarker(n),
                                    pedicure->hair(n), pedicure->waxSpot(n), pedicure->stripSpot(n)})
                offsets.push_back(s->position() - foot);
        }
        for (int n = 1; n <= PedicureTwin::kCreamSpots; ++n)
            offsets.push_back(pedicure->creamSpot(n)->position() - foot);
        return offsets;
    };
    const std::vector<Vec2> landscape = onFoot(1024, 768);
    const std::vector<Vec2> portrait = onFoot(768, 1024);
    ASSERT_EQ(portrait.size(), landscape.size());
    // A layer of the wrong type yields an empty list, and two empty lists would pass the size
    // check and the loop, so emptiness has to fail here.
    ASSERT_FALSE(landscape.empty());
    for (std::size_t i = 0; i < landscape.size(); ++i) EXPECT_TRUE(near(portrait[i], landscape[i])) << i;
}

// The name field becomes the end of the test's name, which gtest requires to be unique within the
// suite and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Twins, PedicureTwinTest, ::testing::ValuesIn(kTwins),
                         [](const auto& tested) { return std::string(tested.param.name); });

// --- The tools --------------------------------------------------------------------------------

using SpriteOf = Sprite* (*)(const PedicureScene&);

// One row describes a tool's whole drag: taking it, working with it, its sound and its flight
// home. Sprites are given as functions of the scene because the rows are built before any scene
// exists.
struct ToolCase {
    const char* name;
    int tool;
    // What stays on show where the tool was taken, what hides while it is used, what shows.
    SpriteOf grip;
    // May be empty, as for the strip: taking one hides nothing.
    std::vector<SpriteOf> hidden;
    std::vector<SpriteOf> shown;
    float draggedScale;
    // Added to the touch point to place the dragged copy. The remover is held 30 above the finger;
    // the other tools sit right on it.
    Vec2 grabOffset;
    // Its hit brush, and where that sits from the finger.
    int brush;
    Vec2 brushOffset;
    // Null for a tool that makes no looping sound, and the sound test then expects silence.
    const char* loopSound;
    // The first target, and whether one move over it did the tool's work.
    SpriteOf target;
    // Must be false before the move and true after it. For the mask, remover and wax the value is
    // exact, so two moves' worth of work would fail as well: the remover takes 255 to 253, not
    // 251.
    bool (*worked)(const Sprite&);
    // Where the copy rests once home.
    Vec2 rest;
    // The copy's z-order on its way home: the wax and the strip stay above everything.
    int homewardZ = 100;
};

void PrintTo(const ToolCase& c, std::ostream* out) {
    *out << c.name;
}

// A tool number as template argument gives one plain function per tool, which fits the SpriteOf
// pointer. The same number yields the same address, and the search for the grip among the hidden
// parts relies on that.
template <int Tool>
Sprite* panelOf(const PedicureScene& s) {
    return s.toolPanel(Tool);
}
template <int Tool>
Sprite* draggedOf(const PedicureScene& s) {
    return s.draggedTool(Tool);
}
Sprite* pinkBottle(const PedicureScene& s) {
    return s.pinkBottle();
}
Sprite* openBottle(const PedicureScene& s) {
    return s.openBottle();
}
Sprite* waxPanel(const PedicureScene& s) {
    return s.waxPanel();
}
Sprite* stripPanel(const PedicureScene& s) {
    return s.stripPanel();
}
Sprite* marker1(const PedicureScene& s) {
    return s.fileMarker(1);
}
Sprite* cream1(const PedicureScene& s) {
    return s.creamSpot(1);
}
Sprite* polish1(const PedicureScene& s) {
    return s.oldPolish(1);
}
Sprite* wax1(const PedicureScene& s) {
    return s.waxSpot(1);
}
Sprite* strip1(const PedicureScene& s) {
    return s.stripSpot(1);
}

// The first three rows leave out homewardZ and get 100; the wax and the strip give 1000. The mask
// is taken by the pink bottle, which stays, while its own panel hides.
const ToolCase kToolCases[] = {
    {"File",
     kFile,
     panelOf<kFile>,
     {panelOf<kFile>},
     {draggedOf<kFile>},
     1.0f,
     {0, 0},
     1,
     {-20, 10},
     nullptr,
     marker1,
     [](const Sprite& s) { return s.scale() == 0.0f; },
     {824, 595}},
    {"Mask",
     kMask,
     pinkBottle,
     {panelOf<kMask>},
     {draggedOf<kMask>},
     1.0f,
     {0, 0},
     2,
     {-5, 0},
     "Mask Apply.mp3",
     cream1,
     [](const Sprite& s) { return s.opacity() == 5; },
     {221, 224}},
    {"Remover",
     kRemover,
     panelOf<kRemover>,
     {panelOf<kRemover>},
     {openBottle, draggedOf<kRemover>},
     0.8f,
     {0, 30},
     3,
     {-50, -20},
     nullptr,
     polish1,
     [](const Sprite& s) { return s.opacity() == 253; },
     {187, 562}},
    {"Wax",
     kWax,
     panelOf<kWax>,
     {panelOf<kWax>},
     {waxPanel, draggedOf<kWax>},
     1.0f,
     {0, 0},
     5,
     {130, 60},
     "Mask Apply.mp3",
     wax1,
     [](const Sprite& s) { return s.opacity() == 2; },
     {772, 275},
     1000},
    {"Strip",
     kStrip,
     stripPanel,
     {},
     {stripPanel, draggedOf<kStrip>},
     1.0f,
     {0, 0},
     6,
     {0, 0},
     nullptr,
     strip1,
     [](const Sprite& s) { return s.opacity() == 255; },
     {422, 223},
     1000},
};

// SetUp comes from PedicureTest, so these tests run on the bride's scene, and the file's brush
// offset in the table is hers.
class PedicureToolTest : public PedicureTest, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(PedicureToolTest, TakingShowsTheToolAtTheFingerAndAMoveWorksOnItsTarget) {
    const ToolCase& c = GetParam();
    reachTool(c.tool);
    // Read after reachTool, because reaching the strips plays the whole wax step, which has a tap
    // sound of its own.
    const int taps = m_headless.audioCount("playEffect", "TapItem.mp3");
    m_play.pick(c.tool);
    PedicureScene& s = scene();
    EXPECT_EQ(s.activeTool(), c.tool);
    EXPECT_EQ(m_headless.audioCount("playEffect", "TapItem.mp3"), taps + 1);
    // File, remover and wax list their grip among the hidden parts, so it must vanish. The mask's
    // bottle and the strip panel are not listed and must stay at full size.
    const bool gripHides = std::find(c.hidden.begin(), c.hidden.end(), c.grip) != c.hidden.end();
    EXPECT_FLOAT_EQ(c.grip(s)->scale(), gripHides ? 0.0f : 1.0f) << "the grip";
    for (SpriteOf part : c.hidden) EXPECT_FLOAT_EQ(part(s)->scale(), 0.0f);
    for (SpriteOf part : c.shown) EXPECT_GT(part(s)->scale(), 0.0f);
    Sprite* dragged = s.draggedTool(c.tool);
    EXPECT_FLOAT_EQ(dragged->scale(), c.draggedScale);
    EXPECT_EQ(dragged->localZOrder(), 1000);
    EXPECT_TRUE(near(dragged->position(), s.touchPoint() + c.grabOffset));

    Sprite* target = c.target(s);
    // Makes sure the target does not meet the condition before the tool has worked on it;
    // otherwise the check after the move would prove nothing.
    ASSERT_FALSE(c.worked(*target));
    m_play.moveOver(c.tool, *target);
    EXPECT_TRUE(c.worked(*target));
    // The file's and the strip's drags end with this very move, yet their brush is still expected
    // where the move put it.
    EXPECT_TRUE(near(s.hitBrush(c.brush)->position(), s.touchPoint() + c.brushOffset));
}

TEST_P(PedicureToolTest, LiftingSendsTheToolHomeAndItCanBeTakenAgain) {
    const ToolCase& c = GetParam();
    reachTool(c.tool);
    m_play.pick(c.tool);
    // Lifting away from the targets keeps the tool's work, which can end a drag early, out of this
    // test.
    m_play.moveTo(kEmptySpot);
    m_play.lift();
    PedicureScene& s = scene();
    EXPECT_EQ(s.activeTool(), PedicureScene::kNoTool);
    Sprite* dragged = s.draggedTool(c.tool);
    EXPECT_EQ(dragged->localZOrder(), c.homewardZ);
    // Enough time for the flight home. The copy must then be hidden at its rest, with the parts it
    // replaced back at full size.
    m_headless.advance(0.6);
    EXPECT_TRUE(near(dragged->position(), c.rest));
    EXPECT_FLOAT_EQ(dragged->scale(), 0.0f);
    for (SpriteOf part : c.hidden) EXPECT_FLOAT_EQ(part(s)->scale(), 1.0f);
    EXPECT_FLOAT_EQ(c.grip(s)->scale(), 1.0f);
    // The shown parts cannot be checked for zero as a group, because the strip panel is among them
    // and stays visible. The open bottle is the one that must go.
    if (c.tool == kRemover) {
        EXPECT_FLOAT_EQ(s.openBottle()->scale(), 0.0f);
    }
    // Idle brushes are parked far to the right of the screen, where they overlap no target.
    for (int n = 1; n <= PedicureScene::kBrushes; ++n) EXPECT_GE(s.hitBrush(n)->positionX(), 10000.0f);
    m_play.pick(c.tool);
    EXPECT_EQ(s.activeTool(), c.tool);
}

TEST_P(PedicureToolTest, ALoopingSoundPlaysWhileTheToolIsInTheHandAndStopsOnLiftOrCancel) {
    const ToolCase& c = GetParam();
    reachTool(c.tool);
    const int before = c.loopSound != nullptr ? m_headless.audioCount("playEffect", c.loopSound) : 0;
    m_play.pick(c.tool);
    // Five different points, x 512 to 516, make five real moves. The count below must still rise
    // by just one, so the loop belongs to the drag and not to the move.
    for (int i = 0; i < 5; ++i) m_play.moveTo(kEmptySpot + Vec2{static_cast<float>(i), 0});
    PedicureScene& s = scene();
    if (c.loopSound == nullptr) {
        EXPECT_FALSE(s.isToolSoundOn());
        return;
    }
    EXPECT_EQ(m_headless.audioCount("playEffect", c.loopSound), before + 1);
    // Kept from before the lift, so the later check asks about the very sound that was playing.
    const unsigned id = s.toolSoundId();
    EXPECT_TRUE(playing(id));
    m_play.lift();
    EXPECT_FALSE(playing(id));
    m_headless.advance(0.6);
    m_play.pick(c.tool);
    EXPECT_TRUE(playing(s.toolSoundId()));
    // A cancelled touch must end the drag as a lift does: sound off, hand empty and the copy on
    // its way home.
    m_headless.touchCancel(kEmptySpot);
    EXPECT_FALSE(playing(s.toolSoundId()));
    EXPECT_EQ(s.activeTool(), PedicureScene::kNoTool);
    m_headless.advance(0.6);
    EXPECT_TRUE(near(s.draggedTool(c.tool)->position(), c.rest));
}

INSTANTIATE_TEST_SUITE_P(Tools, PedicureToolTest, ::testing::ValuesIn(kToolCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// --- File -------------------------------------------------------------------------------------

TEST_F(PedicureTest, FilingEndsTheDragAfterEachNailAndTheFileComesHomeBeforeTheSparkle) {
    PedicureScene& s = scene();
    m_play.pick(kFile);
    // Between the first two nails the file touches both, and files only the first.
    const Vec2 between =
        (m_play.fingerFor(kFile, *s.fileMarker(1)) + m_play.fingerFor(kFile, *s.fileMarker(2))) * 0.5f;
    // fingerFor gives the finger position that brings the file's brush onto a marker, so the mean
    // of two such positions lays the brush across both.
    m_play.moveTo(between);
    const double filed = m_headless.now();
    // Advances to a moment counted from the filing, not by a step: at(0.4) after at(0.2) adds 0.2
    // s, less whatever time passed in between. The moments must therefore be asked for in rising
    // order.
    const auto at = [this, filed](double seconds) {
        m_headless.advance(seconds - (m_headless.now() - filed));
    };
    // Without this overlap, the second marker's untouched size would only show that the brush
    // missed it.
    ASSERT_TRUE(s.hitBrush(1)->boundingBox().intersectsRect(s.fileMarker(2)->boundingBox()));
    EXPECT_FLOAT_EQ(s.fileMarker(1)->scale(), 0.0f);
    EXPECT_FLOAT_EQ(s.fileMarker(2)->scale(), 1.0f);
    EXPECT_EQ(s.activeTool(), PedicureScene::kNoTool);
    const int sparklesBefore = sparkles();

    // The file rubs the nail twice while the crack fades for a second.
    const Vec2 nail = s.oldPolish(1)->position();
    at(0.2);
    EXPECT_TRUE(near(s.draggedTool(kFile)->position(), nail + Vec2{-20, -20}, 0.5f));
    at(0.4);
    EXPECT_TRUE(near(s.draggedTool(kFile)->position(), nail + Vec2{20, -20}, 0.5f));
    at(0.5);
    // Half way through a one-second fade, 255 has dropped to about 127. The margin of 5 equals
    // some 0.02 s of fading.
    EXPECT_NEAR(s.crackedNail(1)->opacity(), 127, 5);
    // The same finger goes on to the next nail: nothing happens there.
    m_play.moveOver(kFile, *s.fileMarker(2));
    // The drag ended with the first nail, so a finger that is still down holds no file until it
    // lifts and picks again.
    EXPECT_FLOAT_EQ(s.fileMarker(2)->scale(), 1.0f);
    m_play.lift();
    at(1.0);
    EXPECT_EQ(s.crackedNail(1)->opacity(), 0);
    EXPECT_FLOAT_EQ(s.crackedNail(1)->scale(), 0.0f);

    // Home at 1.8 s: the panel shows again, the copy hides, and the nail sparkles.
    at(1.75);
    // With the check at 1.8 s this pins the arrival to within 0.05 s. It also ties the sparkle to
    // the arrival and not to the end of the fade at 1 s.
    EXPECT_FLOAT_EQ(s.toolPanel(kFile)->scale(), 0.0f);
    EXPECT_EQ(sparkles(), sparklesBefore);
    at(1.8);
    EXPECT_FLOAT_EQ(s.toolPanel(kFile)->scale(), 1.0f);
    EXPECT_FLOAT_EQ(s.draggedTool(kFile)->scale(), 0.0f);
    EXPECT_TRUE(near(s.draggedTool(kFile)->position(), {824, 595}));
    EXPECT_EQ(sparkles(), sparklesBefore + 1);

    // Over a filed nail the file stays in hand.
    m_play.pick(kFile);
    // This marker shrank to nothing when its nail was filed, so the file finds no work here that
    // would end the drag.
    m_play.moveOver(kFile, *s.fileMarker(1));
    EXPECT_EQ(s.activeTool(), kFile);
}

// The polish is the nail's picture, but a wiped nail has no size left to file: the markers on
// it are what the file tests, so the nails can still be filed after the remover's step.
TEST_F(PedicureTest, NailsCanStillBeFiledOnceThePolishIsWiped) {
    m_play.wipeAllPolish();
    PedicureScene& s = scene();
    ASSERT_TRUE(s.isStepCounted(kRemover));
    m_headless.advance(1.0);
    m_play.fileAllNails();
    EXPECT_TRUE(s.isStepCounted(kFile));
    EXPECT_EQ(s.stepsDone(), 2);
    m_headless.advance(2.0);
    // An opacity of 150 is how a finished tool looks once greyed, and tick 1 is the file's.
    EXPECT_EQ(s.toolPanel(kFile)->opacity(), 150);
    EXPECT_EQ(s.tick(1)->opacity(), 255);
}

// --- Rates ------------------------------------------------------------------------------------

struct RateCase {
    const char* name;
    int tool;
    SpriteOf target;
    // The target's opacity before the first move; the opacity itself is the measure of progress.
    int start;
    // Its sign also tells the test which end to expect: below zero the target is wiped, otherwise
    // it fills.
    int perMove;
    // The move that finishes the target: full (255) or wiped off (0, and no size).
    int lastMove;
};

void PrintTo(const RateCase& c, std::ostream* out) {
    *out << c.name;
}

Sprite* cream2(const PedicureScene& s) {
    return s.creamSpot(2);
}
Sprite* polish3(const PedicureScene& s) {
    return s.oldPolish(3);
}
Sprite* wax4(const PedicureScene& s) {
    return s.waxSpot(4);
}

// Each case works on a target other than the first, on the bride's scene that PedicureTest opens.
class PedicureRateTest : public PedicureTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(PedicureRateTest, EachMoveChangesTheTargetByItsRateUntilItIsDone) {
    const RateCase& c = GetParam();
    m_play.pick(c.tool);
    PedicureScene& s = scene();
    Sprite* target = c.target(s);
    // Stops one move short of the end: cream then stands at 50 x 5 = 250, polish at 255 - 123 x 2
    // = 9 and wax at 125 x 2 = 250.
    for (int move = 1; move < c.lastMove; ++move) {
        m_play.rub(c.tool, *target);
        ASSERT_EQ(target->opacity(), c.start + c.perMove * move) << "move " << move;
    }
    const int before = sparkles();
    m_play.rub(c.tool, *target);
    const bool wiped = c.perMove < 0;
    // Cream arrives exactly, at 250 + 5. Wax would reach 252 and polish 7, so for those two the
    // finishing move has to jump the rest of the way, to 255 and 0.
    EXPECT_EQ(target->opacity(), wiped ? 0 : 255);
    if (wiped) {
        EXPECT_FLOAT_EQ(target->scale(), 0.0f);
    }
    EXPECT_EQ(sparkles(), before + 1);
    // A finished target takes no more, and sparkles no more.
    m_play.rub(c.tool, *target);
    EXPECT_EQ(target->opacity(), wiped ? 0 : 255);
    EXPECT_EQ(sparkles(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Rates, PedicureRateTest,
                         ::testing::Values(RateCase{"CreamGainsFive", kMask, cream2, 0, 5, 51},
                                           RateCase{"PolishLosesTwo", kRemover, polish3, 255, -2, 124},
                                           RateCase{"WaxGainsTwo", kWax, wax4, 0, 2, 126}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(PedicureTest, EveryCreamSpotUnderTheMaskTakesCreamButOneNailOrToeAtATime) {
    PedicureScene& s = scene();
    m_play.pick(kMask);
    m_play.moveTo((m_play.fingerFor(kMask, *s.creamSpot(1)) + m_play.fingerFor(kMask, *s.creamSpot(2))) *
                  0.5f);
    // Both spots lie under the brush, and each gains a full move's 5; the gain is not shared
    // between them.
    EXPECT_EQ(s.creamSpot(1)->opacity(), 5);
    EXPECT_EQ(s.creamSpot(2)->opacity(), 5);
    m_play.lift();
    m_headless.advance(0.6);
    // The remover's brush between two nails works on the first of them only.
    m_play.pick(kRemover);
    m_play.moveTo(
        (m_play.fingerFor(kRemover, *s.oldPolish(3)) + m_play.fingerFor(kRemover, *s.oldPolish(4))) * 0.5f);
    // Proves that the brush touches the second nail as well, so its unchanged 255 below comes from
    // the rule of one nail at a time and not from a miss.
    ASSERT_TRUE(s.hitBrush(3)->boundingBox().intersectsRect(s.oldPolish(4)->boundingBox()));
    EXPECT_EQ(s.oldPolish(3)->opacity(), 253);
    EXPECT_EQ(s.oldPolish(4)->opacity(), 255);
}

TEST_F(PedicureTest, PartialProgressStaysWhenTheFingerLifts) {
    PedicureScene& s = scene();
    for (int round = 1; round <= 2; ++round) {
        for (const auto& [tool, target] :
             {std::pair{kWax, s.waxSpot(2)}, std::pair{kRemover, s.oldPolish(2)}}) {
            m_play.pick(tool);
            m_play.rubOver(tool, *target, 5);
            m_play.lift();
            // Lets the tool reach home before the next one is picked.
            m_headless.advance(0.6);
        }
        // Five moves at 2 each make 10 a round: wax goes to 10 and then 20, polish to 245 and then
        // 235. Progress lost on lifting would leave the second round at 10 and 245.
        EXPECT_EQ(s.waxSpot(2)->opacity(), 10 * round);
        EXPECT_EQ(s.oldPolish(2)->opacity(), 255 - 10 * round);
    }
}

// --- Mask, wax and strips ---------------------------------------------------------------------

TEST_F(PedicureTest, TheMaskStepClearsTheDustAtOnceAndTheCreamAfter) {
    m_play.creamAllSpots();
    PedicureScene& s = scene();
    ASSERT_TRUE(s.isStepCounted(kMask));
    EXPECT_EQ(s.dust()->opacity(), 0);
    // The finished mask flies home above everything, as it was in the hand.
    EXPECT_EQ(s.draggedTool(kMask)->localZOrder(), 1000);
    // Read once the spots are full, since each full spot has sparkled by itself. The one sparkle
    // added later is the step's own.
    const int before = sparkles();
    // The advances from here add up to 0.45, 0.55, 0.75 and 1.55 s after the step. The bottle
    // greys between the first two, the cream is shrinking by the third, and by the last it is gone
    // and the sparkle has come.
    m_headless.advance(0.45);
    EXPECT_EQ(s.pinkBottle()->opacity(), 255);
    EXPECT_FLOAT_EQ(s.creamSpot(1)->scale(), 0.8f);
    m_headless.advance(0.1);
    EXPECT_EQ(s.pinkBottle()->opacity(), 150);
    EXPECT_EQ(s.toolPanel(kMask)->opacity(), 150);
    EXPECT_FLOAT_EQ(s.toolPanel(kMask)->scale(), 1.0f);
    m_headless.advance(0.2);
    // Tick numbers do not follow the order of the tools: the mask has 6, the wax 5, the strips 4
    // and the file 1.
    EXPECT_EQ(s.tick(6)->opacity(), 255);
    EXPECT_EQ(s.tick(2)->opacity(), 0);
    EXPECT_LT(s.creamSpot(2)->scale(), 0.8f);
    EXPECT_EQ(sparkles(), before);
    m_headless.advance(0.8);
    for (int n = 1; n <= PedicureTwin::kCreamSpots; ++n) EXPECT_FLOAT_EQ(s.creamSpot(n)->scale(), 0.0f) << n;
    EXPECT_EQ(sparkles(), before + 1);
}

// The strips lie on screen, greyed, from the start; they come only once the wax is on and the
// wax box has greyed, half a second after the wax step.
TEST_F(PedicureTest, TheStripsWaitForTheWax) {
    PedicureScene& s = scene();
    m_play.pick(kStrip);
    EXPECT_EQ(s.activeTool(), PedicureScene::kNoTool);
    // A refused pick still puts a finger down, so it has to be lifted before the next touch.
    m_play.lift();
    m_play.waxAllSpots();
    ASSERT_TRUE(s.isStepCounted(kWax));
    // The strip panel is at full opacity as soon as the wax step counts, yet a pick 0.3 s later is
    // still refused. The panel's look alone does not tell whether a strip can be taken.
    EXPECT_EQ(s.stripPanel()->opacity(), 255);
    m_headless.advance(0.3);
    m_play.pick(kStrip);
    EXPECT_EQ(s.activeTool(), PedicureScene::kNoTool);
    m_play.lift();
    m_headless.advance(0.3);
    EXPECT_EQ(s.waxBox()->opacity(), 150);
    EXPECT_EQ(s.waxPanel()->opacity(), 150);
    // At 0.6 s the wax box has greyed but its tick is still to come; the checks on either side of
    // the next advance catch the tick appearing.
    EXPECT_EQ(s.tick(5)->opacity(), 0);
    m_play.pick(kStrip);
    EXPECT_EQ(s.activeTool(), kStrip);
    m_headless.advance(0.2);
    EXPECT_EQ(s.tick(5)->opacity(), 255);
}

TEST_F(PedicureTest, StripsAreLaidOnePerDragAndCountOnceAllFiveAreOn) {
    reachTool(kStrip);
    PedicureScene& s = scene();
    m_play.pick(kStrip);
    m_play.moveOver(kStrip, *s.stripSpot(1));
    EXPECT_EQ(s.stripSpot(1)->opacity(), 255);
    EXPECT_FLOAT_EQ(s.draggedTool(kStrip)->scale(), 0.0f);
    EXPECT_EQ(s.activeTool(), PedicureScene::kNoTool);
    // The strip left the hand at the first spot, so the same finger, still down, must not lay a
    // second one.
    m_play.moveOver(kStrip, *s.stripSpot(2));
    EXPECT_EQ(s.stripSpot(2)->opacity(), 0);
    m_play.lift();
    const int steps = s.stepsDone();
    for (int n = 2; n <= kNails; ++n) {
        // On the last turn four strips are already on, and the step must still be open.
        EXPECT_FALSE(s.isStepCounted(kStrip)) << n;
        m_play.pick(kStrip);
        m_play.moveOver(kStrip, *s.stripSpot(n));
        m_play.lift();
    }
    EXPECT_TRUE(s.isStepCounted(kStrip));
    EXPECT_EQ(s.stepsDone(), steps + 1);
    EXPECT_EQ(s.stripPanel()->opacity(), 150);
    // With the step counted, a further pick must leave the hand empty, so no sixth strip can be
    // started.
    m_play.pick(kStrip);
    EXPECT_EQ(s.activeTool(), PedicureScene::kNoTool);
}

TEST_F(PedicureTest, ATapPeelsALaidStripWithItsHairAndWaxAndCountsNothing) {
    reachTool(kStrip);
    // The wax step's own sparkle has come by now.
    m_headless.advance(0.5);
    PedicureScene& s = scene();
    // Not laid yet: a tap there peels nothing.
    m_play.peel(3);
    EXPECT_FALSE(s.isPeeled(3));
    for (int n : {2, 3}) {
        m_play.pick(kStrip);
        m_play.moveOver(kStrip, *s.stripSpot(n));
        m_play.lift();
    }
    const int steps = s.stepsDone();
    const int taps = m_headless.audioCount("playEffect", "TapItem.mp3");
    // Read before the peel, because peeling moves the strip spot beyond x 10000 while another
    // sprite plays the peel at the old place.
    const Vec2 place = s.stripSpot(3)->position();
    m_play.peel(3);
    EXPECT_TRUE(s.isPeeled(3));
    EXPECT_EQ(m_headless.audioCount("playEffect", "TapItem.mp3"), taps);
    EXPECT_GT(s.stripSpot(3)->positionX(), 10000.0f);
    // The peeling sprite is recognised by its z-order, its visible size and the exact place. The
    // strip spot cannot be mistaken for it, having just moved away.
    auto* peeling = dynamic_cast<Sprite*>(m_headless.find([place](const stage::Node& n) {
        return n.typeName() == "Sprite" && n.localZOrder() == 1000 && n.scale() > 0.0f &&
               n.position() == place;
    }));
    ASSERT_NE(peeling, nullptr);
    const int before = sparkles();
    m_headless.advance(0.55);
    EXPECT_EQ(peeling->fileName(), "PV_Sticker2.png");
    // This makes 1.45 s since the peel: the hair is still there and no sparkle has come. The next
    // 0.1 s crosses the moment when strip, hair and wax vanish together.
    m_headless.advance(0.9);
    EXPECT_FLOAT_EQ(s.hair(3)->scale(), 1.0f);
    EXPECT_EQ(sparkles(), before);
    m_headless.advance(0.1);
    for (const Sprite* gone : {peeling, s.hair(3), s.waxSpot(3)}) EXPECT_FLOAT_EQ(gone->scale(), 0.0f);
    // The strip on nail 2 was laid but not peeled, so its hair has to stay.
    EXPECT_FLOAT_EQ(s.hair(2)->scale(), 1.0f);
    EXPECT_EQ(sparkles(), before + 1);
    EXPECT_EQ(s.stepsDone(), steps);
    // The place it was peeled from holds nothing more to peel.
    m_headless.tap(place);
    EXPECT_EQ(sparkles(), before + 1);
}

// --- Steps and completion ---------------------------------------------------------------------

struct OrderCase {
    const char* name;
    Create create;
    int level;
    std::array<int, 5> order;
};

void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.name;
}

class PedicureOrderTest : public PedicureTest, public ::testing::WithParamInterface<OrderCase> {
protected:
    // Replaces the base's SetUp, so just the case's own scene is opened, bride or groom.
    void SetUp() override { open(GetParam().create, GetParam().level); }
};

// Wiping before filing is the order that once left the file nothing to file.
TEST_P(PedicureOrderTest, TheFiveStepsCompleteInAnyOrderOnceAndPeelingIsNotNeeded) {
    PedicureScene& s = scene();
    int done = 0;
    for (int tool : GetParam().order) {
        EXPECT_EQ(m_headless.audioCount("playEffect", "ViewDone.mp3"), 0) << "before " << tool;
        if (tool == kStrip) m_play.waitForStrips();
        m_play.doStep(tool);
        ++done;
        EXPECT_TRUE(s.isStepCounted(tool)) << tool;
        // After the last step the counter reads kSteps + 1, one more than the steps played, so the
        // plain comparison holds only up to the step before it.
        if (done < PedicureScene::kSteps) {
            EXPECT_EQ(s.stepsDone(), done);
        }
        // Shorter than the greying and sparkles that follow a step, so the next step begins while
        // the effects of the last are still running.
        m_headless.advance(0.2);
    }
    EXPECT_EQ(s.stepsDone(), PedicureScene::kSteps + 1);
    EXPECT_EQ(m_headless.audioCount("playEffect", "ViewDone.mp3"), 1);
    // One more call after the end must not finish the level again: the sound count stays at 1.
    s.LevelDoneCount();
    EXPECT_EQ(m_headless.audioCount("playEffect", "ViewDone.mp3"), 1);
    m_headless.advance(0.6);
    EXPECT_FLOAT_EQ(s.retryButton()->scale(), 1.0f);
    EXPECT_GT(s.nextButton()->numberOfRunningActions(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, PedicureOrderTest,
    ::testing::Values(
        OrderCase{"BrideInOrder", &Pedicure_Girl::createScene, 3, {kFile, kMask, kRemover, kWax, kStrip}},
        OrderCase{"BrideWipingFirst", &Pedicure_Girl::createScene, 3, {kRemover, kWax, kStrip, kMask, kFile}},
        OrderCase{"GroomWaxFirst", &Pedicure_Daddy::createScene, 6, {kWax, kStrip, kFile, kRemover, kMask}},
        OrderCase{"GroomMixed", &Pedicure_Daddy::createScene, 6, {kMask, kRemover, kWax, kFile, kStrip}}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct GreyingCase {
    const char* name;
    int tool;
    // A moment after the step when the tool can be seen whole and not yet greyed.
    double window;
};

void PrintTo(const GreyingCase& c, std::ostream* out) {
    *out << c.name;
}

class PedicureGreyingTest : public PedicureTest, public ::testing::WithParamInterface<GreyingCase> {};

// The file's and the remover's panels come back at full opacity a moment before they grey; a
// tool whose step is counted is not taken then, so no move can count its step again.
TEST_P(PedicureGreyingTest, AFinishedToolCannotBeTakenBeforeItGreys) {
    const GreyingCase& c = GetParam();
    m_play.doStep(c.tool);
    PedicureScene& s = scene();
    ASSERT_EQ(s.stepsDone(), 1);
    // Each window fits the tool's timing. The file's panel returns 1.8 s after its nail is filed,
    // so 1.85 falls just after that; the mask's bottle greys between 0.45 and 0.55 s, so 0.3 falls
    // before it.
    m_headless.advance(c.window);
    const Sprite* grip = s.toolGrip(c.tool);
    // These two conditions confirm the moment is the intended one: the grip is visible and not yet
    // greyed, so its look gives no cause for the refusal below.
    ASSERT_GT(grip->scale(), 0.0f);
    ASSERT_EQ(grip->opacity(), 255);
    m_play.pick(c.tool);
    EXPECT_EQ(s.activeTool(), PedicureScene::kNoTool);
    m_play.moveTo(kEmptySpot);
    m_play.lift();
    EXPECT_EQ(s.stepsDone(), 1);
    m_headless.advance(0.3);
    EXPECT_EQ(grip->opacity(), 150);
}

INSTANTIATE_TEST_SUITE_P(Panels, PedicureGreyingTest,
                         ::testing::Values(GreyingCase{"File", kFile, 1.85},
                                           GreyingCase{"Remover", kRemover, 0.6},
                                           GreyingCase{"Mask", kMask, 0.3}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Tick 4 and one sparkle come once, 1.5 s after the fifth peel, whether the mask was done first
// or not; later touches bring no more, and a tool dragged after it still flies home.
TEST_F(PedicureTest, TheStripsTickAndSparkleComeOnceAfterTheFifthPeel) {
    for (bool maskFirst : {true, false}) {
        SCOPED_TRACE(maskFirst ? "mask first" : "mask later");
        resetGameGlobals();
        // Opens a new scene on the engine that SetUp already used, so the scene reference is
        // fetched after this call and sounds are compared with a reading taken in the same turn.
        open(&Pedicure_Girl::createScene, 3);
        PedicureScene& s = scene();
        if (maskFirst) m_play.creamAllSpots();
        m_play.waxAllSpots();
        m_play.waitForStrips();
        m_play.layAllStrips();
        m_headless.advance(2.0);
        for (int n = 1; n < kNails; ++n) m_play.peel(n);
        // Longer than the 1.5 s a peel takes, so the sparkles of the first four strips are over
        // before the count is read.
        m_headless.advance(2.0);
        EXPECT_EQ(s.tick(4)->opacity(), 0);
        const int before = sparkles();
        m_play.peel(kNails);
        m_headless.advance(1.45);
        EXPECT_EQ(s.tick(4)->opacity(), 0);
        EXPECT_EQ(sparkles(), before);
        m_headless.advance(0.1);
        EXPECT_EQ(s.tick(4)->opacity(), 255);
        // The last strip's own sparkle and the step's.
        EXPECT_EQ(sparkles(), before + 2);

        // Taps and waits that outlast the 1.5 s delay, so a tick or sparkle set off a second time
        // would have time to show in the count below.
        for (int i = 0; i < 3; ++i) {
            m_headless.tap(kEmptySpot);
            m_headless.advance(0.5);
        }
        m_play.pick(kRemover);
        m_play.moveOver(kRemover, *s.oldPolish(1));
        m_play.lift();
        m_headless.advance(2.0);
        EXPECT_EQ(sparkles(), before + 2);
        EXPECT_TRUE(near(s.draggedTool(kRemover)->position(), {187, 562}));
        EXPECT_FLOAT_EQ(s.toolPanel(kRemover)->scale(), 1.0f);
    }
}

// A peel holds the hand until the finger lifts, with nothing to drag: the finger moves nothing.
TEST_F(PedicureTest, WhileAStripIsPeeledTheFingerMovesNothing) {
    reachTool(kStrip);
    PedicureScene& s = scene();
    m_play.pick(kStrip);
    m_play.moveOver(kStrip, *s.stripSpot(4));
    m_play.lift();
    std::vector<Vec2> before;
    for (int tool : {kFile, kMask, kRemover, kWax, kStrip}) before.push_back(s.draggedTool(tool)->position());
    // Puts the finger down and leaves it there, so the scene can be examined in the middle of a
    // peel. The strip's centre is read now, before the peel moves the strip spot away.
    m_headless.touchDown(HeadlessEngine::worldCentre(*s.stripSpot(4)));
    // A peel occupies the hand under kPeel plus the strip's number, which is why another tool
    // finds the hand taken.
    EXPECT_EQ(s.activeTool(), PedicureScene::kPeel + 4);
    // The finger runs from x 300 to 490, the point where it finally lifts.
    for (int i = 0; i < 20; ++i) m_play.moveTo({300.0f + 10.0f * static_cast<float>(i), 300});
    std::vector<Vec2> after;
    for (int tool : {kFile, kMask, kRemover, kWax, kStrip}) after.push_back(s.draggedTool(tool)->position());
    // An exact comparison, with no tolerance: the copies must not have moved at all.
    EXPECT_EQ(after, before);
    // No other tool is taken meanwhile.
    m_play.pick(kMask, 1);
    EXPECT_EQ(s.activeTool(), PedicureScene::kPeel + 4);
    m_play.lift(1);
    m_headless.touchUp({490, 300});
    EXPECT_EQ(s.activeTool(), PedicureScene::kNoTool);
}

// --- Fingers, log and the top bar -------------------------------------------------------------

TEST_F(PedicureTest, ASecondFingerNeitherTakesAnotherToolNorDropsTheFirst) {
    PedicureScene& s = scene();
    // An idle finger goes down first, to show that the hand belongs to the finger that took a tool
    // and not to the first one on the screen.
    m_headless.touchDown(kEmptySpot, 2);
    m_play.pick(kWax, 0);
    m_play.pick(kRemover, 1);
    EXPECT_EQ(s.activeTool(), kWax);
    EXPECT_FLOAT_EQ(s.toolPanel(kRemover)->scale(), 1.0f);
    // If the scene did not check which finger a move or lift came from, these would pull the wax
    // away, drop it or stop its sound.
    for (int finger : {1, 2}) {
        m_headless.touchMove(kEmptySpot, finger);
        m_headless.touchUp(kEmptySpot, finger);
    }
    EXPECT_EQ(s.activeTool(), kWax);
    EXPECT_TRUE(s.isToolSoundOn());
    m_play.moveOver(kWax, *s.waxSpot(1), 0);
    EXPECT_EQ(s.waxSpot(1)->opacity(), 2);
    m_play.lift(0);
    EXPECT_EQ(s.activeTool(), PedicureScene::kNoTool);
    EXPECT_FALSE(s.isToolSoundOn());
}

TEST_F(PedicureTest, EveryTouchEndLogsTheConvertedPoint) {
    std::vector<std::string> lines;
    // The new sink writes into the local lines through a reference, so the previous sink must be
    // put back before lines goes out of scope.
    stage::LogSink previous =
        stage::setLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
    m_headless.tap(kEmptySpot);
    // Touching down logs nothing: the two expected lines come from two touch ends, the tap's lift
    // and the cancel.
    m_play.pick(kMask);
    m_headless.touchCancel({300.5f, 200.25f});
    stage::setLogSink(previous);
    // The values 300.5 and 200.25 have exact binary forms, so six decimals print them without
    // rounding noise.
    EXPECT_EQ(lines, (std::vector<std::string>{"x: 512.000000 y: 60.000000", "x: 300.500000 y: 200.250000"}));
}

// Unlike the manicure, the pedicure leaves the banner alone; Next leads on from the soak's level.
TEST_F(PedicureTest, NextLeadsOnFromTheSoaksLevelWithoutBannerCalls) {
    m_play.playToTheEnd();
    // Drops the calls recorded while the level was played, so the zero banner counts below concern
    // what Next sets off.
    m_headless.platform().clear();
    m_headless.tap(HeadlessEngine::worldCentre(*scene().nextButton()));
    // The scene was opened with level 3. The global moves on with the tap itself, before the
    // loading screen is up.
    EXPECT_EQ(whichLevel, 4);
    m_headless.advance(0.5);
    auto* loading = dynamic_cast<LoadingScreen*>(m_headless.runningLayer());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->level(), 4);
    EXPECT_EQ(m_headless.platform().count("showBannerAd"), 0);
    EXPECT_EQ(m_headless.platform().count("hideBannerAd"), 0);
}

}  // namespace
