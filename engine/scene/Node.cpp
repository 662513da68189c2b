/*
 * Keeps the scene tree and, for each node, its place, its cached transform and its link to the
 * engine. Children are owned through shared pointers, while the parent is a plain back pointer
 * that is cleared when the link ends. Being on the stage is one flag that spreads down the tree:
 * onEnter and onExit pass it to the children, and insertChild and detachChild apply it to a node
 * that joins or leaves a running parent. Setters only mark the transform or the child order as
 * stale, and the next reader rebuilds it, usually visit while drawing. Actions, timers and
 * listeners live in the engine's managers, which are given this node's address as the key.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Engine.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scheduler.h"

namespace stage {
namespace {

// One counter serves all nodes, starting at 1. The constructor and insertChild both draw from it,
// so a node added later has a higher serial than the siblings already there.
std::uint64_t nextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

// For example, z 0 with serial 7 comes before z 0 with serial 9, and both come before z 1 with
// serial 3.
bool drawsBefore(const std::shared_ptr<Node>& a, const std::shared_ptr<Node>& b) {
    if (a->localZOrder() != b->localZOrder()) return a->localZOrder() < b->localZOrder();
    return a->serial() < b->serial();
}

}  // namespace

std::shared_ptr<Node> Node::create() {
    return std::make_shared<Node>();
}

Node::Node() : m_serial(nextSerial()) {}

Node::~Node() {
    // Children may outlive this node if someone else holds them, so their back pointers must not
    // be left dangling.
    for (auto& child : m_children) child->m_parent = nullptr;
    // A node can be destroyed after the engine is gone, hence currentOrNull. While the engine
    // exists, its managers must forget this address before the memory is reused.
    if (Engine* engine = Engine::currentOrNull()) {
        engine->actions().removeAllActionsFromTarget(this);
        engine->scheduler().unscheduleAll(this);
        engine->events().removeEventListenersForTarget(this);
    }
}

// --- Tree ------------------------------------------------------------------------------------

void Node::addChild(std::shared_ptr<Node> child) {
    // Read before the call, since moving the pointer into the argument could otherwise empty it
    // before z and tag are taken.
    const int z = child ? child->localZOrder() : 0;
    const int tag = child ? child->tag() : kInvalidTag;
    insertChild(std::move(child), z, tag);
}

void Node::addChild(std::shared_ptr<Node> child, int localZOrder) {
    const int tag = child ? child->tag() : kInvalidTag;
    insertChild(std::move(child), localZOrder, tag);
}

void Node::addChild(std::shared_ptr<Node> child, int localZOrder, int tag) {
    insertChild(std::move(child), localZOrder, tag);
}

void Node::insertChild(std::shared_ptr<Node> child, int localZOrder, int tag) {
    assert(child && "addChild needs a node");
    assert(child->m_parent == nullptr && "a node can have only one parent");
    // Repeats the asserts for builds that compile them out, leaving the tree unchanged. It also
    // refuses the node itself, which would otherwise own itself and never be freed.
    if (!child || child->m_parent != nullptr || child.get() == this) return;
    child->m_parent = this;
    child->m_localZOrder = localZOrder;
    child->m_tag = tag;
    // Ties of z-order go by the order of arrival, which is the order of creation for the
    // sprites that scenes create and add in one step.
    child->m_serial = nextSerial();
    Node* raw = child.get();
    m_children.push_back(std::move(child));
    m_childrenSorted = false;
    // Comes last, so that onEnter finds the child fully linked. A parent off the stage enters its
    // children later, from its own onEnter.
    if (m_running) raw->onEnter();
}

void Node::removeChild(Node* child, bool cleanupChild) {
    const auto it = std::find_if(m_children.begin(), m_children.end(),
                                 [child](const std::shared_ptr<Node>& c) { return c.get() == child; });
    // A node that is not a direct child is ignored.
    if (it != m_children.end()) detachChild(static_cast<std::size_t>(it - m_children.begin()), cleanupChild);
}

void Node::detachChild(std::size_t index, bool cleanupChild) {
    // Keep the child alive until it has left the stage: its onExit may still touch it.
    std::shared_ptr<Node> child = m_children[index];
    // The child leaves the list before onExit but keeps its parent pointer until the end. A
    // removeFromParent call from within onExit therefore finds nothing to remove and does no harm.
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    if (child->m_running) child->onExit();
    if (cleanupChild) child->cleanup();
    child->m_parent = nullptr;
}

void Node::removeAllChildren() {
    while (!m_children.empty()) detachChild(m_children.size() - 1, true);
}

void Node::removeFromParent() {
    // The parent may hold the last reference, so this node can be destroyed before the call
    // returns. Nothing here may touch a member afterwards.
    if (m_parent != nullptr) m_parent->removeChild(this, true);
}

// Looks at direct children only. When several share a tag, the first in the list wins, and sorting
// can change which one that is.
Node* Node::childByTag(int tag) const {
    for (const auto& child : m_children) {
        if (child->tag() == tag) return child.get();
    }
    return nullptr;
}

void Node::sortChildren() {
    if (m_childrenSorted) return;
    // Siblings never share a serial, so the order is total and a plain sort gives the stable
    // order without the buffer std::stable_sort takes from the heap in the middle of a frame.
    std::sort(m_children.begin(), m_children.end(), drawsBefore);
    m_childrenSorted = true;
}

void Node::setLocalZOrder(int z) {
    if (m_localZOrder == z) return;
    m_localZOrder = z;
    // The order flag belongs to the parent, as the parent's list is what must be sorted again. The
    // serial stays, so going back to the old z restores the old place among equals.
    if (m_parent != nullptr) m_parent->m_childrenSorted = false;
}

// --- Transform -------------------------------------------------------------------------------

void Node::setPosition(Vec2 position) {
    if (m_position == position) return;
    m_position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 anchor) {
    if (m_anchor == anchor) return;
    m_anchor = anchor;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (m_ignoreAnchor == ignore) return;
    m_ignoreAnchor = ignore;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    if (m_scaleX == scaleX && m_scaleY == scaleY) return;
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    if (m_rotation == degrees) return;
    m_rotation = degrees;
    markTransformDirty();
}

void Node::setContentSize(Size size) {
    if (m_contentSize == size) return;
    m_contentSize = size;
    // The anchor is a fraction of the size, so a new size moves the content even when the position
    // stays.
    markTransformDirty();
}

const AffineTransform& Node::nodeToParentTransform() const {
    if (!m_transformDirty) return m_transform;
    const Vec2 anchorInPoints{m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
    // Clockwise rotation in a y-up space.
    const float radians = -m_rotation * std::numbers::pi_v<float> / 180.0f;
    const float cosR = std::cos(radians);
    const float sinR = std::sin(radians);
    // The first pair is where the x axis goes, the second where the y axis goes. At 90 degrees
    // cosR is 0 and sinR is -1, so x points down, which is clockwise.
    AffineTransform t{cosR * m_scaleX, sinR * m_scaleX, -sinR * m_scaleY, cosR * m_scaleY, 0.0f, 0.0f};
    // The anchor is the fixed point of scaling and rotation; it sits at the position unless the
    // anchor is ignored for positioning, in which case the lower-left corner does.
    const Vec2 pivot = m_ignoreAnchor ? m_position + anchorInPoints : m_position;
    // The translation is still zero here, so this is the anchor after scaling and rotation alone.
    // With size 100 x 50, anchor (0.5, 0.5), scale 2 and position (200, 100), it is (100, 50),
    // giving a translation of (100, 50). With the anchor ignored the pivot is (250, 125) and the
    // translation (150, 75).
    const Vec2 rotatedAnchor = t.apply(anchorInPoints);
    t.tx = pivot.x - rotatedAnchor.x;
    t.ty = pivot.y - rotatedAnchor.y;
    m_transform = t;
    m_transformDirty = false;
    return m_transform;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor's transform is applied after those below it, up to the root.
    for (const Node* p = m_parent; p != nullptr; p = p->m_parent) t = p->nodeToParentTransform().after(t);
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect{0.0f, 0.0f, m_contentSize.width, m_contentSize.height});
}

// --- Actions ---------------------------------------------------------------------------------

Action* Node::runAction(std::unique_ptr<Action> action) {
    assert(action && "runAction needs an action");
    if (!action) return nullptr;
    return Engine::current().actions().addAction(std::move(action), this);
}

void Node::stopAllActions() {
    Engine::current().actions().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    Engine::current().actions().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Engine::current().actions().removeActionByTag(tag, this);
}

int Node::numberOfRunningActions() const {
    return Engine::current().actions().numberOfRunningActions(this);
}

int Node::numberOfEndingActions() const {
    return Engine::current().actions().numberOfEndingActions(this);
}

// --- Timers ----------------------------------------------------------------------------------

void Node::scheduleOnce(std::function<void()> callback, float delay, std::string key) {
    Engine::current().scheduler().scheduleOnce(this, std::move(key), delay, std::move(callback));
}

void Node::unschedule(std::string_view key) {
    Engine::current().scheduler().unschedule(this, key);
}

void Node::unscheduleAll() {
    Engine::current().scheduler().unscheduleAll(this);
}

bool Node::isScheduled(std::string_view key) const {
    return Engine::current().scheduler().isScheduled(this, key);
}

void Node::scheduleUpdate() {
    Engine::current().scheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    Engine::current().scheduler().unscheduleUpdate(this);
}

void Node::pause() {
    // Sets only this node's flag; children keep their own.
    m_paused = true;
}

void Node::resume() {
    m_paused = false;
}

// --- Life on the stage -----------------------------------------------------------------------

void Node::onEnter() {
    // Set before the loop: a child added meanwhile is entered at once by insertChild, and the
    // check below then skips it. An override must call this base method, or the node and its
    // children stay off the stage.
    m_running = true;
    // Index loop: a child's onEnter may add siblings.
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        // The copy keeps the child alive and stays valid if the list reallocates.
        std::shared_ptr<Node> child = m_children[i];
        if (!child->m_running) child->onEnter();
    }
}

void Node::onExit() {
    // Cleared first, so a child added during the exit is not entered.
    m_running = false;
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        std::shared_ptr<Node> child = m_children[i];
        if (child->m_running) child->onExit();
    }
}

// Leaves event listeners bound; the destructor is what drops them.
void Node::cleanup() {
    if (Engine* engine = Engine::currentOrNull()) {
        engine->actions().removeAllActionsFromTarget(this);
        engine->scheduler().unscheduleAll(this);
    }
    for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->cleanup();
}

// --- Drawing ---------------------------------------------------------------------------------

void Node::visit(RenderContext& context, const AffineTransform& parentToPixel) {
    // Hides the whole subtree, whatever the children's own visibility.
    if (!m_visible) return;
    sortChildren();
    const AffineTransform toPixel = parentToPixel.after(nodeToParentTransform());
    std::size_t i = 0;
    // Needs the sorted list, as it stops at the first child with z 0 or more. Children with z -1,
    // 0 and 2 are drawn as -1, this node, 0, 2; the index carries over to the second loop.
    for (; i < m_children.size() && m_children[i]->localZOrder() < 0; ++i)
        m_children[i]->visit(context, toPixel);
    draw(context, toPixel);
    for (; i < m_children.size(); ++i) m_children[i]->visit(context, toPixel);
}

}  // namespace stage
