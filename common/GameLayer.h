#pragma once

#include <memory>
#include <string_view>

#include "common/Layout.h"
#include "engine/core/Vec2.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Layer.h"

struct LayoutTable;

namespace stage {
class Touch;
}

// How a scene switches its input off and on: its own touch listener only, or the engine's whole
// event dispatcher (which silences keys and every other listener too).
enum class TouchGating { Listener, Dispatcher };

// What every scene's layer shares: the phone squeeze, the delayed touch registration, touch
// gating and the conversion of touches into the layer's space.
class GameLayer : public stage::Layer {
public:
    GameLayer(TouchGating gating, float registrationDelay, SceneLayout layout = SceneLayout::Oriented);

    // Plain layer set-up, the scene's layout (a landscape-only scene is fitted into a portrait
    // window) and the phone squeeze; derived scenes build their content after it.
    virtual bool init();

    // Registers the touch and key listeners; scheduled once by scheduleTouchRegistration().
    void setTouchRegister();
    void DisableTouch();
    void EnableTouch();
    // Input off now, back on after `seconds`; a second call replaces the pending re-enable.
    void HoldTouchOFF(float seconds);

    virtual bool onTouchBegan(stage::Touch& touch);
    virtual void onTouchMoved(stage::Touch& touch);
    virtual void onTouchEnded(stage::Touch& touch);
    // A cancelled touch ends like a lifted one.
    virtual void onTouchCancelled(stage::Touch& touch) { onTouchEnded(touch); }
    virtual void onKeyReleased(stage::KeyCode key);

    // A scene that leaves while it holds the whole dispatcher off (its re-enable timer dies with
    // it) switches it back on, or the next scene would never hear a touch.
    void onExit() override;
    // The scene's layout is the one positions follow while it plays.
    void onEnter() override;

    // Where the scene's pictures belong (its faces, its ground, what moves inside what, what the
    // player touches), as it stands now, for the check that holds every window shape to it.
    virtual void declareLayout(LayoutTable& /*table*/) const {}

    // Where a button of the screen's top edge, given for each orientation, stands in this layer:
    // pushed to the side edge of a landscape phone and up to the top edge of a portrait one, and
    // in a scene laid out for landscape alone, up to the portrait window's own top corner rather
    // than the top of the landscape picture fitted into it.
    [[nodiscard]] stage::Vec2 topEdgePoint(const OrientedPoint& at, bool atLeft) const;

    // The latest touch in the layer's own coordinates.
    [[nodiscard]] stage::Vec2 touchPoint() const { return m_touchPoint; }
    [[nodiscard]] const std::shared_ptr<stage::EventListenerTouchOneByOne>& touchListener() const {
        return m_listener;
    }

protected:
    // Schedules setTouchRegister after the scene's registration delay; until then the scene
    // ignores all input.
    void scheduleTouchRegistration();
    // Converts the touch (view -> GL -> layer space) and stores it as the touch point.
    stage::Vec2 convertTouch(const stage::Touch& touch);
    // The layer's scale without the phone squeeze: 1, or the fit of a landscape-only scene into
    // a portrait window.
    [[nodiscard]] float fitScale() const;

    stage::Vec2 m_touchPoint;

private:
    TouchGating m_gating;
    float m_registrationDelay;
    SceneLayout m_layout;
    std::shared_ptr<stage::EventListenerTouchOneByOne> m_listener;
    bool m_holdsDispatcherOff = false;
};
