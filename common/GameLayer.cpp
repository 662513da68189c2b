#include "common/GameLayer.h"

#include "common/GameGlobals.h"
#include "common/Layout.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Touch.h"

namespace {
constexpr const char* kRegisterKey = "setTouchRegister";
constexpr const char* kEnableKey = "EnableTouch";
}  // namespace

GameLayer::GameLayer(TouchGating gating, float registrationDelay, SceneLayout layout)
    : m_gating(gating), m_registrationDelay(registrationDelay), m_layout(layout) {}

bool GameLayer::init() {
    useSceneLayout(m_layout);
    setContentSize(designArea());
    if (!windowIsLandscape() && m_layout == SceneLayout::LandscapeOnly) {
        // The landscape design area, scaled to the portrait window's width and centred in it;
        // the background's mirrored copies fill the bands above and below.
        const stage::Size window = stage::engine().director().designSize();
        const stage::Size area = designArea();
        // With a design size of 768 x 1024 and an area of 1024 x 768 this gives (-128, 128), which
        // puts the area's centre on the window's, at (384, 512).
        setPosition((window.width - area.width) * 0.5f, (window.height - area.height) * 0.5f);
    }
    float scaleX = fitScale();
    float scaleY = scaleX;
    if (isPhone) {
        // Squeezed about the centre along the long axis: the content keeps its proportions in
        // the middle of the stretched screen.
        if (windowIsLandscape()) {
            scaleX *= phoneScale;
        } else {
            scaleY *= phoneScale;
        }
    }
    setScale(scaleX, scaleY);
    return true;
}

float GameLayer::fitScale() const {
    if (windowIsLandscape() || m_layout != SceneLayout::LandscapeOnly) return 1.0f;
    // For a window 768 units wide and an area of 1024 the fit is 0.75, used on both axes.
    return stage::engine().director().designSize().width / designArea().width;
}

stage::Vec2 GameLayer::topEdgePoint(const OrientedPoint& at, bool atLeft) const {
    if (windowIsLandscape()) return atLeft ? leftEdge(at.landscape) : rightEdge(at.landscape);
    // A portrait phone squeezes the layer towards its middle: pushed up by the phone offset, the
    // button comes back near the top edge, as it comes near the side edges of a landscape phone.
    const stage::Vec2 pushed{at.portrait.x, at.portrait.y + phonePosChange};
    if (m_layout != SceneLayout::LandscapeOnly) return pushed;
    // Where a portrait layer shows that point, found in this fitted one.
    const stage::Vec2 centre = OrientedPoint{{512, 384}, {384, 512}}.portrait;
    const float squeeze = isPhone ? phoneScale : 1.0f;
    return convertToNodeSpace({pushed.x, centre.y + (pushed.y - centre.y) * squeeze});
}

void GameLayer::scheduleTouchRegistration() {
    scheduleOnce([this] { setTouchRegister(); }, m_registrationDelay, kRegisterKey);
}

void GameLayer::setTouchRegister() {
    stage::EventDispatcher& events = stage::engine().events();
    auto listener = std::make_shared<stage::EventListenerTouchOneByOne>();
    listener->onTouchBegan = [this](stage::Touch& t) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](stage::Touch& t) { onTouchMoved(t); };
    listener->onTouchEnded = [this](stage::Touch& t) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](stage::Touch& t) { onTouchCancelled(t); };
    // Kept so that DisableTouch() and EnableTouch() can reach it. The key listener is not kept, so
    // under Listener gating keys still arrive while touches are off.
    m_listener = listener;
    events.addEventListenerWithSceneGraphPriority(std::move(listener), this);

    auto keys = std::make_shared<stage::EventListenerKeyboard>();
    keys->onKeyReleased = [this](stage::KeyCode key) { onKeyReleased(key); };
    events.addEventListenerWithSceneGraphPriority(std::move(keys), this);
}

void GameLayer::DisableTouch() {
    if (m_gating == TouchGating::Dispatcher) {
        stage::engine().events().setEnabled(false);
        m_holdsDispatcherOff = true;
    } else if (m_listener) {
        m_listener->setEnabled(false);
    }
}

void GameLayer::EnableTouch() {
    if (m_gating == TouchGating::Dispatcher) {
        stage::engine().events().setEnabled(true);
        m_holdsDispatcherOff = false;
    } else if (m_listener) {
        m_listener->setEnabled(true);
    }
}

void GameLayer::HoldTouchOFF(float seconds) {
    DisableTouch();
    // Dropping the pending timer lets the last call decide: a hold of 2 s followed one second
    // later by a hold of 3 s ends 4 s after the first call.
    unschedule(kEnableKey);
    scheduleOnce([this] { EnableTouch(); }, seconds, kEnableKey);
}

stage::Vec2 GameLayer::convertTouch(const stage::Touch& touch) {
    const stage::Vec2 gl = stage::engine().director().convertToGL(touch.locationInView());
    m_touchPoint = convertToNodeSpace(gl);
    return m_touchPoint;
}

bool GameLayer::onTouchBegan(stage::Touch& touch) {
    convertTouch(touch);
    return true;
}

void GameLayer::onTouchMoved(stage::Touch& touch) {
    convertTouch(touch);
}

void GameLayer::onTouchEnded(stage::Touch& touch) {
    convertTouch(touch);
}

void GameLayer::onKeyReleased(stage::KeyCode /*key*/) {}

void GameLayer::onEnter() {
    // Another scene may have changed the shared layout since init(), so it is set again before the
    // base class enters.
    useSceneLayout(m_layout);
    stage::Layer::onEnter();
}

void GameLayer::onExit() {
    // The flag is set under Dispatcher gating only, so a Listener-gated layer leaves the shared
    // dispatcher as it finds it.
    if (m_holdsDispatcherOff) EnableTouch();
    stage::Layer::onExit();
}
