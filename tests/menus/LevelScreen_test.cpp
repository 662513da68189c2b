/*
 * Drives the level screen through a headless engine with taps, swipes and frame steps, and checks
 * what it shows, plays and opens. LevelMenu launches the game, sets the global whichLevel and
 * builds the screen, which picks its opening card from that value; card i belongs to level i + 1.
 * Touches are ignored for the first 0.1 s, so tests that touch the screen wait for that first.
 * Choosing a card writes whichLevel, makes the screen busy and brings up a LoadingScreen one
 * second later, while arrows and swipes only change the current card.
 */
#include "menus/LevelScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/GameGlobals.h"
#include "common/LevelChange.h"
#include "common/LevelProgress.h"
#include "engine/core/Random.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "menus/LevelTable.h"
#include "menus/LoadingScreen.h"
#include "tests/support/GameBoot.h"

namespace {

using stage::HeadlessEngine;
using stage::Vec2;

// The level screen, built right after launch with whichLevel at `level`.
class LevelMenu {
public:
    // The order matters: whichLevel has to be set before createScene, since the opening card
    // depends on it. Clearing the platform at the end drops the calls recorded during launch, so a
    // test can expect an empty list.
    explicit LevelMenu(int level, int width = 1024, int height = 768, std::uint64_t seed = 1) {
        resetGameGlobals();
        m_engine = std::make_unique<HeadlessEngine>(packOptions(width, height, seed));
        launchGame();
        whichLevel = level;
        showScene(*m_engine, LevelScreen::createScene());
        m_engine->platform().clear();
    }

    [[nodiscard]] HeadlessEngine& engine() { return *m_engine; }
    // The screen under test; a test that has left it must not ask.
    [[nodiscard]] LevelScreen* screen() const {
        // Tests use the result without a check, so a wrong running layer stops the program here
        // instead of handing them a null pointer.
        auto* screen = dynamic_cast<LevelScreen*>(m_engine->runningLayer());
        if (screen == nullptr) std::abort();
        return screen;
    }
    // Touch registration runs 0.1 s after the screen is built.
    void waitForTouch() { m_engine->advance(0.1); }
    // Aims at the middle of the sprite in world coordinates, so it follows the arrows and Home
    // wherever the layout puts them.
    void tap(const stage::Sprite* sprite) { m_engine->tap(HeadlessEngine::worldCentre(*sprite)); }
    // Where the card on show hangs: inside both its picture and the card rectangle.
    void tapCard() { m_engine->tap({527, 400}); }
    // How often the effect was played. The tests read it as a sign of whether a tap was taken,
    // since an ignored one stays silent.
    [[nodiscard]] int taps(const char* sound) const { return m_engine->audioCount("playEffect", sound); }

private:
    std::unique_ptr<HeadlessEngine> m_engine;
};

// Only card `shown` (and its name) is visible; every other one is at scale 0.
void expectOnlyCardShown(const LevelScreen& screen, int shown) {
    // The scales are those of a card at rest, so a test that has just paged must first let the new
    // card finish springing in, which takes one second.
    for (int i = 0; i < screen.cardCount(); ++i) {
        SCOPED_TRACE(testing::Message() << "card " << i);
        EXPECT_FLOAT_EQ(screen.card(i)->scale(), i == shown ? 0.8f : 0.0f);
        EXPECT_FLOAT_EQ(screen.cardName(i)->scale(), i == shown ? 1.0f : 0.0f);
    }
}

// An opening level with the card it should show and the opacity of each arrow: 255 when there is a
// card that way, 150 when there is none.
struct OpeningCase {
    int whichLevel;
    int card;
    std::uint8_t previous;
    std::uint8_t next;
};

TEST(LevelScreen, ShowsOneCardAndNameForEachActivityOfTheLevelTable) {
    LevelMenu menu(1);
    const LevelScreen* screen = menu.screen();
    const auto activities = activityLevels();
    ASSERT_EQ(screen->cardCount(), static_cast<int>(activities.size()));
    for (int i = 0; i < screen->cardCount(); ++i) {
        const int level = activities[static_cast<std::size_t>(i)].level;
        EXPECT_EQ(screen->card(i)->fileName(), "Level" + std::to_string(level) + ".png");
        EXPECT_EQ(screen->cardName(i)->fileName(), "LevelName" + std::to_string(level) + ".png");
    }
}

// Levels outside the table are clamped: 0 and -3 open the first card, last + 7 the last one. Level
// 9 opens card 8 with both arrows lit, as there are cards on either side.
TEST(LevelScreen, OpensOnTheCardOfTheCurrentLevelWithTheEndArrowsDimmed) {
    const int last = lastActivityLevel();
    const int lastCard = last - kFirstActivityLevel;
    const OpeningCase kCases[] = {
        {.whichLevel = 0, .card = 0, .previous = 150, .next = 255},
        {.whichLevel = 1, .card = 0, .previous = 150, .next = 255},
        {.whichLevel = 9, .card = 8, .previous = 255, .next = 255},
        {.whichLevel = last, .card = lastCard, .previous = 255, .next = 150},
        // No caller passes these; the screen stays within its cards.
        {.whichLevel = last + 7, .card = lastCard, .previous = 255, .next = 150},
        {.whichLevel = -3, .card = 0, .previous = 150, .next = 255},
    };
    for (const OpeningCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "whichLevel " << c.whichLevel);
        LevelMenu menu(c.whichLevel);
        LevelScreen* screen = menu.screen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->currentCard(), c.card);
        // No time has passed since the screen was built, so the opening card has to stand at full
        // scale at once; only cards that are paged to spring in.
        expectOnlyCardShown(*screen, c.card);
        EXPECT_EQ(screen->previousArrow()->opacity(), c.previous);
        EXPECT_EQ(screen->nextArrow()->opacity(), c.next);
    }
}

