/*
 * Drives DraggedTools inside a headless engine and checks what can be seen from outside: sprite
 * positions, scales and z-orders, plus the recorded audio calls. A tool is found with toolAt,
 * taken with pickUp, led with follow, emptied from the hand with release or letGo, and sent back
 * with flyHome. The fixtures own the engine and keep raw pointers to sprites in its running scene,
 * so tests read results straight off those sprites. Time passes only when a test steps or advances
 * the engine, which lets flights be examined half way and after landing.
 */
#include "activities/frame/DraggedTools.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/harness/HeadlessEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using stage::Vec2;

namespace {

// Handed to addTo, and later what activeTool and release report for an empty hand, so no tool may
// use this number.
constexpr int kNoTool = -1;
constexpr int kSponge = 3;
constexpr int kJug = 7;

// A scene with two tools: a sponge whose panel stays put while an in-use copy is dragged, and a
// jug that moves whole. Only the sponge has a hit brush and a loop sound.
class DraggedToolsTest : public ::testing::Test {
protected:
    // Pictures are registered before any sprite asks for them by name, and the scene is running
    // before the tools are added to its layer.
    DraggedToolsTest() {
        m_headless.addMemoryPicture("sponge.png", 60, 60);
        m_headless.addMemoryPicture("jug.png", 80, 100);
        m_headless.addMemoryPicture("brush.png", 20, 20);
        m_headless.addMemoryPicture("spot.png", 10, 10);
        auto scene = stage::Scene::create();
        auto layer = stage::Layer::create();
        m_layer = layer.get();
        scene->addChild(layer);
        m_headless.director().runWithScene(scene);
        m_headless.step();

        m_spongePanel = add("sponge.png", {100, 500}, 1.0f);
        // The copy lies exactly over its panel at scale 0, so it is there but not seen until the
        // tool is picked up.
        m_spongeCopy = add("sponge.png", {100, 500}, 0.0f);
        m_jug = add("jug.png", {100, 300}, 1.0f);
        m_brush = add("brush.png", {10000, 10000}, 1.0f);
        m_brush->setVisible(false);
        m_tools = DraggedTools::addTo(*m_layer, kNoTool);
        // The two scales differ from each other and from the 1.0 the panel starts with, so a test
        // can tell which one was applied. The grab offset and brush offset also lie on different
        // axes, which keeps them from being mistaken for each other.
        m_tools->add({.number = kSponge,
                      .panel = m_spongePanel,
                      .dragged = m_spongeCopy,
                      .grabOffset = {0, 10},
                      .brush = m_brush,
                      .brushOffset = {-40, 0},
                      .loopSound = "Rub.mp3",
                      .rest = {100, 500},
                      .draggedScale = 0.8f,
                      .panelScale = 0.9f});
        // Panel and dragged are the same sprite here, and scales, offsets, brush and sound are
        // left at their defaults.
        m_tools->add({.number = kJug, .panel = m_jug, .dragged = m_jug, .rest = {100, 300}});
    }

    stage::Sprite* add(const char* picture, Vec2 at, float scale) {
        auto sprite = stage::Sprite::create(picture);
        sprite->setPosition(at);
        sprite->setScale(scale);
        // The raw pointer is taken before the move, which gives up the local handle; from then on
        // the layer keeps the sprite alive.
        stage::Sprite* raw = sprite.get();
        m_layer->addChild(std::move(sprite));
        return raw;
    }

    // Counts starts only: a loop that has been stopped still counts, and effects played once do
    // not.
    [[nodiscard]] int loopsStarted() const {
        int loops = 0;
        for (const auto& call : m_headless.audioCalls())
            loops += call.op == "playEffect" && call.loop ? 1 : 0;
        return loops;
    }

    stage::HeadlessEngine m_headless;
    stage::Layer* m_layer = nullptr;
    stage::Sprite* m_spongePanel = nullptr;
    stage::Sprite* m_spongeCopy = nullptr;
    stage::Sprite* m_jug = nullptr;
    stage::Sprite* m_brush = nullptr;
    DraggedTools* m_tools = nullptr;
};

}  // namespace

