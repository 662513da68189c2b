#include "activities/cooking/CookingScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "activities/cooking/Khir.h"
#include "activities/cooking/Shiro.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/CookingDriver.h"
#include "tests/support/PackGame.h"

using stage::Vec2;

namespace {

constexpr int kNoTool = CookingScene::kNoTool;
constexpr int kStirring = CookingScene::kStirring;
constexpr int kDryFruit = CookingScene::kDryFruit;

// Touch registration comes 2 s after the build.
constexpr double kRegistered = 2.05;
// Half a frame either side of a moment, so that a check falls on the right side of it.
constexpr double kJustBefore = -0.03;
constexpr double kJustAfter = 0.03;
// A place off every target, tool and button.
constexpr Vec2 kOffTarget{560, 620};

struct Sweet {
    const char* name;
    std::shared_ptr<stage::Scene> (*create)();
    // The sweet turns into a cooked picture while it is stirred.
    bool cooksWhileStirred;
};

constexpr Sweet kKhir{"Khir", &Khir::createScene, false};
constexpr Sweet kShiro{"Shiro", &Shiro::createScene, true};

void PrintTo(const Sweet& s, std::ostream* out) {
    *out << s.name;
}

std::string nameOf(const Sweet& s) {
    return s.name;
}

bool near(Vec2 a, Vec2 b) {
    return a.distance(b) < 0.5f;
}

// A cooking scene opened on its own and registered for touch, in a tablet's window.
class Cooking {
public:
    Cooking(const Sweet& sweet, int width = 1024, int height = 768) : m_game(width, height) {
        m_game.open(sweet.create());
        m_game.engine().advance(kRegistered);
    }

    [[nodiscard]] CookingScene& scene() const { return m_play.scene(); }
    [[nodiscard]] CookingDriver& play() { return m_play; }
    [[nodiscard]] PackGame& game() { return m_game; }
    [[nodiscard]] stage::HeadlessEngine& engine() { return m_game.engine(); }

    // Plays the steps from the current one to `n`, and waits until tool `n` is offered.
    void reach(int n) {
        for (int done = scene().step(); done < n; ++done) {
            ASSERT_TRUE(m_play.waitForTool(done));
            m_play.deliver(done);
        }
        ASSERT_TRUE(m_play.waitForTool(n));
    }

    // Delivers tool `n` and returns the moment of the delivery.
    double deliver(int n) {
        m_play.deliver(n);
        EXPECT_EQ(scene().tool(n)->tag(), CookingScene::kDelivered);
        return engine().now();
    }

    // Steps on to `seconds` after `since`.
    void at(double since, double seconds) { engine().advance(since + seconds - engine().now()); }

    [[nodiscard]] bool touchIsOn() const { return m_play.isTouchOn(); }

private:
    PackGame m_game;
    CookingDriver m_play{m_game.engine()};
};

class CookingSweet : public ::testing::TestWithParam<Sweet> {};

}  // namespace

// --- Offering the steps -----------------------------------------------------------------------

// A later tool has scale 0 until its step is offered, and a delivered one stays delivered: a
// touch where either waits takes at most the offered tool, which may lie under it.
TEST_P(CookingSweet, OnlyTheOfferedToolCanBeTaken) {
    Cooking cooking(GetParam());
    CookingScene& scene = cooking.scene();
    for (const int offered : {0, 2}) {
        cooking.reach(offered);
        for (int n = 0; n < CookingScene::kSteps; ++n) {
            if (n == offered) continue;
            SCOPED_TRACE(testing::Message() << "offered " << offered << ", touched " << n);
            EXPECT_EQ(scene.tool(n)->scale(), 0.0f);
            const Vec2 home = scene.convertToWorldSpace(scene.toolHome(n));
            cooking.engine().touchDown(home);
            EXPECT_NE(scene.activeTool(), n);
            cooking.engine().touchUp(home);
            cooking.engine().advance(0.6);
        }
    }
    EXPECT_EQ(scene.step(), 2);
    cooking.play().pick(2);
    EXPECT_EQ(scene.activeTool(), 2);
}

