/*
 * Runs one set of tests over four levels that share the same kind of item panel: taps cycle a
 * category's picture, a pulsing button ignores taps, and the celebration comes once. A table entry
 * gives each level its scene factory, picture pattern and counts, plus two function pointers that
 * hide which scene class lies behind the running layer, so a test body needs no knowledge of the
 * level. The fixture sets the level global, opens the scene and moves the clock by hand; a pulse
 * ends only when a test advances the engine.
 */
#include "activities/frame/ItemPanel.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "activities/decoration/DecorationScene.h"
#include "activities/decoration/DoliView.h"
#include "activities/decoration/RoomDecoration.h"
#include "activities/handfoot/HandOrnamentView.h"
#include "activities/handfoot/LegOrnamentView.h"
#include "activities/handfoot/OrnamentScene.h"
#include "common/GameGlobals.h"
#include "common/PictureName.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "menus/LevelTable.h"
#include "tests/support/PackGame.h"

namespace {

// The levels built on an item panel, and where each shows the item of a category.
struct PanelLevel {
    const char* type;
    std::shared_ptr<stage::Scene> (*create)();
    // Filled with the category and the item, both counted from 1, although the code indexes
    // categories from 0.
    const char* itemPattern;
    int categories;
    // The number of taps after which a category starts again at item 1.
    int items;
    const ItemPanel& (*panel)(const stage::Node& layer);
    // Every sprite that shows the category's item (the leg scene dresses two legs).
    std::vector<const stage::Sprite*> (*shown)(const stage::Node& layer, int category);
};

const ItemPanel& decorationPanel(const stage::Node& layer) {
    // The cast is to a reference, so a table entry paired with the wrong accessor throws
    // std::bad_cast instead of reading the layer as another type.
    return dynamic_cast<const DecorationScene&>(layer).itemPanel();
}

std::vector<const stage::Sprite*> decorationShown(const stage::Node& layer, int category) {
    // A single sprite, put in a vector so that the tests can loop over it as they do for the
    // ornament scenes.
    return {dynamic_cast<const DecorationScene&>(layer).decoration(category)};
}

const ItemPanel& ornamentPanel(const stage::Node& layer) {
    return dynamic_cast<const OrnamentScene&>(layer).itemPanel();
}

std::vector<const stage::Sprite*> ornamentShown(const stage::Node& layer, int category) {
    const auto& scene = dynamic_cast<const OrnamentScene&>(layer);
    std::vector<const stage::Sprite*> shown;
    // One sprite per picture layer, so the result is as long as the scene has layers.
    for (int l = 0; l < scene.pictureLayerCount(); ++l) shown.push_back(scene.ornament(l, category));
    return shown;
}

const std::array kLevels{
    PanelLevel{.type = "DoliView",
               .create = &DoliView::createScene,
               .itemPattern = "Doli_Use_%d_Item_%d.png",
               .categories = 5,
               .items = 5,
               .panel = decorationPanel,
               .shown = decorationShown},
    PanelLevel{.type = "RoomDecoration",
               .create = &RoomDecoration::createScene,
               .itemPattern = "RD_Use_%d_Item_%d.png",
               .categories = 3,
               .items = 10,
               .panel = decorationPanel,
               .shown = decorationShown},
    PanelLevel{.type = "HandOrnamentView",
               .create = &HandOrnamentView::createScene,
               .itemPattern = "HandOrn_Use_%d_Item_%d.png",
               .categories = 3,
               .items = 10,
               .panel = ornamentPanel,
               .shown = ornamentShown},
    PanelLevel{.type = "LegOrnamentView",
               .create = &LegOrnamentView::createScene,
               .itemPattern = "LegOrn_Use_%d_Item_%d.png",
               .categories = 3,
               .items = 10,
               .panel = ornamentPanel,
               .shown = ornamentShown},
};

// The level that opens `type`, from the level table.
int levelOf(std::string_view type) {
    for (const LevelEntry& entry : levelTable()) {
        if (entry.scene == type) return entry.level;
    }
    // ADD_FAILURE marks the test as failed but does not leave the function, so a value must still
    // be returned; -1 stands for no level.
    ADD_FAILURE() << type << " is no level of the level table";
    return -1;
}

// GoogleTest finds this by argument-dependent lookup and prints the level's name in a failure
// instead of the bytes of the struct.
void PrintTo(const PanelLevel& c, std::ostream* out) {
    *out << c.type;
}

// Longer than a button's press pulse.
constexpr double kSettle = 0.25;

class ItemPanelLevel : public ::testing::TestWithParam<PanelLevel> {
protected:
    void SetUp() override {
        // Set before the scene is created, so that code reading the global during creation or
        // opening sees this level and not the one of the previous test.
        whichLevel = levelOf(GetParam().type);
        m_game.open(GetParam().create());
        m_game.engine().advance(1.05);
    }

