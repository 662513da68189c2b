#pragma once

class PackGame;

// Plays the level whose first scene is running, as a player would, from the moment it shows:
// every scene of the level to its completion (a soak waits for its hand-over, a paste's Next leads
// straight to its application) and Next at the end, until the loading screen of the level that
// Next chose is showing. False, with a test failure, when a scene has no player or does not come.
bool playLevel(PackGame& game);
