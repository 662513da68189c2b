#pragma once

#include "engine/scene/Application.h"

// The game's application object: configures the view and the device scaling at launch, starts
// the music and the first scene, and pauses and resumes the game around the background.
class GameApp : public stage::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
