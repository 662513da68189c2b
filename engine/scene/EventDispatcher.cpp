/*
 * Sends touches and keys to listeners in the reverse of the order their nodes are drawn, topmost
 * first. A new touch is offered down that order, and a listener whose onTouchBegan returns true
 * claims it; its later phases go to the claimants alone, without a new ordering. Keys have no
 * claims. Touches and claims last until the touch ends, while the two order lists are scratch
 * space refilled for each new touch or key.
 */
#include "engine/scene/EventDispatcher.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace stage {
namespace {

// Children with negative z come before their parent, the others after it: z values -1, 0 and 2
// give -1, parent, 0, 2. The children must be sorted first, because the first loop stops at the
// first z that is not negative. An invisible node leaves out its whole subtree.
void collectDrawOrder(Node& node, std::vector<const Node*>& out) {
    if (!node.isVisible()) return;
    node.sortChildren();
    const auto& children = node.children();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i) collectDrawOrder(*children[i], out);
    out.push_back(&node);
    for (; i < children.size(); ++i) collectDrawOrder(*children[i], out);
}

// Asked again right before each call, since an earlier handler of the same event may have disabled
// the listener or taken its node off the stage.
bool canHear(const EventListener& listener) {
    return listener.isEnabled() && listener.node() != nullptr && listener.node()->isRunning();
}

}  // namespace

EventDispatcher::EventDispatcher(Director& director) : m_director(director) {
    m_listeners.reserve(16);
    m_ordered.reserve(16);
    m_drawOrder.reserve(512);
    m_claims.reserve(8);
    m_touches.reserve(4);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(std::shared_ptr<EventListener> listener,
                                                             Node* node) {
    if (!listener || node == nullptr) return;
    listener->bindTo(node);
    m_listeners.push_back(std::move(listener));
}

void EventDispatcher::removeEventListener(const EventListener* listener) {
    std::erase_if(m_listeners, [listener](const std::shared_ptr<EventListener>& l) {
        if (l.get() != listener) return false;
        // A dispatch in progress may still hold this listener in m_ordered; without a node,
        // canHear() turns it down.
        l->bindTo(nullptr);
        return true;
    });
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    std::erase_if(m_listeners, [node](const std::shared_ptr<EventListener>& l) {
        if (l->node() != node) return false;
        l->bindTo(nullptr);
        return true;
    });
}

void EventDispatcher::orderByPriority(EventListener::Kind kind) {
    m_ordered.clear();
    m_drawOrder.clear();
    // During a fade this is the incoming scene, so listeners of the outgoing one are not found.
    Scene* scene = m_director.runningScene();
    if (scene == nullptr) return;
    collectDrawOrder(*scene, m_drawOrder);
    // Topmost first: walk the drawing order backwards.
    for (auto it = m_drawOrder.rbegin(); it != m_drawOrder.rend(); ++it) {
        // Listeners on the same node keep the order in which they were added. The copied shared
        // pointers keep them alive if a handler removes them.
        for (const auto& listener : m_listeners) {
            if (listener->kind() == kind && listener->node() == *it) m_ordered.push_back(listener);
        }
    }
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, Vec2 viewLocation) {
    auto touch = std::find_if(m_touches.begin(), m_touches.end(),
                              [touchId](const Touch& t) { return t.id() == touchId; });
    if (phase == TouchPhase::Began) {
        ++m_touchesBegun;
        // An id that begins again without having ended starts afresh: its old touch and claims are
        // dropped, and no handler is told.
        if (touch != m_touches.end()) m_touches.erase(touch);
        std::erase_if(m_claims, [touchId](const Claim& c) { return c.touchId == touchId; });
        m_touches.emplace_back(touchId, viewLocation, m_director);
        // Handlers get a copy, because a dispatch from inside one could change m_touches and leave
        // a reference dangling.
        Touch began = m_touches.back();
        if (isDispatching()) beginTouch(began);
        return;
    }
    if (touch == m_touches.end()) return;
    touch->moveTo(viewLocation);
    Touch current = *touch;
    if (isDispatching()) continueTouch(phase, current);
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        // Looked up by id again, as a handler may have made the iterator invalid. This also runs
        // when nothing was dispatched, so no ended touch or claim stays behind.
        std::erase_if(m_touches, [touchId](const Touch& t) { return t.id() == touchId; });
        std::erase_if(m_claims, [touchId](const Claim& c) { return c.touchId == touchId; });
    }
}

void EventDispatcher::beginTouch(Touch& touch) {
    orderByPriority(EventListener::Kind::TouchOneByOne);
    for (const auto& base : m_ordered) {
        auto& listener = static_cast<EventListenerTouchOneByOne&>(*base);
        if (!canHear(listener) || !listener.onTouchBegan) continue;
        if (!listener.onTouchBegan(touch)) continue;
        m_claims.push_back(Claim{touch.id(), base});
        // A listener that does not swallow shares the touch with those below it. The offer also
        // stops if the handler itself turned dispatching off.
        if (listener.isSwallowTouches() || !isDispatching()) break;
    }
    m_ordered.clear();
}

void EventDispatcher::continueTouch(TouchPhase phase, Touch& touch) {
    // Goes by index because a handler may change m_claims, which would break iterators.
    for (std::size_t i = 0; i < m_claims.size(); ++i) {
        if (m_claims[i].touchId != touch.id()) continue;
        const std::shared_ptr<EventListener> base = m_claims[i].listener.lock();
        // The claim is skipped, not dropped: a listener enabled again before the touch ends hears
        // its later phases.
        if (!base || !canHear(*base) || !isDispatching()) continue;
        auto& listener = static_cast<EventListenerTouchOneByOne&>(*base);
        const auto& handler = phase == TouchPhase::Moved   ? listener.onTouchMoved
                              : phase == TouchPhase::Ended ? listener.onTouchEnded
                                                           : listener.onTouchCancelled;
        if (handler) handler(touch);
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!isDispatching()) return;
    orderByPriority(EventListener::Kind::Keyboard);
    for (const auto& base : m_ordered) {
        auto& listener = static_cast<EventListenerKeyboard&>(*base);
        if (!canHear(listener) || !isDispatching()) continue;
        const auto& handler = pressed ? listener.onKeyPressed : listener.onKeyReleased;
        if (handler) handler(key);
    }
    m_ordered.clear();
}

}  // namespace stage