TEST_F(DraggedToolsTest, TheFirstToolUnderTheFingerThatMayBeTakenIsOffered) {
    const auto any = [](const DraggedTool&) { return true; };
    EXPECT_EQ(m_tools->toolAt({100, 500}, any)->number, kSponge);
    EXPECT_EQ(m_tools->toolAt({100, 300}, any)->number, kJug);
    EXPECT_EQ(m_tools->toolAt({500, 500}, any), nullptr);
    // Refusing the sponge leaves nothing at this point, since the jug stands 200 units lower and
    // is only 100 high.
    EXPECT_EQ(m_tools->toolAt({100, 500}, [](const DraggedTool& t) { return t.number != kSponge; }), nullptr);
}

TEST_F(DraggedToolsTest, APickedToolComesToTheFingerInPlaceOfItsPanelWithItsSound) {
    m_tools->pickUp(kSponge, 0, {400, 400});
    EXPECT_EQ(m_tools->activeTool(), kSponge);
    EXPECT_FLOAT_EQ(m_spongePanel->scale(), 0.0f);
    EXPECT_FLOAT_EQ(m_spongeCopy->scale(), 0.8f);
    // The finger at (400, 400) plus the grab offset (0, 10).
    EXPECT_EQ(m_spongeCopy->position(), (Vec2{400, 410}));
    EXPECT_EQ(m_spongeCopy->localZOrder(), 1000);
    // The brush offset counts from the finger, not from the copy: 400 - 40 = 360, while y stays
    // 400 and not 410.
    EXPECT_EQ(m_brush->position(), (Vec2{360, 400}));
    EXPECT_TRUE(m_tools->isSoundOn());
    EXPECT_EQ(loopsStarted(), 1);

    m_tools->follow({300, 200});
    EXPECT_EQ(m_spongeCopy->position(), (Vec2{300, 210}));
    EXPECT_EQ(m_brush->position(), (Vec2{260, 200}));
    auto spot = stage::Sprite::create("spot.png");
    // The 20 x 20 brush centred on (260, 200) covers x 250 to 270. The 10 x 10 spot covers 257 to
    // 267 here and overlaps it; moved to x = 300 it begins at 295 and is clear.
    spot->setPosition(262, 205);
    EXPECT_TRUE(m_tools->brushTouches(*spot));
    spot->setPosition(300, 205);
    EXPECT_FALSE(m_tools->brushTouches(*spot));
}

TEST_F(DraggedToolsTest, LiftingEmptiesTheHandStopsTheSoundAndParksTheBrush) {
    m_tools->pickUp(kSponge, 0, {400, 400});
    // Read while the loop is still running, to match it with the id in the stop call below.
    const unsigned sound = m_tools->soundId();
    EXPECT_EQ(m_tools->release(), kSponge);
    EXPECT_EQ(m_tools->activeTool(), kNoTool);
    EXPECT_FALSE(m_tools->isSoundOn());
    ASSERT_EQ(m_headless.audioCalls().back().op, "stopEffect");
    EXPECT_EQ(m_headless.audioCalls().back().id, sound);
    EXPECT_GT(m_brush->position().x, 10000.0f);
    // Releasing an empty hand is allowed and reports no tool.
    EXPECT_EQ(m_tools->release(), kNoTool);
}

// The tool works where the finger has gone more than a unit since it last worked; a new pick-up
// starts the count afresh where the finger takes it.
TEST_F(DraggedToolsTest, TheToolWorksOnlyOnceTheFingerHasGoneMoreThanAUnit) {
    m_tools->pickUp(kSponge, 0, {400, 400});
    EXPECT_FALSE(m_tools->worksAt({400, 400}));
    EXPECT_FALSE(m_tools->worksAt({400.6f, 400}));
    // Measured from 400, where the tool was picked up, this is 1.2 units. Measured from the
    // refused 400.6 it would be only 0.6, so a refused move must not shift the reference point.
    EXPECT_TRUE(m_tools->worksAt({401.2f, 400}));
    EXPECT_FALSE(m_tools->worksAt({401.2f, 400})) << "a finger that rests works no more";
    EXPECT_TRUE(m_tools->worksAt({401.2f, 408}));
    m_tools->release();
    m_tools->pickUp(kJug, 0, {100, 300});
    // Only 0.9 from the new pick-up, but about 300 from where the sponge last worked; a reference
    // left over from before would make this true.
    EXPECT_FALSE(m_tools->worksAt({100.9f, 300}));
}

