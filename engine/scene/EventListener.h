#pragma once

#include <functional>

namespace stage {

class Node;
class Touch;

// The platform's key codes that the game distinguishes.
enum class KeyCode { Unknown, Back, Escape, Enter, Space };

// A listener bound to a node: it hears events only while that node is on the stage.
class EventListener {
public:
    enum class Kind { TouchOneByOne, Keyboard };

    explicit EventListener(Kind kind) : m_kind(kind) {}
    virtual ~EventListener() = default;

    [[nodiscard]] Kind kind() const { return m_kind; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    [[nodiscard]] Node* node() const { return m_node; }
    void bindTo(Node* node) { m_node = node; }

private:
    Kind m_kind;
    bool m_enabled = true;
    Node* m_node = nullptr;
};

// Touches one at a time: a listener that returns true from onTouchBegan claims the touch and
// then receives its moves and its end or cancel.
class EventListenerTouchOneByOne final : public EventListener {
public:
    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}

    std::function<bool(Touch&)> onTouchBegan;
    std::function<void(Touch&)> onTouchMoved;
    std::function<void(Touch&)> onTouchEnded;
    std::function<void(Touch&)> onTouchCancelled;

    // A swallowing listener that claims a touch hides it from the listeners below.
    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    [[nodiscard]] bool isSwallowTouches() const { return m_swallow; }

private:
    bool m_swallow = false;
};

class EventListenerKeyboard final : public EventListener {
public:
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
};

}  // namespace stage
