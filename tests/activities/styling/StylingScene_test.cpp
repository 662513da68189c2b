// What makeup and both dress-ups share through their one body: the tool column, the item column
// paged three at a time, a pick dressing the character and writing the look, completion once
// every category has been used in this visit, and the restore of the look on the way in.

#include "activities/styling/StylingScene.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "activities/frame/PagedList.h"
#include "activities/frame/Vocabulary.h"
#include "activities/styling/DressupView.h"
#include "activities/styling/LookState.h"
#include "activities/styling/MakeupView.h"
#include "activities/styling/ManDressUp.h"
#include "common/GameGlobals.h"
#include "common/PictureName.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/CleanLook.h"
#include "tests/support/PackGame.h"
#include "tests/support/StylingDriver.h"

namespace {

struct StylingLevel {
    const char* type;
    std::shared_ptr<stage::Scene> (*create)();
    int level;
};

const std::array kLevels{
    StylingLevel{"MakeupView", &MakeupView::createScene, 11},
    StylingLevel{"DressupView", &DressupView::createScene, 12},
    StylingLevel{"ManDressUp", &ManDressUp::createScene, 13},
};

void PrintTo(const StylingLevel& c, std::ostream* out) {
    *out << c.type;
}

class StylingLevelTest : public ::testing::TestWithParam<StylingLevel> {
protected:
    StylingScene& open(PackGame& game) const {
        return game.openLevel<StylingScene>(GetParam().level, GetParam().create(), 1.05);
    }

    static int celebrations(PackGame& game) { return game.engine().audioCount("playEffect", "ViewDone.mp3"); }

    // The item numbers of the category's list whose pictures are on show.
    static std::vector<int> shownItems(const StylingScene& scene, int c) {
        std::vector<int> shown;
        const PagedList& items = scene.items();
        for (int i = 0; i < items.count(c); ++i) {
            if (items.picture(c, i)->scale() > 0.0f) shown.push_back(items.number(c, i));
        }
        return shown;
    }

    CleanLook m_look;
};

}  // namespace

// The pictures of the shipped pack decide every hit test: each tool must be big enough to be
// picked, and each category must offer its items, numbered from 1 without gaps, each of which
// dresses the character and is remembered.
TEST_P(StylingLevelTest, EveryCategoryOfTheShippedPackCanBeUsed) {
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{768, 1024}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        resetLook();
        PackGame game(width, height);
        StylingScene& scene = open(game);
        StylingDriver play(game.engine());
        for (int c = 0; c < scene.categoryCount(); ++c) {
            SCOPED_TRACE(testing::Message() << "category " << c);
            const StylingCategory& category = scene.category(c);
            play.pickCategory(c);
            ASSERT_EQ(scene.currentCategory(), c);
            const int count = scene.items().count(c);
            ASSERT_GE(count, 1);
            for (int index = 0; index < count; ++index) {
                const int number = scene.items().number(c, index);
                EXPECT_EQ(number, index + 1);
                play.pickItem(number);
                EXPECT_EQ(*category.look.choice, number);
                const stage::Sprite* layer = scene.categoryLayer(c);
                EXPECT_EQ(layer->fileName(), pictureName(category.look.pattern, number));
                EXPECT_GT(layer->contentSize().width, 0.0f) << layer->fileName() << " is not in the pack";
                EXPECT_TRUE(layer->isVisible());
                EXPECT_EQ(layer->opacity(), 255);
                // A dress brings its veil, a sherwani its sehra: the pack holds one for each.
                if (category.dressesSwitchedLayer) {
                    const stage::Sprite* switched = scene.switchedLayer();
                    EXPECT_EQ(switched->fileName(), scene.layerSwitch()->fileName());
                    EXPECT_GT(switched->contentSize().width, 0.0f)
                        << switched->fileName() << " is not in the pack";
                }
            }
        }
        EXPECT_EQ(celebrations(game), 1);
    }
}

TEST_P(StylingLevelTest, CompletesOnceWhenEveryCategoryHasBeenPickedInThisVisit) {
    PackGame game;
    StylingScene& scene = open(game);
    StylingDriver play(game.engine());
    const int last = scene.categoryCount() - 1;
    for (int round = 0; round < 2; ++round) {
        for (int c = 0; c < last; ++c) play.choose(c, round + 1);
    }
    EXPECT_EQ(celebrations(game), 0);
    EXPECT_FALSE(scene.isUsed(last));

    play.choose(last, 1);
    EXPECT_EQ(celebrations(game), 1);
    play.chooseEveryCategory();
    EXPECT_EQ(celebrations(game), 1);
    EXPECT_EQ(game.celebrations().size(), 1u);
}

TEST_P(StylingLevelTest, ChoicesRestoredOnTheWayInDoNotCount) {
    PackGame game;
    StylingDriver play(game.engine());
    open(game);
    play.chooseEveryCategory();
    ASSERT_EQ(celebrations(game), 1);

    StylingScene& again = open(game);
    for (int c = 0; c < again.categoryCount(); ++c) EXPECT_FALSE(again.isUsed(c));
    for (int c = 0; c + 1 < again.categoryCount(); ++c) play.choose(c, 2);
    EXPECT_EQ(celebrations(game), 1);
}