struct ArrowLayoutCase {
    int width;
    int height;
    Vec2 home;
    Vec2 next;
    Vec2 previous;
    Vec2 name;
    Vec2 card;
};

// Home stays 55 in from the left and top edges at 1024x768, and so it does in portrait, where 1024
// - 55 gives 969. The wide device keeps the heights but moves Home and the arrows 128 outwards, 55
// to -73 and 959 to 1087, while cards and names stay put. In both orientations a card hangs 15
// right of the centre and 226 above it: 512 + 15 and 384 + 226, or 384 + 15 and 512 + 226.
TEST(LevelScreen, PlacesHomeArrowsCardsAndNamesForTheDevice) {
    // In portrait the card keeps its place in the card rectangle, through which it is chosen.
    constexpr ArrowLayoutCase kCases[] = {
        {1024, 768, {55, 713}, {959, 384}, {65, 384}, {512, 668}, {527, 610}},
        {1920, 1080, {-73, 713}, {1087, 384}, {-63, 384}, {512, 668}, {527, 610}},
        {768, 1024, {55, 969}, {703, 512}, {65, 512}, {384, 924}, {399, 738}},
    };
    for (const ArrowLayoutCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        LevelMenu menu(1, c.width, c.height);
        LevelScreen* screen = menu.screen();
        EXPECT_EQ(screen->homeButton()->position(), c.home);
        EXPECT_EQ(screen->nextArrow()->position(), c.next);
        EXPECT_EQ(screen->previousArrow()->position(), c.previous);
        EXPECT_TRUE(screen->previousArrow()->isFlippedX());
        EXPECT_FALSE(screen->nextArrow()->isFlippedX());
        // The screen opened on card 0, so card 4 is at scale 0 here; its place is set all the
        // same.
        EXPECT_EQ(screen->card(4)->position(), c.card);
        EXPECT_EQ(screen->card(4)->anchorPoint(), Vec2(0.5f, 1.0f));
        EXPECT_EQ(screen->card(4)->fileName(), "Level5.png");
        EXPECT_EQ(screen->cardName(4)->position(), c.name);
        EXPECT_EQ(screen->cardName(4)->fileName(), "LevelName5.png");
    }
}

