#include "activities/frame/ActivityFrame.h"

#include <cstdio>

#include "activities/frame/HintHand.h"
#include "common/BridgeClass.h"
#include "common/ButtonPress.h"
#include "common/GameGlobals.h"
#include "common/Layout.h"
#include "common/LayoutTable.h"
#include "common/LevelChange.h"
#include "common/LevelProgress.h"
#include "common/SceneHelpers.h"
#include "engine/core/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

using stage::Vec2;

namespace {

struct TopBarPositions {
    OrientedPoint menu;
    OrientedPoint next;
    OrientedPoint retry;
    // Which buttons sit at the left edge (pushed left on phones); the others at the right.
    bool menuAtLeft;
};

// Landscape / portrait positions before the phone offset.
const TopBarPositions& positionsOf(TopBarLayout layout) {
    static const TopBarPositions a{.menu = {{55, 713}, {55, 969}},
                                   .next = {{969, 608}, {713, 864}},
                                   .retry = {{969, 713}, {713, 969}},
                                   .menuAtLeft = true};
    static const TopBarPositions b{.menu = {{55, 713}, {55, 969}},
                                   .next = {{969, 713}, {713, 969}},
                                   .retry = {{864, 713}, {608, 969}},
                                   .menuAtLeft = true};
    static const TopBarPositions c{.menu = {{969, 713}, {713, 969}},
                                   .next = {{969, 608}, {713, 864}},
                                   .retry = {{864, 713}, {608, 969}},
                                   .menuAtLeft = false};
    // In portrait, Retry comes within 58 of Menu and the two 90-wide buttons would overlap, Retry
    // drawn over the part of Menu that takes the touch: Menu stands just clear of it there.
    static const TopBarPositions d{.menu = {{300, 713}, {260, 969}},
                                   .next = {{724, 713}, {468, 969}},
                                   .retry = {{614, 713}, {358, 969}},
                                   .menuAtLeft = true};
    switch (layout) {
        case TopBarLayout::B:
            return b;
        case TopBarLayout::C:
            return c;
        case TopBarLayout::D:
            return d;
        case TopBarLayout::A:
        case TopBarLayout::None:
            break;
    }
    return a;
}

const OrientedPoint kCameraPosition{{160, 713}, {160, 969}};

}  // namespace

// The base takes its three settings from the caller's config, and m_config keeps a copy for the
// later steps, so the caller's object need not outlive the constructor.
ActivityFrame::ActivityFrame(const FrameConfig& config)
    : GameLayer(config.gating, config.registrationDelay, config.sceneLayout), m_config(config) {}

bool ActivityFrame::init() {
    if (!GameLayer::init()) return false;
    if (m_config.stopEffectsOnBuild) stage::engine().audio().stopAllEffects();
    if (m_config.purgeTexturesOnBuild) {
        stage::engine().textures().removeAllTextures();
        stage::engine().textures().removeUnusedTextures();
    }
    if (m_config.hideBannerOnBuild) BridgeClass::hideBannerAd();
    return true;
}

void ActivityFrame::onEnter() {
    if (m_hintHand == nullptr) m_hintHand = HintHand::addTo(*this);
    GameLayer::onEnter();
}

bool ActivityFrame::showsNext() const {
    return m_next != nullptr && m_next->scale() > 0.5f;
}

bool ActivityFrame::findHint(Hint& hint) const {
    if (isBusy()) return false;
    // Complete: the way on is Next, which pulses from then on.
    if (showsNext()) return tapOn(hint, *m_next) || findActivityHint(hint);
    return findActivityHint(hint);
}

void ActivityFrame::CreateTopBar() {
    if (m_config.layout == TopBarLayout::None) return;
    const TopBarPositions& at = positionsOf(m_config.layout);
    const auto z = static_cast<unsigned>(m_config.topBarZ);
    m_menu = createSprite(this, "setting_Menu.png", topEdgePoint(at.menu, at.menuAtLeft), z, 1, 1);
    m_next = createSprite(this, "setting_Next.png", topEdgePoint(at.next, false), z, 1, 1);
    if (m_config.hasRetry)
        m_retry = createSprite(this, "setting_Retry.png", topEdgePoint(at.retry, false), z, 1, 1);
    if (m_config.hasCamera)
        m_camera = createSprite(this, "setting_Camera.png", topEdgePoint(kCameraPosition, true), z, 1, 1);
    m_next->setScale(0.0f);
    if (m_retry != nullptr) m_retry->setScale(0.0f);
}

bool ActivityFrame::isBusy() const {
    // The leading :: reaches the free function, which this method's own name would otherwise hide.
    // Before the bar exists the frame counts as not busy.
    return m_menu != nullptr && ::isBusy(*m_menu);
}

void ActivityFrame::declareLayout(LayoutTable& table) const {
    for (const stage::Sprite* button : {m_menu, m_next, m_retry, m_camera}) {
        if (button == nullptr) continue;
        table.topBar.push_back(button);
        table.touched.push_back(button);
    }
}