// Retry, or a visit later in the game, finds the character as it was left.
TEST_P(StylingLevelTest, ReenteringShowsTheLookChosenBefore) {
    PackGame game;
    StylingDriver play(game.engine());
    const StylingScene& first = open(game);
    for (int c = 0; c < first.categoryCount(); ++c) play.choose(c, 2);

    const StylingScene& again = open(game);
    for (int c = 0; c < again.categoryCount(); ++c) {
        SCOPED_TRACE(testing::Message() << "category " << c);
        const StylingCategory& category = again.category(c);
        EXPECT_EQ(again.categoryLayer(c)->fileName(), pictureName(category.look.pattern, 2));
        EXPECT_TRUE(again.categoryLayer(c)->isVisible());
    }
    if (again.layerSwitch() != nullptr) {
        EXPECT_EQ(again.switchedLayer()->fileName(), again.layerSwitch()->fileName());
    }
}

// Pages of three: 1-3, 4-6, 7-9 and 10 alone for ten items; the arrow towards a page that is not
// there is dim and takes no tap.
TEST_P(StylingLevelTest, ItemPagesHoldThreeAndDimTheArrowsAtTheEnds) {
    PackGame game;
    StylingScene& scene = open(game);
    StylingDriver play(game.engine());
    play.pickCategory(0);
    const PagedList& items = scene.items();
    const int count = items.count(0);
    const int pages = (count + 2) / 3;
    for (int page = 0; page < pages; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        ASSERT_EQ(items.page(), page);
        std::vector<int> expected;
        for (int n = page * 3 + 1; n <= std::min(count, page * 3 + 3); ++n) expected.push_back(n);
        EXPECT_EQ(shownItems(scene, 0), expected);
        EXPECT_EQ(items.previousArrow()->opacity(), page == 0 ? kDimmed : 255);
        EXPECT_EQ(items.nextArrow()->opacity(), page == pages - 1 ? kDimmed : 255);
        if (page + 1 < pages) play.turnPage(items, 1);
    }
    play.turnPage(items, 1);
    EXPECT_EQ(items.page(), pages - 1);
    EXPECT_EQ(game.engine().audioCount("playEffect", "TapButton.mp3"), pages - 1);
}

TEST_P(StylingLevelTest, PickingAToolShowsTheFirstPageOfItsItems) {
    PackGame game;
    StylingScene& scene = open(game);
    StylingDriver play(game.engine());
    play.pickCategory(0);
    play.turnPage(scene.items(), 1);
    ASSERT_EQ(scene.items().page(), 1);
    play.pickCategory(1);
    EXPECT_EQ(scene.items().shownList(), 1);
    EXPECT_EQ(scene.items().page(), 0);
    EXPECT_EQ(shownItems(scene, 1), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(shownItems(scene, 0).empty());
}

// A picture still growing in (or still answering a tap) is not a target yet.
TEST_P(StylingLevelTest, ToolsAndItemsIgnoreTapsWhileTheyMove) {
    PackGame game;
    StylingScene& scene = open(game);
    StylingDriver play(game.engine());
    play.pickCategory(0);
    game.tapOn(*scene.tool(0));
    game.engine().advance(0.1);
    game.tapOn(*scene.tool(0));
    EXPECT_EQ(game.engine().audioCount("playEffect", "TapItem.mp3"), 2);

    game.engine().advance(0.2);
    game.tapOn(*scene.items().picture(0, 1));
    EXPECT_EQ(scene.pickedItem(), 0);
    EXPECT_FALSE(scene.isUsed(0));
    play.settle();
    game.tapOn(*scene.items().picture(0, 1));
    EXPECT_EQ(scene.pickedItem(), 2);
}

// A touch the top bar takes is used up: a button drawn over a tool must not pick the tool too.
TEST_P(StylingLevelTest, ATouchThatTheTopBarTakesGoesNoFurther) {
    PackGame game;
    game.engine().writePicture("setting_Menu.png", 2000, 2000);
    StylingScene& scene = open(game);
    const stage::Sprite& tool = *scene.tool(0);
    ASSERT_TRUE(scene.menuButton()->boundingBox().containsPoint(stage::HeadlessEngine::worldCentre(tool)));
    game.tapOn(tool);
    EXPECT_TRUE(scene.isBusy());
    EXPECT_EQ(game.engine().audioCount("playEffect", "TapItem.mp3"), 0);
    EXPECT_EQ(tool.numberOfRunningActions(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, StylingLevelTest, ::testing::ValuesIn(kLevels),
                         [](const auto& named) { return std::string(named.param.type); });

// A panel picture whose file is missing has no size: it keeps scale 1 instead of an infinite
// one, and the scene still builds and plays.
TEST(StylingScene, AMissingPanelPictureKeepsScaleOne) {
    PackGame game;
    game.engine().writeFile("MV_panel_tools_1.png", "not a picture");
    game.open(MakeupView::createScene());
    const auto& scene = *game.layer<StylingScene>();
    EXPECT_FLOAT_EQ(scene.tools().fittedScale(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(scene.tool(0)->scale(), 1.0f);
    EXPECT_GT(scene.tools().fittedScale(0, 1), 0.5f);
}