TEST_F(DraggedToolsTest, AToolLetGoMidDragKeepsItsSoundUntilTheFingerLifts) {
    m_tools->pickUp(kSponge, 4, {400, 400});
    m_tools->letGo();
    EXPECT_FALSE(m_tools->holdsTool());
    EXPECT_TRUE(m_tools->isSoundOn());
    EXPECT_TRUE(m_tools->isOtherFinger(5)) << "the finger that held the tool is still down";
    EXPECT_FALSE(m_tools->isOtherFinger(4));
    m_tools->release();
    EXPECT_FALSE(m_tools->isSoundOn());
    // After release no finger is remembered, so none counts as another one.
    EXPECT_FALSE(m_tools->isOtherFinger(5));
}

TEST_F(DraggedToolsTest, ASecondPickUpDoesNotStartASecondLoop) {
    m_tools->pickUp(kSponge, 0, {400, 400});
    m_tools->letGo();
    // letGo left the first loop running, so this pick-up has to carry on with it.
    m_tools->pickUp(kSponge, 0, {400, 400});
    EXPECT_EQ(loopsStarted(), 1);
}

TEST_F(DraggedToolsTest, LeavingTheSceneStopsTheLoopSound) {
    m_tools->pickUp(kSponge, 0, {400, 400});
    const unsigned sound = m_tools->soundId();
    m_headless.director().replaceScene(stage::Scene::create());
    m_headless.step(2);
    const auto& calls = m_headless.audioCalls();
    // Searches all the calls, so the stop need not be the last thing the scene change did to the
    // audio.
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [sound](const auto& c) { return c.op == "stopEffect" && c.id == sound; }));
}

TEST_F(DraggedToolsTest, FlyingHomeBringsTheCopyBackAndThenShowsThePanelAgain) {
    m_tools->pickUp(kSponge, 0, {400, 400});
    m_tools->release();
    m_tools->flyHome(kSponge, 0.5f);
    EXPECT_EQ(m_spongeCopy->localZOrder(), 100);
    // Half of the 0.5 second flight; the next advance brings it to 0.55, just past the landing.
    m_headless.advance(0.25);
    EXPECT_GT(m_spongeCopy->position().distance({100, 500}), 1.0f);
    EXPECT_FLOAT_EQ(m_spongePanel->scale(), 0.0f);
    m_headless.advance(0.3);
    EXPECT_LT(m_spongeCopy->position().distance({100, 500}), 0.01f);
    EXPECT_FLOAT_EQ(m_spongeCopy->scale(), 0.0f);
    // The tool's own panelScale, not the 1.0 the sprite was created with.
    EXPECT_FLOAT_EQ(m_spongePanel->scale(), 0.9f);
}

TEST_F(DraggedToolsTest, AToolThatMovesWholeIsItsOwnCopy) {
    m_tools->pickUp(kJug, 0, {500, 250});
    // Hiding the panel or the copy, as is done for the sponge, would make the jug itself vanish,
    // both here and after landing.
    EXPECT_FLOAT_EQ(m_jug->scale(), 1.0f);
    EXPECT_EQ(m_jug->position(), (Vec2{500, 250}));
    EXPECT_FALSE(m_tools->isSoundOn());
    m_tools->release();
    m_tools->flyHome(kJug, 0.5f);
    m_headless.advance(0.6);
    EXPECT_EQ(m_jug->position(), (Vec2{100, 300}));
    EXPECT_FLOAT_EQ(m_jug->scale(), 1.0f);
}

// A mask that lies on its bottle: the bottle is tapped and stays, the mask on it hides while its
// copy is in the hand, and the bottle's lid opens meanwhile.
class GrippedToolTest : public DraggedToolsTest {
protected:
    static constexpr int kMask = 5;
    static constexpr int kTap = 6;

    // Runs after the base constructor, so the layer and m_tools already exist. Around their
    // centres the bottle covers x 560 to 640 and y 250 to 350, the mask x 590 to 650 and y 250 to
    // 310; the test points rely on where these differ.
    GrippedToolTest() {
        m_bottle = add("jug.png", {600, 300}, 1.0f);
        m_mask = add("sponge.png", {620, 280}, 1.0f);
        m_maskCopy = add("sponge.png", {620, 280}, 0.0f);
        m_lid = add("spot.png", {600, 360}, 0.0f);
        m_spot = add("spot.png", {800, 600}, 1.0f);
        m_tools->add({.number = kMask,
                      .panel = m_mask,
                      .dragged = m_maskCopy,
                      .rest = {620, 280},
                      .grip = m_bottle,
                      .opened = m_lid});
        // A tool with a grip alone: it can be found and held but has no sprite to move.
        m_tools->add({.number = kTap, .grip = m_spot});
    }