// --- Ending a drag off the target -------------------------------------------------------------

struct Release {
    const char* name;
    Sweet sweet;
    int tool;
    // The touch is cancelled (a trip to the background) rather than lifted.
    bool cancelled;
};

void PrintTo(const Release& r, std::ostream* out) {
    *out << r.name;
}

class CookingRelease : public ::testing::TestWithParam<Release> {};

TEST_P(CookingRelease, SendsTheToolHomeWithItsOwnPictureAndRestsTouchHalfASecond) {
    const Release& c = GetParam();
    Cooking cooking(c.sweet);
    cooking.reach(c.tool);
    CookingScene& scene = cooking.scene();
    const CookingTool& data = scene.recipe().tools.at(static_cast<std::size_t>(c.tool));
    cooking.play().pick(c.tool);
    // Taken, the tool and its bowl stay where they lie until the finger moves.
    const Vec2 bowl = scene.bowlBack()->position();
    cooking.engine().step();
    EXPECT_TRUE(near(scene.tool(c.tool)->position(), scene.toolHome(c.tool)));
    EXPECT_TRUE(near(scene.bowlBack()->position(), bowl));
    cooking.play().moveTo(kOffTarget);
    EXPECT_EQ(scene.tool(c.tool)->fileName(), data.grabbed != nullptr ? data.grabbed : data.picture);
    if (data.inBowl) {
        EXPECT_TRUE(near(scene.bowlBack()->position(), kOffTarget + Vec2{0, 100}));
    }
    const Vec2 at = scene.convertToWorldSpace(kOffTarget);
    if (c.cancelled) {
        cooking.engine().touchCancel(at);
    } else {
        cooking.engine().touchUp(at);
    }
    const double released = cooking.engine().now();
    EXPECT_EQ(scene.activeTool(), kNoTool);
    EXPECT_EQ(scene.tool(c.tool)->fileName(), data.picture);
    cooking.at(released, 0.2 + kJustAfter);
    EXPECT_TRUE(near(scene.tool(c.tool)->position(), scene.toolHome(c.tool)));
    EXPECT_TRUE(near(scene.bowlBack()->position(), scene.bowlFront()->position()));
    EXPECT_TRUE(near(scene.bowlBack()->position(), {301, 213}));
    cooking.at(released, 0.5 + kJustBefore);
    EXPECT_FALSE(cooking.touchIsOn());
    cooking.at(released, 0.5 + kJustAfter);
    EXPECT_TRUE(cooking.touchIsOn());
    EXPECT_EQ(scene.step(), c.tool);
    cooking.play().pick(c.tool);
    EXPECT_EQ(scene.activeTool(), c.tool);
}

INSTANTIATE_TEST_SUITE_P(Tools, CookingRelease,
                         ::testing::Values(Release{"KhirMilk", kKhir, 0, false},
                                           Release{"KhirSugarInTheBowl", kKhir, 2, false},
                                           Release{"KhirSpoonCancelled", kKhir, kStirring, true},
                                           Release{"ShiroGhee", kShiro, 0, true},
                                           Release{"ShiroFlour", kShiro, 1, false},
                                           Release{"ShiroDryFruit", kShiro, kDryFruit, false}),
                         [](const auto& named) { return std::string(named.param.name); });

// --- The three pours --------------------------------------------------------------------------

struct Pour {
    const char* name;
    Sweet sweet;
    int tool;
    bool slidesOut;
    bool streams;
    // The next tool comes in the bowl.
    bool nextInBowl;
};

void PrintTo(const Pour& p, std::ostream* out) {
    *out << p.name;
}

class CookingPour : public ::testing::TestWithParam<Pour> {};

