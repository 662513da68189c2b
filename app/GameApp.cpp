#include "app/GameApp.h"

#include "common/BridgeClass.h"
#include "common/GameGlobals.h"
#include "common/LevelChange.h"
#include "common/SceneHelpers.h"
#include "engine/core/Size.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "menus/LevelTable.h"
#include "menus/LoadingScreen.h"

namespace {

// Screens narrower than 4:3 are phones.
constexpr float kTabletRatio = 0.75f;
// The design width the phone offset is measured against, in both orientations.
constexpr float kPhoneOffsetWidth = 1024.0f;

// Fills the phone globals from the window's shape. A window without area says nothing about
// the device, so it is left as a tablet rather than squeezed to nothing.
void classifyDevice(stage::Size window) {
    if (window.width <= 0.0f || window.height <= 0.0f) return;
    const bool landscape = window.width > window.height;
    const float ratio = landscape ? window.height / window.width : window.width / window.height;
    if (ratio >= kTabletRatio) return;
    isPhone = true;
    phoneScale = ratio / kTabletRatio;
    phonePosChange = (kPhoneOffsetWidth - phoneScale * kPhoneOffsetWidth) * 0.5f;
}

void setVolumes(float volume) {
    stage::AudioEngine& audio = stage::engine().audio();
    audio.setBackgroundMusicVolume(volume);
    audio.setEffectsVolume(volume);
}

}  // namespace

bool GameApp::applicationDidFinishLaunching() {
    stage::Director& director = stage::engine().director();
    if (!director.hasOpenGLView()) director.createOpenGLView("velvetlantern");
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60.0);
    director.setProjection2D();

    // Read before the design resolution is set: the window in pixels decides the device class.
    const stage::Size window = director.frameSize();
    classifyDevice(window);
    if (window.width > window.height) {
        director.setDesignResolutionSize(1024.0f, 768.0f);
    } else {
        director.setDesignResolutionSize(768.0f, 1024.0f);
    }

    BridgeClass::requestFullScreenAd();
    stage::KeyValueStore& store = stage::engine().store();
    store.setFloatForKey("AdScaleRatio", 1.0f);
    store.flush();
    stage::engine().audio().playBackgroundMusic("music.mp3", true);
    installLevelChain({.loadingScene = &LoadingScreen::createScene, .lastLevel = lastActivityLevel()});
    director.runWithScene(LoadingScreen::createScene(kMainScreenLevel, false));
    return true;
}

void GameApp::applicationDidEnterBackground() {
    // A game in the background may be ended at any moment without being told.
    stage::engine().syncStorage();
    stage::engine().director().pause();
    stage::AudioEngine& audio = stage::engine().audio();
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
    setVolumes(kMutedVolume);
}

void GameApp::applicationWillEnterForeground() {
    stage::engine().director().resume();
    stage::AudioEngine& audio = stage::engine().audio();
    audio.resumeBackgroundMusic();
    audio.resumeAllEffects();
    // Sound switched off on the title screen stays off.
    if (Music == 1) setVolumes(1.0f);
}
