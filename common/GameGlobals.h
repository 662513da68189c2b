#pragma once

// Process-wide state shared between scenes. Plain variables: the game runs on one thread, and
// every scene reads them while it builds. They keep the names the game has always used.

// The device is narrower than 4:3 (set once at launch).
extern bool isPhone;
// Squeeze factor of a phone scene's layer along the long axis (below 1 on phones).
extern float phoneScale;
// Design units by which edge buttons are pushed outwards on phones.
extern float phonePosChange;
// The current level: the key of the scene router.
extern int whichLevel;
// 1 = sound on, 0 = sound off.
extern int Music;
// The sound-engine id of the effect last started by playSFX.
extern unsigned int SFX;
// Back-key state read by the native back-key entry; nothing changes it.
extern int keyBackPopupAction;
// JNI class path of the platform activity.
extern const char* const AppActivityClassName;

// Restores every global to its value at process start; tests that boot the game twice in one
// process call it between the two runs.
void resetGameGlobals();
