#include "tests/support/MenuDriver.h"

#include <gtest/gtest.h>

#include "common/LevelChange.h"
#include "engine/scene/Sprite.h"
#include "menus/LevelScreen.h"
#include "menus/LevelTable.h"
#include "menus/MainScreen.h"

namespace {

// How long each screen ignores touches after it starts showing (its fade in, or its own
// registration delay when that is longer), with a frame to spare.
constexpr double kTitleRegistration = 2.05;
constexpr double kLevelScreenRegistration = 1.05;
// A page turn: the arrow's pulse must end before it takes the next tap.
constexpr double kPageTurn = 0.45;
constexpr double kSceneWait = 6.0;

}  // namespace

bool MenuDriver::waitForScene(std::string_view type, double registration) {
    if (!m_game.advanceUntil(type, kSceneWait)) {
        ADD_FAILURE() << type << " did not show; running: " << m_game.runningType();
        return false;
    }
    m_game.engine().advance(registration);
    return true;
}

bool MenuDriver::openLevel(int level) {
    const LevelEntry* entry = findLevel(level);
    if (entry == nullptr || entry->create == nullptr) {
        ADD_FAILURE() << "level " << level << " opens no scene";
        return false;
    }
    if (!waitForScene("MainScreen", kTitleRegistration)) return false;
    const auto* title = m_game.layer<MainScreen>();
    if (title == nullptr) return false;
    m_game.tapOn(*title->playButton());
    if (!waitForScene("LevelScreen", kLevelScreenRegistration)) return false;
    auto* levels = m_game.layer<LevelScreen>();
    if (levels == nullptr) return false;
    while (levels->currentCard() < level - kFirstActivityLevel) {
        m_game.tapOn(*levels->nextArrow());
        m_game.engine().advance(kPageTurn);
    }
    m_game.tapOn(*levels->card(levels->currentCard()));
    return m_game.advanceUntil(entry->scene, kSceneWait);
}
