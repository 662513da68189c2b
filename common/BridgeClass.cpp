#include "common/BridgeClass.h"

#include "common/GameGlobals.h"
#include "common/Layout.h"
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

// Draws the running scene, unsqueezed vertically, into a canvas of the design area.
void captureRunningScene(const std::string& path) {
    stage::Director& director = stage::engine().director();
    stage::Scene* scene = director.runningScene();
    const stage::Size area = designArea();
    auto canvas = stage::RenderTexture::create(static_cast<int>(area.width), static_cast<int>(area.height));
    canvas->setPosition(designCentre());
    if (scene != nullptr) {
        const float scaleY = scene->scaleY();
        scene->setScaleY(1.0f);
        canvas->begin();
        canvas->drawNode(*scene);
        canvas->end();
        scene->setScaleY(scaleY);
    }
    canvas->saveToFile(path);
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
    captureRunningScene(stage::engine().files().writablePath() + kShareFileName);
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
