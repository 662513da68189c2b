#pragma once

// Which levels the player has finished, kept in the settings so that the level screen marks
// their cards from one launch to the next. Each level has a boolean key of its own
// ("LevelDone1", "LevelDone2", ...), so a settings file from before there were marks loads as
// it is and simply shows none.
void markLevelDone(int level);
[[nodiscard]] bool isLevelDone(int level);