// The pour fills its part of the pan while touch rests for 3 s; the next tool is offered on
// the way.
TEST_P(CookingPour, FillsThePanAndOffersTheNextToolWhileTouchRestsThreeSeconds) {
    const Pour& c = GetParam();
    Cooking cooking(c.sweet);
    cooking.reach(c.tool);
    CookingScene& scene = cooking.scene();
    const double delivered = cooking.deliver(c.tool);
    EXPECT_FALSE(cooking.touchIsOn());
    const Vec2 poursFrom = scene.tool(c.tool)->position();

    cooking.at(delivered, 1.2);
    EXPECT_EQ(scene.step(), c.tool);
    if (c.streams) {
        EXPECT_TRUE(scene.stream(c.tool)->isActive());
    }
    EXPECT_EQ(near(scene.tool(c.tool)->position(), poursFrom), !c.slidesOut);
    EXPECT_GT(scene.panContent(c.tool)->scale(), 0.0f);

    const std::size_t sparkles = cooking.game().sparkles().size();
    cooking.at(delivered, 1.6 + kJustAfter);
    EXPECT_EQ(scene.step(), c.tool + 1);
    EXPECT_EQ(scene.panContent(c.tool)->scale(), 1.0f);
    if (c.streams) {
        EXPECT_FALSE(scene.stream(c.tool)->isActive());
    }
    if (c.tool > 0) {
        EXPECT_EQ(scene.tool(c.tool)->opacity(), 0);
    }
    EXPECT_EQ(cooking.game().sparkles().size(), sparkles + 1);

    cooking.at(delivered, 2.2);
    EXPECT_EQ(scene.tool(c.tool + 1)->scale(), 1.0f);
    EXPECT_EQ(scene.tool(c.tool)->scale(), 0.0f);
    EXPECT_EQ(scene.bowlBack()->scale(), c.nextInBowl ? 1.0f : 0.0f);
    cooking.at(delivered, 3.0 + kJustBefore);
    EXPECT_FALSE(cooking.touchIsOn());
    cooking.at(delivered, 3.0 + kJustAfter);
    EXPECT_TRUE(cooking.touchIsOn());
}

INSTANTIATE_TEST_SUITE_P(Pours, CookingPour,
                         ::testing::Values(Pour{"KhirMilk", kKhir, 0, false, true, true},
                                           Pour{"KhirRice", kKhir, 1, true, false, true},
                                           Pour{"KhirSugar", kKhir, 2, true, false, false},
                                           Pour{"ShiroGhee", kShiro, 0, false, true, false},
                                           Pour{"ShiroFlour", kShiro, 1, false, true, true},
                                           Pour{"ShiroSugar", kShiro, 2, true, false, false}),
                         [](const auto& named) { return std::string(named.param.name); });

// --- Stirring ---------------------------------------------------------------------------------

// Three strokes of 1 s, the serving layer and the dry fruit right after the third; putting the
// spoon down then rests touch for 0.5 s, which replaces the 4 s rest of the stirring: touch is
// back 3.5 s after the stirring started.
TEST_P(CookingSweet, StirsThreeStrokesThenServesAndTouchComesBackAfterThreeAndAHalfSeconds) {
    Cooking cooking(GetParam());
    cooking.reach(kStirring);
    CookingScene& scene = cooking.scene();
    const double delivered = cooking.deliver(kStirring);
    const stage::Sprite* spoon = scene.tool(kStirring);
    const Vec2 left = CookingScene::onStove({750, 405});
    const Vec2 right = CookingScene::onStove({850, 405});
    for (int stroke = 0; stroke < 3; ++stroke) {
        cooking.at(delivered, stroke + 0.5);
        EXPECT_TRUE(near(spoon->position(), left)) << stroke;
        EXPECT_EQ(scene.step(), kStirring);
        cooking.at(delivered, stroke + 1.0);
        EXPECT_TRUE(near(spoon->position(), right)) << stroke;
    }
    EXPECT_EQ(scene.servingLayer()->scale(), 0.0f);

    cooking.at(delivered, 3.0 + kJustAfter);
    EXPECT_EQ(scene.step(), kDryFruit);
    EXPECT_EQ(spoon->scale(), 0.0f);
    cooking.at(delivered, 3.25);
    EXPECT_EQ(scene.servingLayer()->scale(), 1.0f);
    EXPECT_EQ(scene.tool(kDryFruit)->scale(), 1.0f);
    cooking.at(delivered, 3.5 + kJustBefore);
    EXPECT_FALSE(cooking.touchIsOn());
    cooking.at(delivered, 3.5 + kJustAfter);
    EXPECT_TRUE(cooking.touchIsOn());
    cooking.play().pick(kDryFruit);
    EXPECT_EQ(scene.activeTool(), kDryFruit);
}

