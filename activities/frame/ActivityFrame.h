#pragma once

#include <memory>

#include "activities/frame/FrameConfig.h"
#include "activities/frame/Hint.h"
#include "common/GameLayer.h"
#include "engine/core/Vec2.h"

namespace stage {
class Scene;
class Sprite;
}  // namespace stage

class HintHand;

// What every activity scene shares: the build-time extras of its configuration, the top bar
// (Menu, Next, Retry and the photo shoot's Camera), the busy guard on Menu's opacity, leaving
// through the loading screen, the camera flash and the completion signal. An activity's init()
// calls ActivityFrame::init(), builds its content and the top bar in its own order, then
// scheduleTouchRegistration(). Every activity has a hint hand, which says the level's goal and
// shows what to do next when the child waits.
class ActivityFrame : public GameLayer {
public:
    explicit ActivityFrame(const FrameConfig& config);

    // The plain layer, the phone squeeze, then the configuration's build-time extras.
    bool init() override;
    // The hint hand comes in last, above everything the scene has built.
    void onEnter() override;

    [[nodiscard]] const FrameConfig& frameConfig() const { return m_config; }
    [[nodiscard]] stage::Sprite* menuButton() const { return m_menu; }
    [[nodiscard]] stage::Sprite* nextButton() const { return m_next; }
    [[nodiscard]] stage::Sprite* retryButton() const { return m_retry; }
    [[nodiscard]] stage::Sprite* cameraButton() const { return m_camera; }

    // Busy while a top-bar tap is being answered: Menu's opacity is not 255.
    [[nodiscard]] bool isBusy() const;

    // The top bar; an activity adds its own pictures after it.
    void declareLayout(LayoutTable& table) const override;

    // Next shows: the activity is complete, or lets the player go on.
    [[nodiscard]] bool showsNext() const;
    [[nodiscard]] HintHand* hintHand() const { return m_hintHand; }
    // The next useful action: Next once the activity is complete, else what the activity's own
    // pieces offer. False, with `hint` left alone, when there is nothing to do just now.
    bool findHint(Hint& hint) const;

protected:
    // Menu, Next, Retry (and Camera) at the arrangement's positions; Next and Retry hidden at
    // scale 0 until the activity is complete.
    void CreateTopBar();

    // What the frame made of a touch that begins.
    enum class FrameTouch {
        Swallowed,  // the busy guard took it: nothing else may look at it
        Answered,   // a top-bar button took it; the activity may still look at it
        Passed,     // no part of the frame wanted it
    };
    // The frame's part of a touch that begins: converts the point, swallows it while busy, and
    // answers the top-bar buttons.
    FrameTouch handleFrameTouch(stage::Touch& touch);

    // Writes the latest touch point to the debug log, as the scenes that log their touch ends do.
    void logTouchPoint() const;

    // The big burst and the Next and Retry buttons; the level is remembered as done, unless Next
    // leads on to a scene of the same level.
    void showCompletion();
    // The level on show is finished: its card on the level screen is marked from now on.
    static void rememberLevelDone();
    // The same, guarded by the completion tag: runs only the first time. True if it ran.
    bool showCompletionOnce();

    // The activity's own next action, found by the shared pieces it plays with (the tools that
    // can be taken now, the buttons and items to use next); false for none just now.
    virtual bool findActivityHint(Hint& /*hint*/) const { return false; }

    // The scene Next leads to, for activities with their own route; called when Next's press
    // animation ends.
    virtual std::shared_ptr<stage::Scene> createCustomNextScene();
    // What the photo shoot adds to the camera flash.
    virtual void onCameraFlash() {}

private:
    void pressAndLeave(stage::Sprite* button, bool showBanner, bool next);
    void cameraFlash();

    FrameConfig m_config;
    stage::Sprite* m_menu = nullptr;
    stage::Sprite* m_next = nullptr;
    stage::Sprite* m_retry = nullptr;
    stage::Sprite* m_camera = nullptr;
    HintHand* m_hintHand = nullptr;
};

// The tag an activity's layer carries once its completion signal has run.
inline constexpr int kCompletionTag = 1;
