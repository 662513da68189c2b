#include "tests/support/LevelPlayers.h"

#include <array>
#include <utility>

#include "activities/decoration/DecorationScene.h"
#include "activities/frame/ItemPanel.h"
#include "activities/handfoot/ManicureScene.h"
#include "activities/handfoot/OrnamentScene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/HaldiDriver.h"
#include "tests/support/ManicureDriver.h"
#include "tests/support/PackGame.h"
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
    play.prepareLaterTools();
    for (int tool = ManicureScene::kCutter; tool <= ManicureScene::kMask; ++tool) {
        play.doStep(tool);
        game.engine().advance(2.5);
    }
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

constexpr std::array<std::pair<std::string_view, LevelPlayer>, 15> kPlayers{{
    {"Manicure_Girl", completeManicure},
    {"Manicure_Daddy", completeManicure},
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
}};

}  // namespace

LevelPlayer playerFor(std::string_view sceneType) {
    for (const auto& [type, player] : kPlayers) {
        if (type == sceneType) return player;
    }
    return nullptr;
}