// Khir keeps its milk while stirred and loses the rice and sugar at the end; shiro turns into
// its cooked picture while stirred.
TEST_P(CookingSweet, StirringCooksTheSweet) {
    const bool cooks = GetParam().cooksWhileStirred;
    Cooking cooking(GetParam());
    cooking.reach(kStirring);
    CookingScene& scene = cooking.scene();
    ASSERT_EQ(scene.cookedSweet() != nullptr, cooks);
    const double delivered = cooking.deliver(kStirring);
    cooking.at(delivered, 2.1);
    for (int pour = 0; pour < 3; ++pour)
        EXPECT_EQ(scene.panContent(pour)->opacity(), cooks ? 0 : 255) << pour;
    if (cooks) {
        EXPECT_EQ(scene.cookedSweet()->opacity(), 255);
    }
    cooking.at(delivered, 3.3);
    for (int pour = 1; pour < 3; ++pour) EXPECT_EQ(scene.panContent(pour)->opacity(), 0) << pour;
    // Served, the khir's milk is out of sight too; the shiro stays in its pan.
    EXPECT_EQ(scene.panContent(0)->opacity(), 0);
    if (cooks) {
        EXPECT_EQ(scene.cookedSweet()->opacity(), 255);
    }
}

TEST_P(CookingSweet, SteamRisesOnlyBetweenTheFirstPourAndServing) {
    Cooking cooking(GetParam());
    CookingScene& scene = cooking.scene();
    EXPECT_FALSE(scene.steam()->isActive());
    const double poured = cooking.deliver(0);
    cooking.at(poured, 1.5);
    EXPECT_FALSE(scene.steam()->isActive());
    cooking.at(poured, 1.7);
    EXPECT_TRUE(scene.steam()->isActive());
    for (int n = 1; n <= kStirring; ++n) {
        ASSERT_TRUE(cooking.play().waitForTool(n));
        EXPECT_TRUE(scene.steam()->isActive()) << n;
        cooking.deliver(n);
    }
    ASSERT_TRUE(cooking.play().waitForTool(kDryFruit));
    EXPECT_FALSE(scene.steam()->isActive());
}

// --- Serving ----------------------------------------------------------------------------------

TEST_P(CookingSweet, TheDryFruitInTheVesselCompletesTheDishOnce) {
    Cooking cooking(GetParam());
    cooking.reach(kDryFruit);
    CookingScene& scene = cooking.scene();
    const double dropped = cooking.deliver(kDryFruit);
    cooking.at(dropped, 1.6 + kJustBefore);
    EXPECT_EQ(scene.step(), kDryFruit);
    EXPECT_TRUE(cooking.game().celebrations().empty());
    cooking.at(dropped, 1.6 + kJustAfter);
    EXPECT_EQ(scene.step(), CookingScene::kDone);
    EXPECT_EQ(cooking.game().celebrations().size(), 1u);
    EXPECT_EQ(scene.vesselFruit()->opacity(), 255);
    cooking.at(dropped, 2.2);
    EXPECT_EQ(scene.ray()->scale(), 1.0f);
    EXPECT_TRUE(near(scene.vesselFruit()->position(), scene.recipe().fruitSettlesAt));
    cooking.at(dropped, 3.0 + kJustBefore);
    EXPECT_FALSE(cooking.touchIsOn());
    cooking.at(dropped, 3.0 + kJustAfter);
    EXPECT_TRUE(cooking.touchIsOn());
}

