/*
 * Maps the class name of an activity scene to a routine that plays it to the end. A routine wraps
 * the game's engine in the driver for that kind of scene, or taps through the categories of an
 * item panel. It expects its scene to be running and ready for touches when it is called. Scenes
 * that are played the same way share a routine.
 */
#include "tests/support/LevelPlayers.h"

#include <array>
#include <utility>

#include <gtest/gtest.h>

#include "activities/decoration/DecorationScene.h"
#include "activities/frame/ItemPanel.h"
#include "activities/handfoot/ManicureScene.h"
#include "activities/handfoot/OrnamentScene.h"
#include "activities/handfoot/PedicureSoak.h"
#include "common/GameGlobals.h"
#include "engine/scene/Sprite.h"
#include "menus/LevelTable.h"
#include "tests/support/CookingDriver.h"
#include "tests/support/HaldiDriver.h"
#include "tests/support/ManicureDriver.h"
#include "tests/support/PackGame.h"
#include "tests/support/PedicureDriver.h"
#include "tests/support/PhotoShootDriver.h"
#include "tests/support/SpaDriver.h"
#include "tests/support/StylingDriver.h"

namespace {

void tapEveryCategory(PackGame& game, const ItemPanel& panel) {
    for (int category = 0; category < panel.categoryCount(); ++category) {
        game.tapOn(*panel.button(category));
        game.engine().advance(0.25);
    }
}

void completeDecoration(PackGame& game) {
    tapEveryCategory(game, game.layer<DecorationScene>()->itemPanel());
}

void completeOrnaments(PackGame& game) {
    tapEveryCategory(game, game.layer<OrnamentScene>()->itemPanel());
}

void completeManicure(PackGame& game) {
    ManicureDriver play(game.engine());
    // The shower and the dryer are done here, with their waits, which is why the loop below starts
    // at the cutter.
    play.prepareLaterTools();
    // This counts through tool numbers, so the tools from the cutter to the mask must stay
    // consecutive; doStep fails the test for a number it does not know.
    for (int tool = ManicureScene::kCutter; tool <= ManicureScene::kMask; ++tool) {
        play.doStep(tool);
        game.engine().advance(2.5);
    }
}

void completePedicure(PackGame& game) {
    PedicureDriver(game.engine()).playToTheEnd();
}

// The soak asks nothing of the player: the pedicure it hands over to is the level's work.
void soakThenPedicure(PackGame& game) {
    // `whichLevel` has to name the level being played, because its table entry tells which scene
    // the soak hands over to. A failed assertion leaves only this function; its caller goes on.
    const LevelEntry* level = findLevel(whichLevel);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(game.advanceUntil(level->handsOverTo, PedicureSoak::kSoakSeconds))
        << level->scene << " did not hand over";
    const auto* pedicure = game.layer<ActivityFrame>();
    ASSERT_NE(pedicure, nullptr);
    // The pedicure has only just appeared and its registration delay has to pass before the first
    // touch; a delay of 1 s makes this wait 1.05 s.
    game.engine().advance(pedicure->frameConfig().registrationDelay + 0.05);
    completePedicure(game);
}

void completePaste(PackGame& game) {
    HaldiDriver(game.engine()).makePaste();
}

void completeHaldi(PackGame& game) {
    HaldiDriver(game.engine()).applyAll();
}

void completeSpa(PackGame& game) {
    SpaDriver(game.engine()).completeAll();
}

void completeStyling(PackGame& game) {
    StylingDriver(game.engine()).chooseEveryCategory();
}

// The photo shoot lets the player go on from the first change of backdrop.
void completePhotoShoot(PackGame& game) {
    PhotoShootDriver(game.engine()).changeBackdrop();
}

void completeCooking(PackGame& game) {
    CookingDriver(game.engine()).cook();
}

const std::pair<std::string_view, LevelPlayer> kPlayers[] = {
    {"Manicure_Girl", completeManicure},
    {"Manicure_Daddy", completeManicure},
    {"Pedicure_Leg_Part_Girl", soakThenPedicure},
    {"Pedicure_Leg_Part_Daddy", soakThenPedicure},
    {"Pedicure_Girl", completePedicure},
    {"Pedicure_Daddy", completePedicure},
    {"HandOrnamentView", completeOrnaments},
    {"LegOrnamentView", completeOrnaments},
    {"HaldiMaking", completePaste},
    {"Haldi", completeHaldi},
    {"MenHaldi", completeHaldi},
    {"SpaView", completeSpa},
    {"ManSpaView", completeSpa},
    {"MakeupView", completeStyling},
    {"DressupView", completeStyling},
    {"ManDressUp", completeStyling},
    {"PhotoShoot", completePhotoShoot},
    {"DoliView", completeDecoration},
    {"RoomDecoration", completeDecoration},
    {"Khir", completeCooking},
    {"Shiro", completeCooking},
};

}  // namespace

LevelPlayer playerFor(std::string_view sceneType) {
    for (const auto& [type, player] : kPlayers) {
        // The whole name has to match, so "Haldi" does not pick up "HaldiMaking" or "MenHaldi",
        // and the order of the table does not matter.
        if (type == sceneType) return player;
    }
    return nullptr;
}
