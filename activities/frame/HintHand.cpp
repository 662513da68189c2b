#include "activities/frame/HintHand.h"

#include <algorithm>
#include <cmath>

#include "activities/frame/ActivityFrame.h"
#include "common/GameGlobals.h"
#include "common/PictureName.h"
#include "common/SceneHelpers.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Engine.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Sprite.h"

using stage::Vec2;

namespace {

// Above the top bar, the tools in the hand and the camera's flash.
constexpr int kHandZ = 200000;

// The pace of a showing. The hand fades in where the action starts, presses, does the action and
// lifts, then fades out; a showing is over well before the next one is due.
constexpr float kFadeSeconds = 0.3f;
constexpr float kPressSeconds = 0.2f;
constexpr float kPressedScale = 0.85f;
// A tap is shown coming in from below and to the right of the point, and pressing twice.
constexpr Vec2 kTapApproach{45, -55};
constexpr float kApproachSeconds = 0.4f;
constexpr int kTapPresses = 2;
// A drag travels at this speed, within these bounds, and shows at most this much of a hold.
constexpr float kDragSpeed = 450.0f;
constexpr float kShortestTravel = 0.6f;
constexpr float kLongestTravel = 4.0f;
constexpr float kLongestHoldShown = 1.0f;

// A finger that stays this near where it came down is a resting wrist or hand, not play: it
// neither hides the hand nor keeps it away, since small children rest theirs on the screen.
constexpr float kRestingSlack = 20.0f;

bool anyFingerPlays(const stage::EventDispatcher& events) {
    return std::any_of(events.touches().begin(), events.touches().end(), [](const stage::Touch& touch) {
        return touch.location().distance(touch.startLocation()) > kRestingSlack;
    });
}

float fraction(float t, float start, float seconds) {
    return std::clamp((t - start) / seconds, 0.0f, 1.0f);
}

}  // namespace

HintHand* HintHand::addTo(ActivityFrame& frame) {
    auto hand = std::make_shared<HintHand>(frame);
    HintHand* raw = hand.get();
    frame.addChild(std::move(hand), kHandZ);
    return raw;
}

HintHand::HintHand(ActivityFrame& frame)
    : m_frame(frame), m_touchesSeen(stage::engine().events().touchesBegun()) {
    m_hand = createSprite(this, kPicture, {0, 0}, 0, 1, 1);
    m_hand->setAnchorPoint(kFingertip);
    m_hand->setVisible(false);
    m_picture = stage::engine().textures().addImageAhead(kPicture);
}

void HintHand::onEnter() {
    stage::Node::onEnter();
    m_sayFile = pictureName("Say_Level%d.mp3", whichLevel);
    scheduleUpdate();
}

void HintHand::update(float dt) {
    // Nothing can be done before the scene listens, and nothing needs showing while a finger
    // plays.
    if (m_frame.touchListener() == nullptr) return;
    if (!m_saidGoal) {
        m_saidGoal = true;
        say();
    }
    const stage::EventDispatcher& events = stage::engine().events();
    if (events.touchesBegun() != m_touchesSeen || anyFingerPlays(events)) {
        m_touchesSeen = events.touchesBegun();
        if (m_showing) hide();
        m_idle = 0.0f;
        m_saidSinceTouch = false;
        return;
    }
    m_idle += dt;
    if (m_showing) {
        m_shown += dt;
        animate();
    }
    if (!m_showing && m_idle >= kIdleSeconds) show();
}

void HintHand::show() {
    // Nothing to show yet (a tool still pours, the next one is on its way): look again next frame.
    if (!m_frame.findHint(m_hint)) return;
    m_idle = 0.0f;
    m_shown = 0.0f;
    m_showing = true;
    m_pathLength = m_hint.length();
    m_travelSeconds = std::clamp(m_pathLength / kDragSpeed, kShortestTravel, kLongestTravel);
    // Once the level is done the hand points the way on, and the goal needs no saying.
    if (!m_saidSinceTouch && !m_frame.showsNext()) {
        m_saidSinceTouch = true;
        say();
    }
    animate();
}

void HintHand::hide() {
    m_showing = false;
    m_hand->setVisible(false);
}

void HintHand::say() {
    playSound(m_sayFile);
}

Vec2 HintHand::alongPath(float travelled) const {
    const std::span<const Vec2> path = m_hint.path();
    for (std::size_t i = 1; i < path.size(); ++i) {
        const float segment = path[i].distance(path[i - 1]);
        if (travelled <= segment && segment > 0.0f)
            return path[i - 1] + (path[i] - path[i - 1]) * (travelled / segment);
        travelled -= segment;
    }
    return path.empty() ? Vec2{} : path.back();
}

void HintHand::animate() {
    const float t = m_shown;
    const Vec2 start = m_hint.points[0];
    if (m_hint.kind == Hint::Kind::Tap) {
        const float pressing = kFadeSeconds + kApproachSeconds;
        const float lifting = pressing + 2.0f * kPressSeconds * kTapPresses;
        if (t >= lifting + kFadeSeconds) {
            hide();
            return;
        }
        const Vec2 at = start + kTapApproach * (1.0f - fraction(t, kFadeSeconds, kApproachSeconds));
        float scale = 1.0f;
        if (t >= pressing && t < lifting) {
            // Down and up, down and up.
            const float phase = std::fmod(t - pressing, 2.0f * kPressSeconds) / kPressSeconds;
            scale = 1.0f - (1.0f - kPressedScale) * (phase < 1.0f ? phase : 2.0f - phase);
        }
        const float opacity = fraction(t, 0.0f, kFadeSeconds) * (1.0f - fraction(t, lifting, kFadeSeconds));
        placeHand(at, scale, opacity);
        return;
    }
    const float travelFrom = kFadeSeconds + kPressSeconds;
    const float holdFrom = travelFrom + m_travelSeconds;
    const float liftFrom = holdFrom + std::min(m_hint.holdSeconds, kLongestHoldShown);
    const float fadeFrom = liftFrom + kPressSeconds;
    if (t >= fadeFrom + kFadeSeconds) {
        hide();
        return;
    }
    const Vec2 at = alongPath(m_pathLength * fraction(t, travelFrom, m_travelSeconds));
    const float pressed = fraction(t, kFadeSeconds, kPressSeconds) - fraction(t, liftFrom, kPressSeconds);
    const float opacity = fraction(t, 0.0f, kFadeSeconds) * (1.0f - fraction(t, fadeFrom, kFadeSeconds));
    placeHand(at, 1.0f - (1.0f - kPressedScale) * pressed, opacity);
}

void HintHand::placeHand(Vec2 screenPoint, float scale, float opacity) {
    m_hand->setVisible(true);
    m_hand->setPosition(m_frame.convertToNodeSpace(screenPoint));
    m_hand->setScale(scale);
    m_hand->setOpacity(static_cast<std::uint8_t>(std::lround(255.0f * opacity)));
}
