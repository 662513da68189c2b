#pragma once

#include <memory>

#include "activities/frame/FrameConfig.h"
#include "common/GameLayer.h"
#include "engine/core/Vec2.h"

namespace stage {
class Scene;
class Sprite;
}  // namespace stage

// What every activity scene shares: the build-time extras of its configuration, the top bar
// (Menu, Next, Retry and the photo shoot's Camera), the busy guard on Menu's opacity, leaving
// through the loading screen, the camera flash and the completion signal. An activity's init()
// calls ActivityFrame::init(), builds its content and the top bar in its own order, then
// scheduleTouchRegistration().
class ActivityFrame : public GameLayer {
public:
    explicit ActivityFrame(const FrameConfig& config);

    // The plain layer, the phone squeeze, then the configuration's build-time extras.
    bool init() override;

    [[nodiscard]] const FrameConfig& frameConfig() const { return m_config; }
    [[nodiscard]] stage::Sprite* menuButton() const { return m_menu; }
    [[nodiscard]] stage::Sprite* nextButton() const { return m_next; }
    [[nodiscard]] stage::Sprite* retryButton() const { return m_retry; }
    [[nodiscard]] stage::Sprite* cameraButton() const { return m_camera; }

    // Busy while a top-bar tap is being answered: Menu's opacity is not 255.
    [[nodiscard]] bool isBusy() const;

    // The top bar; an activity adds its own pictures after it.
    void declareLayout(LayoutTable& table) const override;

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

    // The big burst and the Next and Retry buttons.
    void showCompletion();
    // The same, guarded by the completion tag: runs only the first time. True if it ran.
    bool showCompletionOnce();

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
};

// The tag an activity's layer carries once its completion signal has run.
inline constexpr int kCompletionTag = 1;