// Taps the same arrow on the last frame before 0.1 s and again one frame later. Only the second
// tap may page, which pins the delay down to a single step.
TEST(LevelScreen, IgnoresTouchesForATenthOfASecond) {
    LevelMenu menu(5);
    menu.engine().advance(0.1 - HeadlessEngine::kStep);
    menu.tap(menu.screen()->nextArrow());
    EXPECT_EQ(menu.screen()->currentCard(), 4);
    menu.engine().step();
    menu.tap(menu.screen()->nextArrow());
    EXPECT_EQ(menu.screen()->currentCard(), 5);
}

// A page turn blocks the arrows for a while: a tap 0.3 s later is dropped without a sound. Tests
// that page twice wait 0.4 s, which is enough.
TEST(LevelScreen, AQuickSecondTapOnAnArrowPagesOnlyOnce) {
    LevelMenu menu(5);
    menu.waitForTouch();
    LevelScreen* screen = menu.screen();
    menu.tap(screen->nextArrow());
    menu.engine().advance(0.3);
    menu.tap(screen->nextArrow());
    EXPECT_EQ(screen->currentCard(), 5);
    EXPECT_EQ(menu.taps("TapItem.mp3"), 1);

    // The card springs in over a second, the one before is gone at once.
    EXPECT_FLOAT_EQ(screen->card(4)->scale(), 0.0f);
    // Together with the 0.3 s above this makes the full second the card needs to spring in.
    menu.engine().advance(0.7);
    expectOnlyCardShown(*screen, 5);

    menu.tap(screen->previousArrow());
    menu.engine().advance(1.0);
    EXPECT_EQ(screen->currentCard(), 4);
    expectOnlyCardShown(*screen, 4);
}

// An end of the row of cards: the level to open on, its card, and whether the dimmed arrow there
// is the next one or the previous one.
struct EndCase {
    int whichLevel;
    int card;
    bool next;
};

TEST(LevelScreen, DimmedArrowsAtTheEndsDoNothing) {
    const EndCase kCases[] = {{1, 0, false},
                              {lastActivityLevel(), lastActivityLevel() - kFirstActivityLevel, true}};
    for (const EndCase& c : kCases) {
        SCOPED_TRACE(c.whichLevel);
        LevelMenu menu(c.whichLevel);
        menu.waitForTouch();
        LevelScreen* screen = menu.screen();
        menu.tap(c.next ? screen->nextArrow() : screen->previousArrow());
        EXPECT_EQ(screen->currentCard(), c.card);
        EXPECT_EQ(menu.taps("TapItem.mp3"), 0);
        // Paging away from the end and back lights and dims the arrows again.
        menu.tap(c.next ? screen->previousArrow() : screen->nextArrow());
        EXPECT_EQ(screen->nextArrow()->opacity(), 255);
        EXPECT_EQ(screen->previousArrow()->opacity(), 255);
        // Lets the pause after the page turn run out, or the tap back would be dropped.
        menu.engine().advance(0.4);
        menu.tap(c.next ? screen->nextArrow() : screen->previousArrow());
        EXPECT_EQ(screen->currentCard(), c.card);
        EXPECT_EQ((c.next ? screen->nextArrow() : screen->previousArrow())->opacity(), 150);
    }
}

// A point to tap, and whether the card must be chosen by it.
struct CardTapCase {
    Vec2 point;
    bool chosen;
};

