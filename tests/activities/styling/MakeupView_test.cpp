#include "activities/styling/MakeupView.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "activities/frame/PagedList.h"
#include "activities/frame/Vocabulary.h"
#include "activities/styling/LookState.h"
#include "common/GameGlobals.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/support/CleanLook.h"
#include "tests/support/PackGame.h"
#include "tests/support/StylingDriver.h"

using stage::Vec2;

namespace {

class MakeupViewTest : public ::testing::Test {
protected:
    static MakeupView& open(PackGame& game) {
        return game.openLevel<MakeupView>(11, MakeupView::createScene(), 1.05);
    }

    static std::vector<stage::ParticleSystem*> trails(PackGame& game) {
        std::vector<stage::ParticleSystem*> found;
        for (stage::Node* node : game.engine().findAllByFile("ToolCompletion.plist")) {
            found.push_back(static_cast<stage::ParticleSystem*>(node));
        }
        return found;
    }

    static int sparkleSounds(PackGame& game, int n) {
        return game.engine().audioCount("playEffect", "Sparkle_" + std::to_string(n) + ".mp3");
    }

    CleanLook m_look;
};

stage::Rect worldBox(const stage::Node& node) {
    return node.parent()->nodeToWorldTransform().applyToRect(node.boundingBox());
}

struct FaceLayer {
    const char* picture;
    bool visible;
};

// Tool order: hair, tikka, eye colour, eye shadow, blush, lipstick, earrings, necklace, bindi.
constexpr std::array<FaceLayer, 9> kUnstyled{{
    {"MV_Hair10.png", true},
    {"MV_Tikka1.png", false},
    {"MV_EyeballUsed1.png", true},
    {"MV_EyeShadow5.png", false},
    {"MV_Blush1.png", false},
    {"MV_Lips1.png", true},
    {"MV_Earing1.png", false},
    {"MV_Necklace1.png", false},
    {"MV_Bindi1.png", false},
}};

}  // namespace

TEST_F(MakeupViewTest, BuildsTheUnstyledBrideWithTheHairToolCurrent) {
    PackGame game;
    whichLevel = 11;
    game.open(MakeupView::createScene());
    const MakeupView& scene = *game.layer<MakeupView>();
    for (int t = 0; t < 9; ++t) {
        const stage::Sprite& layer = *scene.categoryLayer(t);
        SCOPED_TRACE(kUnstyled[static_cast<std::size_t>(t)].picture);
        EXPECT_EQ(layer.fileName(), kUnstyled[static_cast<std::size_t>(t)].picture);
        EXPECT_EQ(layer.isVisible(), kUnstyled[static_cast<std::size_t>(t)].visible);
    }
    EXPECT_EQ(scene.currentCategory(), 0);
    EXPECT_EQ(scene.items().shownList(), 0);
    game.engine().advance(1.0);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(scene.items().picture(0, i)->scale() > 0.0f, i < 3) << "hair item " << i + 1;
    }
    for (int t = 0; t < 9; ++t) EXPECT_EQ(scene.tool(t)->scale() > 0.5f, t < 3) << "tool " << t + 1;
}

// Three tools a page: 1-3, 4-6, 7-9; the next arrow is dim on the last page and the previous
// one on the first.
TEST_F(MakeupViewTest, ToolPagesHoldThreeToolsEach) {
    PackGame game;
    MakeupView& scene = open(game);
    StylingDriver play(game.engine());
    const PagedList& tools = scene.tools();
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        for (int t = 0; t < 9; ++t)
            EXPECT_EQ(scene.tool(t)->scale() > 0.5f, t / 3 == page) << "tool " << t + 1;
        EXPECT_EQ(tools.previousArrow()->opacity(), page == 0 ? kDimmed : 255);
        EXPECT_EQ(tools.nextArrow()->opacity(), page == 2 ? kDimmed : 255);
        play.turnPage(tools, 1);
    }
    EXPECT_EQ(tools.page(), 2);
}

