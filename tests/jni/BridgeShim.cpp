// The native side of BridgeDriver.java: boots the game's engine headless inside the Java VM and
// lets the driver call the bridge, show loading screens and advance time. It uses the engine and
// the game only through the game's shared library, so that the Java VM attached there by
// JNI_OnLoad is the one every bridge call goes through.

#include <jni.h>

#include <map>
#include <memory>
#include <string>

#include "common/BridgeClass.h"
#include "common/GameGlobals.h"
#include "engine/platform/AudioBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "menus/LoadingScreen.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// Keeps the engine alive between calls from Java. It is empty until boot fills it, so boot has to
// come before the other entry points that use the engine.
std::unique_ptr<stage::Engine>& engineOfTheDriver() {
    static std::unique_ptr<stage::Engine> engine;
    return engine;
}

// Copies the text so that the Java buffer can be released at once. If the VM yields no characters,
// the result is an empty string and there is nothing to release.
std::string toString(JNIEnv* env, jstring text) {
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string copy = chars != nullptr ? chars : "";
    if (chars != nullptr) env->ReleaseStringUTFChars(text, chars);
    return copy;
}

// Java picks an operation by name, so each key must match the driver's spelling exactly. A name
// without an entry does nothing in callBridge.
const std::map<std::string, void (*)()>& bridgeOperations() {
    static const std::map<std::string, void (*)()> operations = {
        {"showBannerAd", &BridgeClass::showBannerAd},
        {"hideBannerAd", &BridgeClass::hideBannerAd},
        {"showFullScreenAd", &BridgeClass::showFullScreenAd},
        {"requestFullScreenAd", &BridgeClass::requestFullScreenAd},
        {"shareImage", &BridgeClass::shareImage},
        {"moreApps", &BridgeClass::moreApps},
        {"rateUs", &BridgeClass::rateUs},
        {"exitGameAdPopup", &BridgeClass::exitGameAdPopup},
    };
    return operations;
}

// Takes the first child of the running scene as its layer. The result is null without a scene or
// for an empty one, such as the scene boot starts with, and is borrowed from the scene otherwise.
stage::Node* runningLayer() {
    stage::Scene* scene = stage::engine().director().runningScene();
    if (scene == nullptr || scene->children().empty()) return nullptr;
    return scene->children().front().get();
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_stagekit_test_BridgeDriver_boot(JNIEnv* env, jclass /*driver*/,
                                                                jstring writable) {
    resetGameGlobals();
    stage::EngineConfig config;
    config.writablePath = toString(env, writable);
    engineOfTheDriver() = std::make_unique<stage::Engine>(std::move(config));
    // An empty scene gives the director something to run, and later to replace, before the first
    // loading screen opens.
    stage::engine().director().runWithScene(stage::Scene::create());
}

JNIEXPORT void JNICALL Java_org_stagekit_test_BridgeDriver_callBridge(JNIEnv* env, jclass /*driver*/,
                                                                      jstring operation) {
    const auto found = bridgeOperations().find(toString(env, operation));
    if (found != bridgeOperations().end()) found->second();
}

JNIEXPORT jstring JNICALL Java_org_stagekit_test_BridgeDriver_openLoadingScreen(JNIEnv* env,
                                                                                jclass /*driver*/, jint level,
                                                                                jboolean adRequest) {
    std::shared_ptr<stage::Scene> scene = LoadingScreen::createScene(level, adRequest == JNI_TRUE);
    // The cast is unchecked: it relies on createScene putting the LoadingScreen in as the first
    // child.
    const auto* loading = static_cast<const LoadingScreen*>(scene->children().front().get());
    // Copied while the scene is still held here, because the next line hands it to the director.
    const std::string message = loading->messageLabel()->string();
    stage::engine().director().replaceScene(std::move(scene));
    return env->NewStringUTF(message.c_str());
}

JNIEXPORT void JNICALL Java_org_stagekit_test_BridgeDriver_advance(JNIEnv* /*env*/, jclass /*driver*/,
                                                                   jdouble seconds) {
    // Rounds to the nearest whole step: 0.1 s gives 6 ticks and 1.01 s gives 61. Less than half a
    // step gives none, and so does a negative time.
    const auto frames = static_cast<int>(seconds / kStep + 0.5);
    for (int i = 0; i < frames; ++i) stage::engine().director().tick(kStep);
}

JNIEXPORT jstring JNICALL Java_org_stagekit_test_BridgeDriver_runningLayer(JNIEnv* env, jclass /*driver*/) {
    const stage::Node* layer = runningLayer();
    // Java receives an empty string, not null, when no layer is running.
    const std::string name = layer != nullptr ? std::string(layer->typeName()) : std::string();
    return env->NewStringUTF(name.c_str());
}

}  // extern "C"