// A tap must hit the picture and the rectangle at once. The picture is 500 * 0.8 = 400 wide around
// x 527, and 700 * 0.8 = 560 high hanging from y 610. So (363, 135) and (661, 609) lie just inside
// both, while (345, 400), (690, 400) and (527, 90) lie on the picture but outside the rectangle.
TEST(LevelScreen, ACardIsChosenOnlyThroughTheCardRectangle) {
    // A card picture wider and taller than the rectangle (362, 134)-(662, 634): at 0.8 it spans
    // x 327..727 and y 50..610.
    constexpr CardTapCase kCases[] = {
        {{527, 400}, true},  {{363, 135}, true},  {{661, 609}, true},
        {{345, 400}, false}, {{690, 400}, false}, {{527, 90}, false},
    };
    for (const CardTapCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        LevelMenu menu(3);
        // Written after launch, over the picture of the card to be tapped, so the screen built
        // above may still hold the old one.
        menu.engine().writePicture("Level3.png", 500, 700);
        // Once no screen holds the old card, the purge makes the next screen read the new one.
        showScene(menu.engine(), stage::Scene::create());
        menu.engine().step();
        menu.engine().engine().textures().removeAllTextures();
        whichLevel = 3;
        showScene(menu.engine(), LevelScreen::createScene());
        menu.waitForTouch();
        menu.engine().tap(c.point);
        // Asked before the second passes, because a chosen card leaves this screen and screen()
        // would then abort.
        EXPECT_EQ(menu.screen()->isBusy(), c.chosen);
        menu.engine().advance(1.0);
        EXPECT_EQ(menu.engine().runningLayer()->typeName(), c.chosen ? "LoadingScreen" : "LevelScreen");
    }
}

// All cards share one place, so a hidden one could take the tap if its scale were not respected.
// After two page turns the tap must give level 3, not 1 or 2.
TEST(LevelScreen, OnlyTheCardOnShowCanBeChosen) {
    LevelMenu menu(1);
    menu.waitForTouch();
    LevelScreen* screen = menu.screen();
    menu.tap(screen->nextArrow());
    menu.engine().advance(0.4);
    menu.tap(screen->nextArrow());
    // Card 3 springs in; cards 1 and 2 sit at the same place at scale 0.
    menu.engine().advance(1.0);
    menu.tapCard();
    EXPECT_EQ(whichLevel, 3);
}

// --- Swipes ------------------------------------------------------------------------------------

struct SwipeCase {
    // Also the name of the test case, so it has to be unique and made of letters and digits.
    const char* name;
    // Where the finger comes down, the moves it makes, and where it lifts.
    std::vector<Vec2> way;
    // The card on show once the finger has lifted; 5 means that no page was turned.
    int card;
    bool opensTheCard;
};

