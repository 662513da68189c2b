/*
 * Checks how nodes place, order and look up their children, and when their actions run. The
 * geometry tests set anchor, scale, position and rotation and compare the resulting boxes or
 * converted points within a small tolerance. A headless engine is built at the start of each test.
 * Only the action test puts a scene on stage and steps frames, because the others read their
 * results without time passing.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include "engine/harness/HeadlessEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace stage;

namespace {

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.minX(), x, 1e-3f);
    EXPECT_NEAR(r.minY(), y, 1e-3f);
    EXPECT_NEAR(r.size.width, w, 1e-3f);
    EXPECT_NEAR(r.size.height, h, 1e-3f);
}

std::shared_ptr<Node> nodeOfSize(float w, float h, Vec2 anchor) {
    auto node = Node::create();
    node->setContentSize({w, h});
    node->setAnchorPoint(anchor);
    return node;
}

}  // namespace

TEST(Node, BoundingBoxFollowsAnchorScaleAndRotation) {
    HeadlessEngine headless;
    struct Case {
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        Rect expected;
    };
    // With position (100, 200) and size 20 by 40, a centred anchor puts the corner at 100 - 10 =
    // 90 and 200 - 20 = 180. A quarter turn swaps the sides around the anchor, giving 40 by 20
    // from (80, 190). Scale 0 shrinks the box to the position itself.
    const Case cases[] = {
        {{0.5f, 0.5f}, 1, 1, 0, {90, 180, 20, 40}},  {{0.0f, 0.0f}, 1, 1, 0, {100, 200, 20, 40}},
        {{0.5f, 1.0f}, 1, 1, 0, {90, 160, 20, 40}},  {{0.5f, 0.5f}, 2, 0.5f, 0, {80, 190, 40, 20}},
        {{0.5f, 0.5f}, 1, 1, 90, {80, 190, 40, 20}}, {{0.5f, 0.5f}, 0, 0, 0, {100, 200, 0, 0}},
    };
    for (const Case& c : cases) {
        auto node = nodeOfSize(20, 40, c.anchor);
        node->setPosition(100, 200);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        SCOPED_TRACE(testing::Message()
                     << "anchor " << c.anchor.x << "," << c.anchor.y << " rot " << c.rotation);
        expectRect(node->boundingBox(), c.expected.minX(), c.expected.minY(), c.expected.size.width,
                   c.expected.size.height);
    }
}

TEST(Node, RotationIsClockwise) {
    HeadlessEngine headless;
    auto parent = Node::create();
    // With no size, anchor or position of its own, the child adds nothing to the result, so the
    // turn seen below is the parent's alone.
    auto child = nodeOfSize(0, 0, {0, 0});
    Node* raw = child.get();
    parent->addChild(child);
    parent->setRotation(90);
    const Vec2 p = raw->convertToWorldSpace({10, 0});
    // The y axis points up, so a positive quarter turn carries a point on the x axis down to y =
    // -10. An anticlockwise turn would give +10.
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.y, -10.0f, 1e-4f);
}

TEST(Node, LayerScaledAboutItsCentreKeepsItsCornerAtItsPosition) {
    HeadlessEngine headless;
    auto layer = Layer::create();
    EXPECT_EQ(layer->contentSize(), (Size{1024, 768}));
    layer->setScaleX(0.75f);
    // The squeezed layer sits in the middle: its own x = 0 lands at 128 in the parent.
    EXPECT_NEAR(layer->convertToWorldSpace({0, 0}).x, 128.0f, 1e-3f);
    // Scaling works about the centre at 512: 512 + (1024 - 512) * 0.75 = 896. In the same way -73
    // becomes 512 - 585 * 0.75 = 73.25.
    EXPECT_NEAR(layer->convertToWorldSpace({1024, 0}).x, 896.0f, 1e-3f);
    // A point at x = -73 of the layer (a Menu pushed out by the phone offset) lands near the edge.
    EXPECT_NEAR(layer->convertToWorldSpace({-73, 0}).x, 73.25f, 1e-3f);
    // Compared exactly: at full scale the shift about the centre must vanish without a remainder.
    layer->setScaleX(1.0f);
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), (Vec2{0, 0}));
}

TEST(Node, ConvertsPointsBetweenNestedSpaces) {
    HeadlessEngine headless;
    auto outer = nodeOfSize(100, 100, {0.5f, 0.5f});
    outer->setPosition(300, 200);
    outer->setScale(2.0f);
    outer->setRotation(30);
    auto inner = nodeOfSize(10, 10, {0.5f, 0.5f});
    inner->setPosition(20, 70);
    // Uneven scale inside a turned and scaled parent makes the order of the transforms count, so
    // the inverse has to undo them in reverse.
    inner->setScale(0.5f, 3.0f);
    Node* raw = inner.get();
    outer->addChild(inner);
    const Vec2 local{3.5f, -7.25f};
    // The round trip shows only that the two conversions undo each other. It would not notice a
    // wrong direction of rotation.
    const Vec2 back = raw->convertToNodeSpace(raw->convertToWorldSpace(local));
    EXPECT_NEAR(back.x, local.x, 1e-3f);
    EXPECT_NEAR(back.y, local.y, 1e-3f);
}

TEST(Node, ChildrenDrawByZOrderWithCreationOrderBreakingTies) {
    HeadlessEngine headless;
    auto parent = Node::create();
    const int zs[] = {5, -1, 5, 0, -1};
    std::vector<Node*> created;
    for (int z : zs) {
        auto child = Node::create();
        created.push_back(child.get());
        parent->addChild(child, z);
    }
    // No frame is drawn here, so the sort is requested before the list is read.
    parent->sortChildren();
    // Depth -1 belongs to children 1 and 4, depth 0 to child 3 and depth 5 to children 0 and 2.
    // Equal depths keep the order of adding.
    const std::vector<Node*> expected{created[1], created[4], created[3], created[0], created[2]};
    std::vector<Node*> actual;
    for (const auto& c : parent->children()) actual.push_back(c.get());
    EXPECT_EQ(actual, expected);
}

TEST(Node, DefaultsMatchAFreshSprite) {
    HeadlessEngine headless;
    auto sprite = Sprite::create();
    EXPECT_EQ(sprite->tag(), -1);
    EXPECT_EQ(sprite->opacity(), 255);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(sprite->anchorPoint(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->contentSize(), (Size{}));
    // A box without size contains no point, not even the one it sits on.
    EXPECT_FALSE(sprite->boundingBox().containsPoint(sprite->position()));
}

TEST(Node, ActionsWaitUntilTheNodeIsOnStageAndStopWhenRemoved) {
    HeadlessEngine headless;
    auto scene = Scene::create();
    headless.director().runWithScene(scene);
    auto node = Node::create();
    Node* raw = node.get();
    raw->runAction(MoveBy::create(1.0f, {60, 0}));
    headless.step(30);
    // Half a second passes off stage without movement, yet the action stays counted as running.
    EXPECT_EQ(raw->position().x, 0.0f);
    EXPECT_EQ(raw->numberOfRunningActions(), 1);
    scene->addChild(node);
    headless.step(30);
    // Half of the one-second move is done: 60 * 0.5 = 30. Had the time off stage counted, x would
    // be 60 already.
    EXPECT_NEAR(raw->position().x, 30.0f, 1e-3f);
    // The local pointer still owns the node, so its position can be read after the removal.
    scene->removeChild(raw);
    EXPECT_EQ(raw->numberOfRunningActions(), 0);
    headless.step(30);
    EXPECT_NEAR(raw->position().x, 30.0f, 1e-3f);
}

TEST(Node, ChildByTagAndRemoveFromParent) {
    HeadlessEngine headless;
    auto parent = Node::create();
    auto child = Node::create();
    Node* raw = child.get();
    parent->addChild(child, 0, 42);
    EXPECT_EQ(parent->childByTag(42), raw);
    // The node survives this because the test holds a second reference, through which the cleared
    // parent is checked below.
    raw->removeFromParent();
    EXPECT_EQ(parent->childByTag(42), nullptr);
    EXPECT_TRUE(parent->children().empty());
    EXPECT_EQ(child->parent(), nullptr);
}
