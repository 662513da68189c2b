/*
 * Feeds synthetic touches and key releases into a headless engine and checks which listeners the
 * dispatcher calls and in which phases. A Probe turns the callbacks of one touch listener into log
 * lines, so a test compares a whole sequence instead of single flags. A Fixture supplies a running
 * scene and nodes at chosen depths to hang listeners on. Input enters through the headless engine,
 * passes the dispatcher and ends in the logs, which the tests read right after the call.
 */
#include "engine/scene/EventDispatcher.h"

#include <gtest/gtest.h>

#include "engine/harness/HeadlessEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"

using namespace stage;

namespace {

// The callbacks capture this Probe's address. A copy would share the listener but keep its own
// log, and the events would still land in the original.
struct Probe {
    std::shared_ptr<EventListenerTouchOneByOne> listener = std::make_shared<EventListenerTouchOneByOne>();
    std::vector<std::string> log;
    // Read at each touch-down, so a test can change the answer between touches without registering
    // the listener again.
    bool claim = true;
    Vec2 lastGl;

    explicit Probe(const std::string& name) {
        listener->onTouchBegan = [this, name](Touch& t) {
            log.push_back(name + ":began");
            lastGl = t.location();
            return claim;
        };
        listener->onTouchMoved = [this, name](Touch& t) {
            log.push_back(name + ":moved");
            lastGl = t.location();
        };
        listener->onTouchEnded = [this, name](Touch&) { log.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](Touch&) { log.push_back(name + ":cancelled"); };
    }
};

// Member order matters: the engine is built before the scene and outlives this reference to it.
struct Fixture {
    HeadlessEngine headless;
    std::shared_ptr<Scene> scene = Scene::create();
    Fixture() { headless.director().runWithScene(scene); }
    Node* addNode(int z) {
        auto node = Node::create();
        // Taken before the move empties the pointer. The scene owns the node from then on, so the
        // result is only borrowed.
        Node* raw = node.get();
        scene->addChild(std::move(node), z);
        return raw;
    }
    EventDispatcher& events() { return headless.engine().events(); }
};

}  // namespace

TEST(EventDispatcher, TopmostNodeHearsFirstAndASwallowingClaimHidesTheTouch) {
    Fixture f;
    Probe low("low"), high("high");
    high.listener->setSwallowTouches(true);
    // The low listener is registered first, so registration order alone would let it hear first.
    // Depth 5 against 1 has to decide.
    f.events().addEventListenerWithSceneGraphPriority(low.listener, f.addNode(1));
    f.events().addEventListenerWithSceneGraphPriority(high.listener, f.addNode(5));
    f.headless.touchDown({10, 10});
    EXPECT_EQ(high.log, (std::vector<std::string>{"high:began"}));
    EXPECT_TRUE(low.log.empty());
    // The high listener is still set to swallow, but without a claim the touch goes on to the node
    // below.
    high.claim = false;
    f.headless.touchDown({10, 10});
    EXPECT_EQ(low.log, (std::vector<std::string>{"low:began"}));
}

TEST(EventDispatcher, ClaimedTouchGetsItsMovesAndEndInGlSpace) {
    HeadlessEngine::Options options;
    options.width = 2048;
    options.height = 1536;
    HeadlessEngine headless(options);
    auto scene = Scene::create();
    headless.director().runWithScene(scene);
    Probe probe("p");
    headless.engine().events().addEventListenerWithSceneGraphPriority(probe.listener, scene.get());
    headless.touchDown({100, 200});
    headless.touchMove({300, 400});
    EXPECT_NEAR(probe.lastGl.x, 300.0f, 1e-3f);
    EXPECT_NEAR(probe.lastGl.y, 400.0f, 1e-3f);
    headless.touchCancel({300, 400});
    // The cancel ended the claim, so this move must not add a second "p:moved" to the log.
    headless.touchMove({1, 1});
    EXPECT_EQ(probe.log, (std::vector<std::string>{"p:began", "p:moved", "p:cancelled"}));
}

TEST(EventDispatcher, UnclaimedTouchGetsNoMoves) {
    Fixture f;
    Probe probe("p");
    probe.claim = false;
    f.events().addEventListenerWithSceneGraphPriority(probe.listener, f.scene.get());
    f.headless.touchDown({1, 1});
    f.headless.touchMove({2, 2});
    f.headless.touchUp({2, 2});
    EXPECT_EQ(probe.log, (std::vector<std::string>{"p:began"}));
}

TEST(EventDispatcher, GatingByListenerOrByDispatcher) {
    Fixture f;
    Probe probe("p");
    int keys = 0;
    auto keyboard = std::make_shared<EventListenerKeyboard>();
    keyboard->onKeyReleased = [&](KeyCode k) { keys += k == KeyCode::Back ? 1 : 0; };
    f.events().addEventListenerWithSceneGraphPriority(probe.listener, f.scene.get());
    f.events().addEventListenerWithSceneGraphPriority(keyboard, f.scene.get());

    // Disabling one listener must leave its neighbour on the same node working, hence the key
    // count of 1.
    probe.listener->setEnabled(false);
    f.headless.tap({1, 1});
    f.headless.keyBack();
    EXPECT_TRUE(probe.log.empty());
    EXPECT_EQ(keys, 1);

    probe.listener->setEnabled(true);
    // The dispatcher's own switch silences both kinds of listener, so the count stays at 1.
    f.events().setEnabled(false);
    f.headless.tap({1, 1});
    f.headless.keyBack();
    EXPECT_TRUE(probe.log.empty());
    EXPECT_EQ(keys, 1);

    f.events().setEnabled(true);
    f.headless.tap({1, 1});
    // One tap logs two entries, the beginning and the end. Neither switch removed the listener
    // from the dispatcher.
    EXPECT_EQ(probe.log.size(), 2u);
}

TEST(EventDispatcher, ListenerStopsWhenItsNodeLeavesTheStage) {
    Fixture f;
    Probe probe("p");
    Node* node = f.addNode(0);
    f.events().addEventListenerWithSceneGraphPriority(probe.listener, node);
    f.scene->removeChild(node);
    f.headless.tap({1, 1});
    EXPECT_TRUE(probe.log.empty());
    // A silent log could also come from a listener that is merely skipped. The count shows that it
    // was dropped.
    EXPECT_EQ(f.events().listenerCount(), 0u);
}

TEST(EventDispatcher, HandlerThatReplacesTheSceneEndsDispatchSafely) {
    Fixture f;
    Probe second("second");
    auto replacing = std::make_shared<EventListenerTouchOneByOne>();
    // Returning false leaves the touch unclaimed, so nothing but the change of scene keeps it from
    // the second listener at depth 1.
    replacing->onTouchBegan = [&](Touch&) {
        f.headless.director().replaceScene(Scene::create());
        return false;
    };
    f.events().addEventListenerWithSceneGraphPriority(replacing, f.addNode(9));
    f.events().addEventListenerWithSceneGraphPriority(second.listener, f.addNode(1));
    // Gives up the test's own reference, which would otherwise keep the old scene and its nodes
    // alive through the replacement.
    f.scene.reset();
    f.headless.tap({1, 1});
    f.headless.step();
    EXPECT_TRUE(second.log.empty());
}