// GoogleTest finds this through the namespace of SwipeCase, so it has to stay beside the type;
// failures then show the name instead of raw bytes.
void PrintTo(const SwipeCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelScreenSwipe : public ::testing::TestWithParam<SwipeCase> {};

// Opened on card 5 (level 6); a swipe turns a page as a finger turns it, a shaky tap stays a tap.
TEST_P(LevelScreenSwipe, PagesOrOpensTheCardAsTheFingerGoes) {
    const SwipeCase& c = GetParam();
    LevelMenu menu(6);
    menu.waitForTouch();
    HeadlessEngine& engine = menu.engine();
    engine.touchDown(c.way.front());
    // Each move comes a frame after the one before, as from a real finger; the lift follows in the
    // same frame as the last move.
    for (std::size_t i = 1; i < c.way.size(); ++i) {
        engine.step();
        engine.touchMove(c.way[i]);
    }
    engine.touchUp(c.way.back());
    EXPECT_EQ(menu.screen()->currentCard(), c.card);
    EXPECT_EQ(menu.screen()->isBusy(), c.opensTheCard);
    // A page turn sounds once however far the finger goes on, and a card that opens has a sound of
    // its own, so no gesture may count as both.
    EXPECT_EQ(menu.taps("TapItem.mp3"), c.card != 5 ? 1 : 0);
    EXPECT_EQ(menu.taps("TapButton.mp3"), c.opensTheCard ? 1 : 0);
}

// The ways bracket the limits. Moving 80 sideways turns a page and 33 does not; straying 18 is
// still a tap, while ending 70 away from the start opens nothing. GoingOnPagesOnce covers 550 and
// still turns one page only.
INSTANTIATE_TEST_SUITE_P(
    Ways, LevelScreenSwipe,
    ::testing::Values(
        SwipeCase{"LeftBringsTheNextCard", {{600, 400}, {560, 405}, {520, 410}, {480, 400}}, 6, false},
        SwipeCase{"RightBringsTheCardBefore", {{450, 300}, {500, 300}, {560, 290}}, 4, false},
        SwipeCase{"FromBesideTheCard", {{200, 100}, {280, 110}}, 4, false},
        SwipeCase{"GoingOnPagesOnce", {{700, 400}, {600, 400}, {450, 400}, {300, 400}, {150, 400}}, 6, false},
        SwipeCase{"AShakyTapOpensTheCard", {{527, 400}, {545, 392}, {512, 411}, {530, 398}}, 5, true},
        SwipeCase{"UpOrDownIsNoSwipeNorTap", {{527, 400}, {540, 330}, {550, 250}}, 5, false},
        SwipeCase{"ShortOfASwipeAndAwayIsNoTap", {{527, 400}, {560, 400}, {527, 470}}, 5, false}),
    [](const auto& c) { return std::string(c.param.name); });

// The finger starts on the card and goes 150 to the left, far enough to page elsewhere. With no
// next card the swipe must not fall back to a tap that opens the last one.
TEST(LevelScreen, ASwipePastTheLastCardDoesNothing) {
    LevelMenu menu(lastActivityLevel());
    menu.waitForTouch();
    menu.engine().touchDown({600, 400});
    menu.engine().step();
    menu.engine().touchMove({450, 400});
    menu.engine().touchUp({450, 400});
    EXPECT_EQ(menu.screen()->currentCard(), lastActivityLevel() - kFirstActivityLevel);
    EXPECT_EQ(menu.taps("TapItem.mp3"), 0);
    EXPECT_FALSE(menu.screen()->isBusy());
}

// A wrist resting on the screen neither blocks the finger that taps the card nor opens anything
// when it lifts; a touch the system cancels opens nothing either.
TEST(LevelScreen, ARestingWristNeitherBlocksATapNorTaps) {
    LevelMenu menu(6);
    menu.waitForTouch();
    HeadlessEngine& engine = menu.engine();
    // Comes down on the card itself, so a cancel handled like a lift would choose it.
    engine.touchDown({527, 300}, 1);
    engine.touchCancel({527, 300}, 1);
    EXPECT_FALSE(menu.screen()->isBusy());
    // Stays down at a point outside the card rectangle while another finger, with its own id, taps
    // the card.
    engine.touchDown({200, 40}, 2);
    engine.step();
    engine.tap({527, 400}, 3);
    EXPECT_TRUE(menu.screen()->isBusy());
    engine.touchUp({200, 40}, 2);
    EXPECT_EQ(menu.taps("TapButton.mp3"), 1);
}

// --- Marks of finished levels -----------------------------------------------------------------

TEST(LevelScreen, TheCardOfAFinishedLevelCarriesAMarkThatGrowsWithIt) {
    // The levels are marked once the game is launched, and the screen is then built again so that
    // it starts out with both marks: level 2 on card 1 and level 9 on card 8.
    LevelMenu menu(2);
    markLevelDone(2);
    markLevelDone(9);
    showScene(menu.engine(), LevelScreen::createScene());
    const LevelScreen* screen = menu.screen();
    for (int i = 0; i < screen->cardCount(); ++i) {
        SCOPED_TRACE(testing::Message() << "card " << i);
        const stage::Sprite* mark = screen->doneMark(i);
        if (i != 1 && i != 8) {
            EXPECT_EQ(mark, nullptr);
            continue;
        }
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->fileName(), "LS_Done.png");
        // As a child of the card the mark takes on its scale, so it springs in with the card and
        // vanishes with it.
        EXPECT_EQ(mark->parent(), screen->card(i));
        ASSERT_NE(mark->texture(), nullptr) << "the pack draws the mark";
        // Whole on its card, in its upper part.
        const stage::Rect onCard = mark->boundingBox();
        // The mark's box is in the card's own coordinates, so it is compared with the unscaled
        // size, not with the 0.8 the card is shown at.
        const stage::Size card = screen->card(i)->contentSize();
        EXPECT_GE(onCard.minX(), 0.0f);
        EXPECT_LE(onCard.maxX(), card.width);
        EXPECT_GT(onCard.minY(), card.height / 2);
        EXPECT_LE(onCard.maxY(), card.height);
    }
    EXPECT_FALSE(screen->card(8)->boundingBox().containsPoint({527, 400})) << "card 9 is not on show";
    EXPECT_TRUE(screen->doneMark(1)->isVisible());
}

