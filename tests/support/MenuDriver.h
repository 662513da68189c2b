#pragma once

#include <string_view>

#include "tests/support/PackGame.h"

// Plays the menus as a player does: from the title screen through Play and the level screen to
// a level's card, with a finger, waiting as long as each screen needs before it takes a touch.
class MenuDriver {
public:
    explicit MenuDriver(PackGame& game) : m_game(game) {}

    // From launch (or the title screen) to the scene that `level` opens, which is running and
    // takes touches when this returns. False, with a test failure, if a screen does not come.
    bool openLevel(int level);
    // Waits for a layer of this type to show, then as long again as it ignores touches.
    bool waitForScene(std::string_view type, double registration);

private:
    PackGame& m_game;
};