// The step counter stands past the last tool once the dish is served: touches and drags over
// every tool, the pan and the vessel then take nothing and change nothing.
TEST_P(CookingSweet, AfterServingNoTouchTakesAToolOrServesAgain) {
    Cooking cooking(GetParam());
    cooking.play().cook();
    CookingScene& scene = cooking.scene();
    ASSERT_EQ(scene.step(), CookingScene::kDone);
    const int taps = cooking.engine().audioCount("playEffect", "TapItem.mp3");
    const stage::Rect vessel = scene.target(kDryFruit);
    for (int n = 0; n < CookingScene::kSteps; ++n) {
        cooking.engine().drag(scene.convertToWorldSpace(scene.toolHome(n)),
                              scene.convertToWorldSpace({vessel.midX(), vessel.midY()}));
        cooking.engine().drag(scene.convertToWorldSpace(scene.toolHome(n)),
                              scene.convertToWorldSpace(cooking.play().fingerOnTarget(0)));
        EXPECT_EQ(scene.activeTool(), kNoTool);
        cooking.engine().advance(0.6);
    }
    EXPECT_EQ(scene.step(), CookingScene::kDone);
    EXPECT_EQ(cooking.engine().audioCount("playEffect", "TapItem.mp3"), taps);
    EXPECT_EQ(cooking.engine().audioCount("playEffect", "ViewDone.mp3"), 1);
}

// --- Layout -----------------------------------------------------------------------------------

bool onScreen(const stage::Rect& world, const stage::Size& window) {
    return world.minX() >= 0 && world.minY() >= 0 && world.maxX() <= window.width &&
           world.maxY() <= window.height;
}

stage::Rect worldBox(const stage::Node& node) {
    const stage::Rect box = node.boundingBox();
    const Vec2 low = node.parent()->convertToWorldSpace(box.origin);
    const Vec2 high = node.parent()->convertToWorldSpace({box.maxX(), box.maxY()});
    return {low, {high.x - low.x, high.y - low.y}};
}

Vec2 middleOf(const stage::Rect& r) {
    return {r.midX(), r.midY()};
}

// In portrait the stove, the pan and the dry fruit stand further in, and the serving layer's
// contents further left and up: every tool, the pan and both targets are on screen in both
// orientations, and each target keeps its place on the pan or on the vessel.
TEST_P(CookingSweet, EveryToolAndTargetIsOnScreenAndEachTargetOnItsVessel) {
    std::vector<Vec2> onPan;
    std::vector<Vec2> onVessel;
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{768, 1024}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        Cooking cooking(GetParam(), width, height);
        CookingScene& scene = cooking.scene();
        const stage::Size window{static_cast<float>(width), static_cast<float>(height)};
        for (int n = 0; n < CookingScene::kSteps; ++n) {
            stage::Sprite* tool = scene.tool(n);
            tool->setScale(1.0f);
            EXPECT_TRUE(onScreen(worldBox(*tool), window)) << n;
            EXPECT_TRUE(onScreen(scene.target(n), window)) << n;
        }
        EXPECT_TRUE(onScreen(worldBox(*scene.pan()), window));
        scene.servingLayer()->setScale(1.0f);
        const stage::Rect vessel = worldBox(*scene.vessel());
        EXPECT_TRUE(vessel.containsPoint(middleOf(scene.target(kDryFruit))));
        onPan.push_back(middleOf(scene.target(0)) - scene.pan()->position());
        onVessel.push_back(middleOf(scene.target(kDryFruit)) - scene.vessel()->position());
    }
    EXPECT_EQ(onPan.front(), onPan.back());
    EXPECT_EQ(onVessel.front(), onVessel.back());
}

INSTANTIATE_TEST_SUITE_P(Sweets, CookingSweet, ::testing::Values(kKhir, kShiro),
                         [](const auto& named) { return nameOf(named.param); });
