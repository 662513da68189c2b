/*
 * Checks the side panel that is put together from two mirrored halves and turned page by page with
 * two arrows: where the halves stand, how pages wrap or stop, which arrow a hint points at, and
 * how pictures are scaled to fit. The fixture runs a bare layer in a headless engine with pictures
 * made in memory, so sizes and positions can be worked out by hand. A panel is built first, then
 * given its arrows, then its page count; turning a page starts a pulse on the arrow, which ends
 * only as the engine is advanced.
 */
#include "activities/frame/PagedSidePanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <tuple>

#include "activities/frame/Vocabulary.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using stage::HeadlessEngine;
using stage::Vec2;

namespace {

// A panel of 100 x 600 halves at scale 0.5 on a plain layer, with 40 x 40 arrows.
class PagedSidePanelTest : public ::testing::Test {
protected:
    PagedSidePanelTest() {
        m_headless.addMemoryPicture("SidePanel.png", 100, 600);
        m_headless.addMemoryPicture("Side_Panel_Next.png", 40, 40);
        auto scene = stage::Scene::create();
        auto layer = stage::Layer::create();
        // The raw pointer outlasts the local shared pointer because the scene holds the layer and
        // the director holds the running scene.
        m_layer = layer.get();
        scene->addChild(layer);
        m_headless.director().runWithScene(scene);
    }

    void build(PanelEdge edge, Vec2 at) {
        m_panel.build(*m_layer, edge, at, 5, 0.5f);
        // The arrows are attached to the node that build() has just made, so the two calls cannot
        // change places.
        m_panel.addArrows(*m_panel.panel(), {0, 560}, {0, 40}, 1);
    }

    // The reverse of the panel's own arrowAt: this one turns a direction into a world point, the
    // panel's turns a point into a direction. A negative direction means the previous arrow, any
    // other the next.
    [[nodiscard]] Vec2 arrowAt(int direction) const {
        return HeadlessEngine::worldCentre(direction < 0 ? *m_panel.previousArrow() : *m_panel.nextArrow());
    }

    HeadlessEngine m_headless;
    stage::Layer* m_layer = nullptr;
    PagedSidePanel m_panel;
};

TEST_F(PagedSidePanelTest, TheTwoHalvesMeetOnTheAxisAtTheScreenEdgeTheyStandAt) {
    // Each half is 100 x 0.5 = 50 wide on the screen, so the pair covers 100 units: 0 to 100 about
    // x = 50, and 924 to 1024 about x = 974.
    for (const auto& [edge, at, left, right] :
         {std::tuple{PanelEdge::Left, Vec2{50, 384}, 0.0f, 100.0f},
          std::tuple{PanelEdge::Right, Vec2{974, 384}, 924.0f, 1024.0f}}) {
        PagedSidePanel panel;
        panel.build(*m_layer, edge, at, 5, 0.5f);
        // The second half hangs as the first child of the panel's own sprite.
        const stage::Node* half = panel.panel()->children().front().get();
        const stage::Rect outer = panel.panel()->boundingBox();
        // The child's box is in the panel's scaled space, so its corners are converted before they
        // are compared with the outer box. That one is in the layer's space, which equals world
        // space as long as the layer is not moved or scaled.
        const Vec2 halfLow = panel.panel()->convertToWorldSpace(half->boundingBox().origin);
        const Vec2 halfHigh =
            panel.panel()->convertToWorldSpace({half->boundingBox().maxX(), half->boundingBox().maxY()});
        // Which half lies further out depends on the edge, hence the minimum and maximum of both.
        EXPECT_FLOAT_EQ(std::min(outer.minX(), halfLow.x), left);
        EXPECT_FLOAT_EQ(std::max(outer.maxX(), halfHigh.x), right);
        EXPECT_FLOAT_EQ(halfLow.y, outer.minY()) << "the halves stand level";
        // Exactly one of the two halves is flipped, whichever edge the panel stands at.
        EXPECT_NE(panel.panel()->isFlippedX(), static_cast<const stage::Sprite*>(half)->isFlippedX());
    }
}

TEST_F(PagedSidePanelTest, AWrappingPanelGoesRoundFromEitherEnd) {
    build(PanelEdge::Left, {50, 384});
    m_panel.setPages(4, PageTurn::WrapRound);
    EXPECT_EQ(m_panel.arrowAt(arrowAt(-1)), -1);
    // From page 0 one step back lands on page 3 of 4, and one step on from there lands on page 0
    // again.
    EXPECT_EQ(m_panel.turn(-1, 1.1f), 3);
    EXPECT_EQ(m_panel.turn(1, 1.1f), 0);
    EXPECT_EQ(m_panel.previousArrow()->opacity(), 255);
    // The second argument of turn() is the scale at the top of the pulse: reached after 0.2 s, and
    // back to 1 after 0.4 s.
    m_headless.advance(0.2);
    EXPECT_FLOAT_EQ(m_panel.nextArrow()->scale(), 1.1f) << "the arrow pulses";
    m_headless.advance(0.2);
    EXPECT_FLOAT_EQ(m_panel.nextArrow()->scale(), 1.0f);
}

TEST_F(PagedSidePanelTest, APanelThatStopsDimsTheArrowAtEachEndAndThatArrowDoesNothing) {
    build(PanelEdge::Left, {50, 384});
    m_panel.setPages(3, PageTurn::StopAtEnds);
    EXPECT_EQ(m_panel.previousArrow()->opacity(), kDimmed);
    // A dimmed arrow answers 0, the same as a point where there is no arrow at all.
    EXPECT_EQ(m_panel.arrowAt(arrowAt(-1)), 0);
    EXPECT_EQ(m_panel.arrowAt(arrowAt(1)), 1);
    // Two turns without any time between them still count as two: turn() itself does not wait for
    // the pulse.
    m_panel.turn(1, 0.9f);
    EXPECT_EQ(m_panel.turn(1, 0.9f), 2);
    EXPECT_EQ(m_panel.nextArrow()->opacity(), kDimmed);
    EXPECT_EQ(m_panel.previousArrow()->opacity(), 255);
    EXPECT_EQ(m_panel.arrowAt(arrowAt(1)), 0);
    EXPECT_EQ(m_panel.arrowAt({500, 384}), 0);
}

// The hint towards a page taps the arrow that gets there in fewer taps: round the end of a panel
// that wraps, the next arrow when both ways are as long; nothing for the page on show or one that
// does not exist.
TEST_F(PagedSidePanelTest, AHintTowardsAPageTapsTheArrowOfTheShorterWay) {
    struct Case {
        PageTurn turn;
        int count;
        int from;
        int to;
        // The step the hint should show, or 0 when no hint is expected.
        int direction;
    };
    // For 4 wrapping pages, 0 to 3 takes three taps forwards but one back, so -1; 0 to 2 takes two
    // either way, so the next arrow wins with 1.
    constexpr std::array cases{
        Case{PageTurn::WrapRound, 4, 0, 1, 1},  Case{PageTurn::WrapRound, 4, 0, 3, -1},
        Case{PageTurn::WrapRound, 4, 0, 2, 1},  Case{PageTurn::WrapRound, 4, 3, 0, 1},
        Case{PageTurn::WrapRound, 4, 2, 1, -1}, Case{PageTurn::WrapRound, 4, 1, 1, 0},
        Case{PageTurn::StopAtEnds, 3, 0, 2, 1}, Case{PageTurn::StopAtEnds, 3, 2, 0, -1},
        Case{PageTurn::StopAtEnds, 3, 2, 3, 0}, Case{PageTurn::StopAtEnds, 3, 0, -1, 0},
    };
    build(PanelEdge::Left, {50, 384});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from page " << c.from << " of " << c.count << " to " << c.to);
        // The turns that follow count from page 0, so this relies on setPages going back to the
        // first page between cases.
        m_panel.setPages(c.count, c.turn);
        for (int page = 0; page < c.from; ++page) m_panel.turn(1, 0.9f);
        // Lets the pulses of the turns above run out, since a pulsing arrow gets no hint.
        m_headless.advance(0.5);
        Hint hint;
        EXPECT_EQ(m_panel.findHintTowards(hint, c.to), c.direction != 0);
        if (c.direction == 0) continue;
        EXPECT_EQ(hint.kind, Hint::Kind::Tap);
        EXPECT_EQ(hint.points[0], arrowAt(c.direction));
    }
}

