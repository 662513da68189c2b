/*
 * Defines the shared globals; resetGameGlobals() repeats their starting values by hand, so a new
 * default must be entered in both places.
 */
#include "common/GameGlobals.h"

bool isPhone = false;
float phoneScale = 1.0f;
float phonePosChange = 0.0f;
int whichLevel = 1;
int Music = 1;
unsigned int SFX = 0;
int keyBackPopupAction = -1;
const char* const AppActivityClassName = "org/stagekit/cpp/AppActivity";

void resetGameGlobals() {
    isPhone = false;
    phoneScale = 1.0f;
    phonePosChange = 0.0f;
    whichLevel = 1;
    Music = 1;
    SFX = 0;
    keyBackPopupAction = -1;
}