ActivityFrame::FrameTouch ActivityFrame::handleFrameTouch(stage::Touch& touch) {
    const Vec2 p = convertTouch(touch);
    if (m_menu == nullptr) return FrameTouch::Passed;
    if (isBusy()) return FrameTouch::Swallowed;
    if (m_menu->boundingBox().containsPoint(p)) {
        pressAndLeave(m_menu, m_config.showBannerOnLeave, false);
    } else if (m_next->boundingBox().containsPoint(p)) {
        if (m_config.next == NextRoute::FollowingLevel) whichLevel = levelAfter(whichLevel);
        pressAndLeave(m_next, m_config.showBannerOnLeave, true);
    } else if (m_retry != nullptr && m_retry->boundingBox().containsPoint(p)) {
        pressAndLeave(m_retry, false, false);
    } else if (m_camera != nullptr && m_camera->boundingBox().containsPoint(p)) {
        cameraFlash();
    } else {
        return FrameTouch::Passed;
    }
    return FrameTouch::Answered;
}

// Marks the frame busy at once but builds the next scene only when the pulse has finished, so the
// target depends on whichLevel at that later moment. Menu goes to the level screen, Next with a
// custom route asks the activity, and the rest load whichLevel.
void ActivityFrame::pressAndLeave(stage::Sprite* button, bool showBanner, bool next) {
    TapButton();
    markBusy(*m_menu);
    const bool toLevelScreen = button == m_menu;
    auto leave = stage::CallFunc::create([this, showBanner, next, toLevelScreen] {
        if (showBanner) BridgeClass::showBannerAd();
        std::shared_ptr<stage::Scene> target;
        if (toLevelScreen) {
            target = createLoadingScene(kLevelScreenLevel, true);
        } else if (next && m_config.next == NextRoute::Custom) {
            target = createCustomNextScene();
        } else {
            target = createLoadingScene(whichLevel, true);
        }
        // A null scene from createCustomNextScene means no change of scene.
        if (target) stage::engine().director().replaceScene(std::move(target), kSceneFadeSeconds);
    });
    button->runAction(stage::Sequence::create(pressPulse(), std::move(leave)));
}

std::shared_ptr<stage::Scene> ActivityFrame::createCustomNextScene() {
    return createLoadingScene(whichLevel, true);
}

void ActivityFrame::cameraFlash() {
    TapButton();
    playSound("camera.mp3");
    markBusy(*m_menu);
    // The fade brings Menu back to opacity 255, which ends the busy state about one second after
    // the tap. Without it the bar would stay locked, as nothing else here restores the opacity.
    m_menu->runAction(stage::FadeIn::create(1.0f));
    m_camera->runAction(pressPulse());
    const stage::Size area = designArea();
    auto flash = stage::LayerColor::create({255, 255, 255, 255}, area.width, area.height);
    // The scale stretches the white well past the design area, so the window's margins flash too.
    flash->setScale(5.0f);
    // The pointer is taken before the move hands ownership to the layer and empties flash.
    stage::LayerColor* raw = flash.get();
    addChild(std::move(flash), 1000);
    // The six fades last 0.1 + 0.05 + 0.09 + 0.11 + 0.07 + 0.1 = 0.52 seconds, after which the
    // flash removes itself, well before Menu's fade ends.
    raw->runAction(stage::Sequence::create(stage::FadeOut::create(0.1f), stage::FadeIn::create(0.05f),
                                           stage::FadeOut::create(0.09f), stage::FadeIn::create(0.11f),
                                           stage::FadeOut::create(0.07f), stage::FadeIn::create(0.1f),
                                           stage::RemoveSelf::create()));
    onCameraFlash();
}

void ActivityFrame::logTouchPoint() const {
    char line[64];
    // snprintf stops at the size of the buffer, so very large coordinates cut the line short
    // instead of writing past its end.
    std::snprintf(line, sizeof line, "x: %f y: %f", static_cast<double>(m_touchPoint.x),
                  static_cast<double>(m_touchPoint.y));
    stage::debugLog(line);
}

void ActivityFrame::showCompletion() {
    if (m_config.next != NextRoute::Custom) rememberLevelDone();
    setParticle(this, designCentre(), true);
    if (m_retry != nullptr) m_retry->runAction(stage::ScaleTo::create(0.5f, 1.0f));
    if (m_next != nullptr) m_next->runAction(stage::RepeatForever::create(pressPulse()));
}

void ActivityFrame::rememberLevelDone() {
    markLevelDone(whichLevel);
}

bool ActivityFrame::showCompletionOnce() {
    // The guard lives in the layer's own tag, so an activity that relies on it must not use that
    // tag for anything else. The tag is set before the signal runs.
    if (tag() == kCompletionTag) return false;
    setTag(kCompletionTag);
    showCompletion();
    return true;
}