// Adds to `decoded` the cards whose pictures, with their names', have been decoded; a card or
// name without a picture fails the test.
void collectDecodedCards(const LevelScreen& screen, std::vector<int>& decoded) {
    // ASSERT macros need a function returning void, so the list is filled through a reference and
    // decodedCards wraps this. A failed one leaves only this function, and the caller goes on with
    // the cards found so far.
    for (int i = 0; i < screen.cardCount(); ++i) {
        const stage::Texture* card = screen.card(i)->texture().get();
        const stage::Texture* name = screen.cardName(i)->texture().get();
        ASSERT_NE(card, nullptr) << "card " << i << " has no picture";
        ASSERT_NE(name, nullptr) << "the name of card " << i << " has no picture";
        EXPECT_EQ(name->isDecoded(), card->isDecoded()) << "card " << i;
        if (card->isDecoded()) decoded.push_back(i);
    }
}

// Which cards' pictures, with their names', have been decoded.
std::vector<int> decodedCards(const LevelScreen& screen) {
    std::vector<int> decoded;
    collectDecodedCards(screen, decoded);
    return decoded;
}

// Cards keep their decoded pictures after being paged away from, so the list grows from {3} to {3,
// 4}.
TEST(LevelScreen, DecodesTheCardsAsTheyArePagedTo) {
    LevelMenu menu(4);
    EXPECT_EQ(decodedCards(*menu.screen()), std::vector<int>{3});
    menu.waitForTouch();
    menu.tap(menu.screen()->nextArrow());
    // Card 5 springs in from scale 0 over the next steps.
    menu.engine().step(2);
    EXPECT_EQ(decodedCards(*menu.screen()), (std::vector<int>{3, 4}));

    // Back from a level that purged the texture cache, the screen again decodes one card.
    showScene(menu.engine(), stage::Scene::create());
    menu.engine().step();
    // Without the purge, pictures decoded for the first screen could still be in the cache and be
    // counted for the new one.
    menu.engine().engine().textures().removeAllTextures();
    showScene(menu.engine(), LevelScreen::createScene());
    // Card 3 again, not 4: paging moved the current card but left whichLevel at 4.
    EXPECT_EQ(decodedCards(*menu.screen()), std::vector<int>{3});
}

TEST(LevelScreen, AChosenCardLocksTheScreenAndOpensItsLevelOneSecondLater) {
    LevelMenu menu(6);
    menu.waitForTouch();
    LevelScreen* screen = menu.screen();
    menu.tapCard();
    EXPECT_EQ(whichLevel, 6);
    EXPECT_TRUE(screen->isBusy());
    EXPECT_EQ(menu.taps("TapButton.mp3"), 1);
    auto* burst = dynamic_cast<stage::ParticleSystem*>(menu.engine().findByType("ParticleSystem"));
    ASSERT_NE(burst, nullptr);
    // The middle of the 1024x768 screen, not the point that was tapped.
    EXPECT_EQ(burst->position(), Vec2(512, 384));
    EXPECT_EQ(burst->totalParticles(), 50);

    // Nothing answers any more: arrows, Home, the card again.
    menu.tap(screen->nextArrow());
    menu.tap(screen->homeButton());
    menu.tapCard();
    EXPECT_EQ(screen->currentCard(), 5);
    EXPECT_EQ(menu.taps("TapButton.mp3"), 1);

    // One step short of the second the level screen still runs; the next step has to bring the
    // loading screen.
    menu.engine().advance(1.0 - HeadlessEngine::kStep);
    EXPECT_EQ(menu.engine().runningLayer(), screen);
    menu.engine().step();
    auto* loading = dynamic_cast<LoadingScreen*>(menu.engine().runningLayer());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->level(), 6);
    EXPECT_FALSE(loading->adFlag());
    EXPECT_EQ(menu.engine().platform().count("isConnectedToInternet"), 0);
    // The loading screen already counts as the running layer while the change of scenes is still
    // going on.
    EXPECT_TRUE(menu.engine().director().isInTransition());
}