    stage::Sprite* m_bottle = nullptr;
    stage::Sprite* m_mask = nullptr;
    stage::Sprite* m_maskCopy = nullptr;
    stage::Sprite* m_lid = nullptr;
    stage::Sprite* m_spot = nullptr;
};

TEST_F(GrippedToolTest, AToolWithAGripIsTakenByItAndLeavesItInPlace) {
    const auto any = [](const DraggedTool&) { return true; };
    // The mask's own corner outside the bottle does not take it.
    EXPECT_EQ(m_tools->toolAt({645, 255}, any), nullptr);
    // Inside the bottle but above the mask's upper edge at 310, so only the grip can have
    // answered.
    ASSERT_EQ(m_tools->toolAt({600, 330}, any)->number, kMask);
    m_tools->pickUp(kMask, 0, {600, 330});
    EXPECT_FLOAT_EQ(m_bottle->scale(), 1.0f);
    EXPECT_FLOAT_EQ(m_mask->scale(), 0.0f);
    EXPECT_FLOAT_EQ(m_maskCopy->scale(), 1.0f);
    EXPECT_FLOAT_EQ(m_lid->scale(), 1.0f);

    m_tools->release();
    m_tools->flyHome(kMask, 0.5f);
    // 0.45 of 0.5 seconds: the lid must stay open until the copy has landed, and closes within the
    // next 0.1.
    m_headless.advance(0.45);
    EXPECT_FLOAT_EQ(m_lid->scale(), 1.0f);
    m_headless.advance(0.1);
    EXPECT_FLOAT_EQ(m_lid->scale(), 0.0f);
    EXPECT_FLOAT_EQ(m_mask->scale(), 1.0f);
    EXPECT_FLOAT_EQ(m_maskCopy->scale(), 0.0f);
}

// Its grip stays on show while the copy flies home, so the tool can be taken again on the way:
// the landing that was due then hides nothing in the hand.
TEST_F(GrippedToolTest, AToolTakenAgainOnItsWayHomeStaysInTheHand) {
    m_tools->pickUp(kMask, 0, {600, 330});
    m_tools->release();
    m_tools->flyHome(kMask, 0.5f);
    m_headless.advance(0.3);
    m_tools->pickUp(kMask, 0, {600, 330});
    // The old landing was due 0.2 seconds after the second pick-up, so this runs well past it. The
    // old flight must not pull the copy away from the finger either.
    m_headless.advance(0.5);
    EXPECT_FLOAT_EQ(m_maskCopy->scale(), 1.0f);
    EXPECT_FLOAT_EQ(m_mask->scale(), 0.0f);
    EXPECT_FLOAT_EQ(m_lid->scale(), 1.0f);
    EXPECT_EQ(m_maskCopy->position(), (Vec2{600, 330}));
}

TEST_F(GrippedToolTest, ATapWithNothingToDragHoldsTheHandAndMovesNothing) {
    ASSERT_EQ(m_tools->toolAt({800, 600}, [](const DraggedTool&) { return true; })->number, kTap);
    m_tools->pickUp(kTap, 2, {800, 600});
    EXPECT_EQ(m_tools->activeTool(), kTap);
    EXPECT_TRUE(m_tools->isOtherFinger(1));
    m_tools->follow({300, 300});
    EXPECT_EQ(m_spot->position(), (Vec2{800, 600}));
    // Without a brush nothing is touched, not even the tool's own grip.
    EXPECT_FALSE(m_tools->brushTouches(*m_spot));
    // Called while the tool is still held: with nothing to fly it moves nothing, and the hand
    // stays full until release.
    m_tools->flyHome(kTap, 0.5f);
    m_headless.advance(0.6);
    EXPECT_EQ(m_spot->position(), (Vec2{800, 600}));
    EXPECT_EQ(m_tools->release(), kTap);
}