    [[nodiscard]] const stage::Node& scene() { return *m_game.engine().runningLayer(); }
    [[nodiscard]] const ItemPanel& panel() { return GetParam().panel(scene()); }

    void press(int category) {
        // The wait after the tap lets the button finish its pulse. Without it a second press of
        // the same button would be ignored and the tap counts below would be wrong.
        m_game.tapOn(*panel().button(category));
        m_game.engine().advance(kSettle);
    }

    // Counts the completion by its sound, which makes a second celebration visible as a 2.
    [[nodiscard]] int celebrations() { return m_game.engine().audioCount("playEffect", "ViewDone.mp3"); }

    PackGame m_game;
};

}  // namespace

TEST_P(ItemPanelLevel, EachTapShowsTheNextItemOfItsCategoryAndWrapsRound) {
    const PanelLevel& level = GetParam();
    for (int category = 0; category < level.categories; ++category) {
        SCOPED_TRACE(testing::Message() << "category " << category + 1);
        // Read afresh for each category, because the earlier rounds of this loop have already
        // changed the pictures of the categories before it.
        std::vector<std::string> others;
        for (int i = 0; i < level.categories; ++i)
            others.push_back(level.shown(scene(), i).front()->fileName());
        // One tap more than there are items, so that the last one must wrap round.
        for (int tap = 1; tap <= level.items + 1; ++tap) {
            press(category);
            // With 5 items, tap 5 gives 4 % 5 + 1 = 5 and tap 6 gives 5 % 5 + 1 = 1.
            const int expected = (tap - 1) % level.items + 1;
            EXPECT_EQ(panel().item(category), expected);
            for (const stage::Sprite* sprite : level.shown(scene(), category)) {
                EXPECT_EQ(sprite->fileName(), pictureName(level.itemPattern, category + 1, expected));
                EXPECT_EQ(sprite->opacity(), 255);
            }
        }
        EXPECT_EQ(panel().currentCategory(), category);
        for (int i = 0; i < level.categories; ++i) {
            // The category's own entry in others is out of date after its taps, so it is left out.
            if (i != category) {
                EXPECT_EQ(level.shown(scene(), i).front()->fileName(), others[static_cast<std::size_t>(i)]);
            }
        }
    }
}

TEST_P(ItemPanelLevel, AButtonIgnoresTapsWhileItsPressPulseRuns) {
    const stage::Sprite& button = *panel().button(0);
    m_game.tapOn(button);
    // The second tap comes 0.1 s into the pulse and must leave the item, the sound count and the
    // sparkles as the first tap made them.
    m_game.engine().advance(0.1);
    m_game.tapOn(button);
    EXPECT_EQ(panel().item(0), 1);
    EXPECT_EQ(m_game.engine().audioCount("playEffect", "TapItem.mp3"), 1);
    // The expected number of sparkles follows the number of sprites that show the item, so it is
    // not a fixed 1.
    EXPECT_EQ(m_game.sparkles().size(), GetParam().shown(scene(), 0).size());

    // Together with the 0.1 s above this makes 0.25 s, the same as kSettle, after which the button
    // takes taps again.
    m_game.engine().advance(0.15);
    m_game.tapOn(button);
    EXPECT_EQ(panel().item(0), 2);
}

TEST_P(ItemPanelLevel, CompletesOnceWhenEveryCategoryHasShownAnItem) {
    const int categories = GetParam().categories;
    // Three rounds over all categories but the last: with 3 categories that is 6 taps, more than
    // there are categories, so completion that merely counted taps would show up here.
    for (int round = 0; round < 3; ++round) {
        for (int category = 0; category + 1 < categories; ++category) press(category);
    }
    EXPECT_EQ(celebrations(), 0);
    EXPECT_FALSE(panel().everyCategoryChosen());

    press(categories - 1);
    EXPECT_EQ(celebrations(), 1);
    EXPECT_TRUE(panel().everyCategoryChosen());
    // Tapping on after the completion must not celebrate a second time.
    for (int category = 0; category < categories; ++category) press(category);
    EXPECT_EQ(celebrations(), 1);
    EXPECT_EQ(m_game.celebrations().size(), 1u);
}

// The type names are plain identifiers, which GoogleTest requires of a test name suffix.
INSTANTIATE_TEST_SUITE_P(Levels, ItemPanelLevel, ::testing::ValuesIn(kLevels),
                         [](const auto& named) { return std::string(named.param.type); });