// Home goes through the loading screen too, with level 0 leading to the title screen. It is
// quicker than a chosen card: 0.4 s later the loading screen is already running, where a card
// takes a full second.
TEST(LevelScreen, HomeLeadsBackToTheTitleScreenWithoutAds) {
    LevelMenu menu(4);
    menu.waitForTouch();
    LevelScreen* screen = menu.screen();
    menu.tap(screen->homeButton());
    EXPECT_TRUE(screen->isBusy());
    EXPECT_EQ(menu.taps("TapButton.mp3"), 1);
    menu.tapCard();
    EXPECT_EQ(whichLevel, 4);

    menu.engine().advance(0.4);
    auto* loading = dynamic_cast<LoadingScreen*>(menu.engine().runningLayer());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->level(), 0);
    EXPECT_FALSE(loading->adFlag());
    menu.engine().advance(2.0);
    EXPECT_EQ(menu.engine().runningLayer()->typeName(), "MainScreen");
}

TEST(LevelScreen, TheBackKeyIsIgnored) {
    LevelMenu menu(2);
    menu.waitForTouch();
    menu.engine().keyBack();
    menu.engine().keyReleased(stage::KeyCode::Escape);
    // Relies on LevelMenu having cleared the calls recorded during launch.
    EXPECT_TRUE(menu.engine().platform().calls().empty());
    EXPECT_FALSE(menu.screen()->isBusy());
}

// Home turns to a1 degrees over t1 seconds and then to -a2 over t2. The test repeats the screen's
// draws from the same seed and compares the angles seen at each frame with them.
TEST(LevelScreen, HomeWobblesBetweenItsDrawnAnglesAtItsDrawnPace) {
    for (std::uint64_t seed : {2u, 5u, 9u}) {
        SCOPED_TRACE(seed);
        LevelMenu menu(1, 1024, 768, seed);
        stage::Random random(seed);
        // The draws must come in the order the screen makes them, or each number lands in the
        // wrong variable. A draw of 0.5 gives a time of 1.5 s or an angle of 3 degrees.
        const float t1 = 1.0f + random.uniform();
        const float t2 = 1.0f + random.uniform();
        const float a1 = 1.0f + 4.0f * random.uniform();
        const float a2 = 1.0f + 4.0f * random.uniform();
        const stage::Sprite* home = menu.screen()->homeButton();
        float peak = 0.0f;
        int peakFrame = 0;
        float trough = 0.0f;
        for (int frame = 1; frame <= 240; ++frame) {
            menu.engine().step();
            // The peak is sought in the first two seconds only, so a later swing cannot replace
            // its frame; the trough is sought over all four.
            if (frame <= 120 && home->rotation() > peak) {
                peak = home->rotation();
                peakFrame = frame;
            }
            trough = std::min(trough, home->rotation());
        }
        // The most the angle can change in one step, and so how far the sampled extremes may fall
        // short. With a1 = 3, t1 = 1.5, a2 = 2 and t2 = 1.25 the speeds are 2 and 4 degrees a
        // second, and the faster one makes about 0.067 per step.
        const float fastest = std::max(a1 / t1, (a1 + a2) / t2) * static_cast<float>(HeadlessEngine::kStep);
        // The turn reaches its peak between two frames, so the frame seen may be up to a step away
        // from t1.
        EXPECT_NEAR(peakFrame * HeadlessEngine::kStep, t1, HeadlessEngine::kStep + 1e-4);
        EXPECT_LE(peak, a1 + 1e-3f);
        EXPECT_GE(peak, a1 - fastest - 1e-3f);
        EXPECT_GE(trough, -a2 - 1e-3f);
        EXPECT_LE(trough, -a2 + fastest + 1e-3f);
    }
}

}  // namespace
