/*
 * Bridges two levels with a short timed wait that runs on the layer's own actions. The static
 * createScene builds the layer, decides whether this transition carries ads and stores the target
 * level; init then has already queued the first of two steps. The first step, handOver, deals with
 * the tracking request and the full-screen ad and queues the second, route, which swaps in the
 * next scene. The ad flag is settled once at creation, so both steps agree even if the connection
 * changes in between.
 */
#include "menus/LoadingScreen.h"

#include <array>

#include "common/BridgeClass.h"
#include "common/Layout.h"
#include "common/SceneHelpers.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "menus/LevelTable.h"

using stage::Vec2;

namespace {

constexpr const char* kConnectivityClass = "org/stagekit/cpp/Connectivity";
constexpr const char* kTrackingKey = "isTrakingPermissionShown";

// The first point of each pair is for landscape, the second for portrait.
const OrientedPoint kMessagePosition{{512, 316}, {384, 401}};
const OrientedPoint kLoadingTextPosition{{487, 256}, {359, 341}};

// The dots appear one by one every 0.2 s and vanish together every 0.8 s.
struct DotTiming {
    OrientedPoint position;
    float hidden;
    float shown;
};
// Each dot's hidden and shown times must add up to the same 0.8 s, or the dots drift apart: 0.2 +
// 0.6, 0.4 + 0.4 and 0.6 + 0.2. A longer hidden time makes a dot appear later in the round.
const std::array<DotTiming, 3> kDots{{
    {{{597, 247}, {469, 332}}, 0.2f, 0.6f},
    {{{612, 247}, {484, 332}}, 0.4f, 0.4f},
    {{{627, 247}, {499, 332}}, 0.6f, 0.2f},
}};

constexpr float kShowSeconds = 1.0f;
constexpr float kFadeSeconds = 1.0f;

// A failed lookup (no connectivity class or method) counts as offline.
bool isOnline() {
    // The lookup yields an optional, which is empty when the call could not be made.
    return stage::JniHelper::instance()
        .callStaticBooleanMethod(kConnectivityClass, "isConnectedToInternet")
        .value_or(false);
}

}  // namespace

LoadingScreen::LoadingScreen() : GameLayer(TouchGating::Listener, 0.0f) {}

std::shared_ptr<stage::Scene> LoadingScreen::createScene(int level, bool adRequest) {
    auto scene = stage::Scene::create();
    auto layer = std::make_shared<LoadingScreen>();
    // Has to come before the lines below, because init creates the label that m_message points to.
    layer->init();
    // The connection is queried only when ads were asked for; otherwise the platform call is
    // skipped.
    if (adRequest && isOnline()) {
        layer->m_message->setString("Ad is");
        layer->m_adFlag = true;
    } else {
        layer->m_message->setString("Resources are");
    }
    // Setting the level after init is early enough: route is the only step that reads it, and it
    // runs after both waits.
    layer->m_level = level;
    scene->addChild(std::move(layer));
    return scene;
}

bool LoadingScreen::init() {
    if (!GameLayer::init()) return false;
    createSpriteBG(this, "LoadingScreen.png", designCentre(), 0, 1, 1);
    createMessage();
    createSprite(this, "LoadingText.png", kLoadingTextPosition, 0, 1, 1);
    createDots();
    runAction(stage::Sequence::create(stage::DelayTime::create(kShowSeconds),
                                      stage::CallFunc::create([this] { handOver(); })));
    return true;
}

void LoadingScreen::createMessage() {
    auto label = stage::Label::createWithSystemFont("", "arial", 50);
    label->setPosition(kMessagePosition);
    label->enableShadow({0, 0, 0, 255}, {2, -2});
    // The raw pointer is taken before the label is moved into the layer, which keeps it alive from
    // then on.
    m_message = label.get();
    addChild(std::move(label), 0);
}

void LoadingScreen::createDots() {
    for (const DotTiming& dot : kDots) {
        stage::Sprite* sprite = createSprite(this, "LoadingTextDot.png", dot.position, 0, 1, 1);
        sprite->runAction(stage::RepeatForever::create(
            stage::Sequence::create(stage::Hide::create(), stage::DelayTime::create(dot.hidden),
                                    stage::Show::create(), stage::DelayTime::create(dot.shown))));
    }
}

void LoadingScreen::handOver() {
    stage::KeyValueStore& store = stage::engine().store();
    // The key is stored and flushed before the request goes out, so later transitions skip the
    // request whatever the answer was.
    if (!store.getBoolForKey(kTrackingKey, false)) {
        store.setBoolForKey(kTrackingKey, true);
        store.flush();
        BridgeClass::requestTrakingPermission();
    }
    // The label takes exactly as long to shrink to nothing as the wait before route, so it is gone
    // when the scene changes.
    m_message->runAction(stage::ScaleTo::create(kShowSeconds, 0.0f));
    if (m_adFlag) BridgeClass::showFullScreenAd();
    runAction(stage::Sequence::create(stage::DelayTime::create(kShowSeconds),
                                      stage::CallFunc::create([this] { route(); })));
}

void LoadingScreen::route() {
    if (m_adFlag) {
        BridgeClass::showBannerAd();
        // Preloads the ad of the next transition.
        BridgeClass::requestFullScreenAd();
    }
    // A level that names no scene leaves this screen showing.
    if (auto next = createSceneForLevel(m_level))
        stage::engine().director().replaceScene(std::move(next), kFadeSeconds);
}