// A trail flies for 1.5 s and the panel keeps the next one back for 0.9 s; the bride and the
// look change with every pick all the same.
TEST_F(MakeupViewTest, TwoPicksWithinTheCoolDownStartOneTrail) {
    PackGame game;
    MakeupView& scene = open(game);
    game.engine().advance(1.0);
    game.tapOn(*scene.items().picture(0, 0));
    game.engine().advance(0.45);
    game.tapOn(*scene.items().picture(0, 1));
    EXPECT_EQ(WhichHairTouch, 2);
    EXPECT_EQ(scene.categoryLayer(0)->fileName(), "MV_Hair2.png");
    EXPECT_EQ(trails(game).size(), 1u);
    EXPECT_EQ(sparkleSounds(game, 2) + sparkleSounds(game, 3), 1);

    game.engine().advance(0.5);
    game.tapOn(*scene.items().picture(0, 2));
    EXPECT_EQ(trails(game).size(), 2u);
}

// The makeup's trail sounds are the second and the third sparkle, so the pack holds the third.
TEST_F(MakeupViewTest, TrailsPlayTheSecondOrTheThirdSparkle) {
    PackGame game;
    MakeupView& scene = open(game);
    EXPECT_TRUE(stage::engine().files().isFileExist("Sparkle_3.mp3"));
    game.engine().advance(1.0);
    for (int pick = 0; pick < 12; ++pick) {
        game.tapOn(*scene.items().picture(0, pick % 3));
        game.engine().advance(1.0);
    }
    EXPECT_EQ(sparkleSounds(game, 2) + sparkleSounds(game, 3), 12);
    EXPECT_GT(sparkleSounds(game, 2), 0);
    EXPECT_GT(sparkleSounds(game, 3), 0);
    EXPECT_EQ(sparkleSounds(game, 1), 0);
}

// Each trail ends over the part of the face its tool styles, in either orientation.
TEST_F(MakeupViewTest, ATrailEndsOnThePartItStyles) {
    struct Case {
        int width;
        int height;
        Vec2 lipsEnd;
    };
    for (const Case& c : {Case{1024, 768, {548, 364}}, Case{768, 1024, {420, 492}}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        resetLook();
        PackGame game(c.width, c.height);
        MakeupView& scene = open(game);
        StylingDriver(game.engine()).choose(5, 4);
        game.engine().advance(1.0);
        ASSERT_EQ(trails(game).size(), 1u);
        const stage::ParticleSystem& trail = *trails(game).front();
        EXPECT_NEAR(trail.position().x, c.lipsEnd.x, 0.5f);
        EXPECT_NEAR(trail.position().y, c.lipsEnd.y, 0.5f);
        EXPECT_FALSE(trail.isActive());
        // The lips the trail passes over sit within 60 of it.
        const Vec2 lips =
            scene.convertToNodeSpace(stage::HeadlessEngine::worldCentre(*scene.categoryLayer(5)));
        EXPECT_LT(std::abs(lips.x - trail.position().x), 60.0f);
        EXPECT_LT(std::abs(lips.y - trail.position().y), 60.0f);
    }
}

// The face keeps the landscape place about the design centre in a portrait window, between the
// two columns, where the landscape position would push it under the item column.
TEST_F(MakeupViewTest, TheFaceStandsBetweenTheColumnsInEitherOrientation) {
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{768, 1024}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        PackGame game(width, height);
        const MakeupView& scene = open(game);
        const stage::Node* face = game.engine().findByFile("SV_Character5.png");
        ASSERT_NE(face, nullptr);
        const stage::Rect box = worldBox(*face);
        EXPECT_GE(box.minX(), worldBox(*scene.toolPanel()).maxX());
        EXPECT_LE(box.maxX(), worldBox(*scene.itemPanel()).minX());
    }
}

TEST_F(MakeupViewTest, ReenteringShowsTheEarringsChosenLastInEitherScene) {
    PackGame game;
    StylingDriver play(game.engine());
    open(game);
    play.choose(6, 4);
    EXPECT_EQ(WhichEaringTouch, 4);
    // The dress-up offers the same earrings; its pick is the one that stays.
    WhichEaringTouch = 6;
    const MakeupView& again = open(game);
    EXPECT_EQ(again.categoryLayer(6)->fileName(), "MV_Earing6.png");
    EXPECT_TRUE(again.categoryLayer(6)->isVisible());
}