// An arrow still pulsing from a tap takes no other yet: the hint waits for it.
TEST_F(PagedSidePanelTest, AHintWaitsForAnArrowToStopPulsing) {
    build(PanelEdge::Left, {50, 384});
    m_panel.setPages(4, PageTurn::WrapRound);
    m_panel.turn(1, 0.9f);
    Hint hint;
    EXPECT_FALSE(m_panel.findHintTowards(hint, 2));
    m_headless.advance(0.4);
    EXPECT_TRUE(m_panel.findHintTowards(hint, 2));
}

// A missing picture has no size: its fitted scale is 1 rather than infinite.
TEST_F(PagedSidePanelTest, AFittedScaleMeasuresTheLargerSideAndLeavesAnEmptyPictureAlone) {
    m_headless.addMemoryPicture("tall.png", 60, 300);
    const auto tall = stage::Sprite::create("tall.png");
    const auto missing = stage::Sprite::create("no such picture.png");
    // The picture is 60 x 300, so its height decides: 150 / 300 = 0.5 by default, and 60 / 300 =
    // 0.2 with a limit of 60.
    EXPECT_FLOAT_EQ(fittedScale(*tall), 0.5f);
    EXPECT_FLOAT_EQ(fittedScale(*tall, 60.0f), 0.2f);
    EXPECT_FLOAT_EQ(fittedScale(*missing), 1.0f);
    // Makeup fits its pictures to 130 across, or 150 high when they are taller than wide.
    m_headless.addMemoryPicture("wide.png", 260, 100);
    const auto wide = stage::Sprite::create("wide.png");
    // Wider than tall, so the width decides: 130 / 260 = 0.5. The tall picture below uses the
    // other limit, 150 / 300 = 0.5.
    EXPECT_FLOAT_EQ(fittedScale(*wide, PanelFit{130, 150}), 0.5f);
    EXPECT_FLOAT_EQ(fittedScale(*tall, PanelFit{130, 150}), 0.5f);
    EXPECT_FLOAT_EQ(fittedScale(*missing, PanelFit{130, 150}), 1.0f);
}

}  // namespace
