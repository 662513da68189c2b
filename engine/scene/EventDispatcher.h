#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Touch.h"

namespace stage {

class Director;
class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Delivers touches and keys to listeners bound to nodes of the running scene, the topmost
// node (the last drawn) first. Can be switched off as a whole; scene transitions lock it too,
// without touching the game's own switch.
class EventDispatcher {
public:
    explicit EventDispatcher(Director& director);

    void addEventListenerWithSceneGraphPriority(std::shared_ptr<EventListener> listener, Node* node);
    void removeEventListener(const EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    [[nodiscard]] std::size_t listenerCount() const { return m_listeners.size(); }

    void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setTransitionLock(bool locked) { m_transitionLock = locked; }
    [[nodiscard]] bool isDispatching() const { return m_enabled && !m_transitionLock; }

    // Fingers on the screen now, heard or not: they count while the dispatcher is off too.
    [[nodiscard]] std::size_t touchCount() const { return m_touches.size(); }
    [[nodiscard]] std::span<const Touch> touches() const { return m_touches; }
    // Every touch that has begun so far, heard or not: a tap that comes and goes between two
    // frames still counts.
    [[nodiscard]] std::uint64_t touchesBegun() const { return m_touchesBegun; }

    // `viewLocation` in window pixels, origin top-left.
    void dispatchTouch(TouchPhase phase, int touchId, Vec2 viewLocation);
    void dispatchKey(KeyCode key, bool pressed);

private:
    struct Claim {
        int touchId;
        std::weak_ptr<EventListener> listener;
    };

    void orderByPriority(EventListener::Kind kind);
    void beginTouch(Touch& touch);
    void continueTouch(TouchPhase phase, Touch& touch);

    Director& m_director;
    std::vector<std::shared_ptr<EventListener>> m_listeners;
    std::vector<std::shared_ptr<EventListener>> m_ordered;  // reused per dispatch
    std::vector<const Node*> m_drawOrder;                   // reused per dispatch
    std::vector<Claim> m_claims;
    std::vector<Touch> m_touches;
    std::uint64_t m_touchesBegun = 0;
    bool m_enabled = true;
    bool m_transitionLock = false;
};

}  // namespace stage
