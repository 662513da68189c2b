// What the hint hand is told to show for a scene's dragged tools: the tool that can be taken now,
// along the way that does its work on what is still to do.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "activities/frame/DraggedTools.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using stage::Vec2;

namespace {

constexpr int kNoTool = 0;
constexpr int kSponge = 1;
constexpr int kJug = 2;

bool isWiped(const stage::Sprite& spot) {
    return spot.opacity() == 0;
}

// A sponge whose hit brush works 40 units to the left of the finger over three spots, and a jug
// that is carried whole to a bowl.
class ToolHints : public ::testing::Test {
protected:
    ToolHints() {
        m_headless.addMemoryPicture("tool.png", 60, 60);
        m_headless.addMemoryPicture("spot.png", 20, 20);
        auto scene = stage::Scene::create();
        auto layer = stage::Layer::create();
        m_layer = layer.get();
        scene->addChild(layer);
        m_headless.director().runWithScene(scene);
        m_headless.step();

        stage::Sprite* sponge = add("tool.png", {100, 500});
        stage::Sprite* brush = add("spot.png", {10000, 10000});
        stage::Sprite* jug = add("tool.png", {100, 300});
        for (std::size_t i = 0; i < m_spots.size(); ++i) m_spots[i] = add("spot.png", kSpotsAt[i]);
        m_tools = DraggedTools::addTo(*m_layer, kNoTool);
        m_tools->add({.number = kSponge,
                      .panel = sponge,
                      .dragged = sponge,
                      .brush = brush,
                      .brushOffset = {-40, 0},
                      .work = {.targets = m_spots, .isDone = isWiped}});
        m_tools->add({.number = kJug,
                      .panel = jug,
                      .dragged = jug,
                      .grabOffset = {0, 100},
                      .work = {.place = {500, 100, 50, 50}}});
    }

    stage::Sprite* add(const char* picture, Vec2 at) {
        auto sprite = stage::Sprite::create(picture);
        sprite->setPosition(at);
        stage::Sprite* raw = sprite.get();
        m_layer->addChild(std::move(sprite));
        return raw;
    }

    // The sponge's work shown with `stroke`.
    Hint spongeHint(WorkStroke stroke, float holdSeconds = 0.0f) {
        DraggedTool sponge = *m_tools->tool(kSponge);
        sponge.work.stroke = stroke;
        sponge.work.holdSeconds = holdSeconds;
        Hint hint;
        EXPECT_TRUE(m_tools->hintFor(sponge, hint));
        return hint;
    }

    static constexpr std::array<Vec2, 3> kSpotsAt{{{300, 500}, {200, 500}, {400, 500}}};

    stage::HeadlessEngine m_headless;
    stage::Layer* m_layer = nullptr;
    std::array<stage::Sprite*, 3> m_spots{};
    DraggedTools* m_tools = nullptr;
};

std::vector<Vec2> pathOf(const Hint& hint) {
    return {hint.path().begin(), hint.path().end()};
}

}  // namespace

TEST_F(ToolHints, TheSpongeSweepsOverTheSpotsStillToWipeNearestFirstWithItsBrush) {
    m_spots[2]->setOpacity(0);
    Hint hint;
    ASSERT_TRUE(m_tools->findHint(hint, [](const DraggedTool&) { return true; }));
    EXPECT_EQ(hint.kind, Hint::Kind::Drag);
    // From the sponge, the brush 40 to the left of the finger over the spot at 200, then 300.
    EXPECT_EQ(pathOf(hint), (std::vector<Vec2>{{100, 500}, {240, 500}, {340, 500}}));
    EXPECT_FLOAT_EQ(hint.holdSeconds, 0.0f);
}

TEST_F(ToolHints, AToolThatCannotBeTakenOrHasNothingLeftGivesWayToTheNext) {
    Hint hint;
    ASSERT_TRUE(m_tools->findHint(hint, [](const DraggedTool& t) { return t.number != kSponge; }));
    // The jug, carried by its handle 100 below it, to the middle of the bowl.
    EXPECT_EQ(pathOf(hint), (std::vector<Vec2>{{100, 300}, {525, 25}}));

    for (stage::Sprite* spot : m_spots) spot->setOpacity(0);
    hint.clear();
    ASSERT_TRUE(m_tools->findHint(hint, [](const DraggedTool&) { return true; }));
    EXPECT_EQ(hint.points[0], (Vec2{100, 300}));

    EXPECT_FALSE(m_tools->findHint(hint, [](const DraggedTool& t) { return t.number == kSponge; }));
    // While a finger holds a tool, no other can take one.
    m_tools->pickUp(kSponge, 1, {100, 500});
    EXPECT_FALSE(m_tools->findHint(hint, [](const DraggedTool&) { return true; }));
    (void)m_tools->release();
    ASSERT_TRUE(m_tools->findHint(hint, [](const DraggedTool&) { return true; }));
    // A tool off the screen cannot be taken there.
    m_tools->tool(kJug)->panel->setPosition(-500, 300);
    EXPECT_FALSE(m_tools->findHint(hint, [](const DraggedTool&) { return true; }));
}

TEST_F(ToolHints, EachStrokeShowsItsOwnWay) {
    EXPECT_EQ(pathOf(spongeHint(WorkStroke::OneAtATime)), (std::vector<Vec2>{{100, 500}, {240, 500}}));

    const Hint held = spongeHint(WorkStroke::Hold, 5.0f);
    EXPECT_EQ(pathOf(held), (std::vector<Vec2>{{100, 500}, {240, 500}}));
    EXPECT_FLOAT_EQ(held.holdSeconds, 5.0f);

    // Back and forth across each spot, ending on its middle.
    const std::vector<Vec2> rub = pathOf(spongeHint(WorkStroke::Rub));
    ASSERT_EQ(rub.size(), 1u + 3u * 9u);
    for (std::size_t spot = 0; spot < 3; ++spot) {
        const float middle = 240.0f + 100.0f * static_cast<float>(spot);
        const auto first = rub.begin() + 1 + static_cast<std::ptrdiff_t>(spot * 9);
        EXPECT_EQ(*first, (Vec2{middle - 14, 500}));
        EXPECT_EQ(*(first + 1), (Vec2{middle + 14, 500}));
        EXPECT_EQ(*(first + 8), (Vec2{middle, 500}));
    }
}
