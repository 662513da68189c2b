#include "common/BridgeClass.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "common/GameGlobals.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JniHelper.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"

namespace {

void callActivity(const char* method) {
    stage::JniHelper::instance().callStaticVoidMethod(AppActivityClassName, method);
}

// Draws the running scene, unsqueezed vertically, into a canvas of the window's design area
// (landscape or portrait as the window is, even for a scene fitted into it), and saves it; false,
// with the reason in `error`, when the picture could not be written.
bool captureRunningScene(const std::string& path, std::string& error) {
    stage::Director& director = stage::engine().director();
    stage::Scene* scene = director.runningScene();
    const stage::Size area = director.designSize();
    auto canvas = stage::RenderTexture::create(static_cast<int>(area.width), static_cast<int>(area.height));
    canvas->setPosition({area.width * 0.5f, area.height * 0.5f});
    if (scene != nullptr) {
        const float scaleY = scene->scaleY();
        scene->setScaleY(1.0f);
        canvas->begin();
        canvas->drawNode(*scene);
        canvas->end();
        scene->setScaleY(scaleY);
    }
    return canvas->saveToFile(path, stage::engine().files().fileWriter(), error);
}

}  // namespace

void BridgeClass::showBannerAd() {
    callActivity("showBannerAd");
}

void BridgeClass::hideBannerAd() {
    callActivity("hideBannerAd");
}

void BridgeClass::showFullScreenAd() {
    callActivity("ShowFullScreenAd");
}

void BridgeClass::requestFullScreenAd() {
    callActivity("requestFullScreenAd");
}

void BridgeClass::shareImage() {
    stage::FileUtils& files = stage::engine().files();
    const std::string path = files.writablePath() + kShareFileName;
    std::string error;
    if (!captureRunningScene(path, error)) {
        // An older screenshot must not go out as this one: with no file the activity can tell.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    // A host that tells the player about the share can give the real reason.
    files.noteWriteFailure(kShareFileName, error);
    // The activity finds the file in the app's writable folder by its name alone.
    stage::JniHelper::instance().callStaticVoidMethodWithString(AppActivityClassName, "shareImage",
                                                                kShareFileName);
}

void BridgeClass::moreApps() {
    callActivity("moreApps");
}

void BridgeClass::rateUs() {
    callActivity("rateUs");
}

void BridgeClass::exitGameAdPopup() {
    callActivity("exitGameAdPopup");
}

void BridgeClass::requestTrakingPermission() {}
