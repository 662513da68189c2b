#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace stage {

class Action;
class Engine;
class RenderContext;
class Scene;

// The base of the scene graph: a transform, a z-ordered list of children it owns, actions and
// one-shot timers. Rotation is in degrees, clockwise. A node's content occupies
// [0, width] x [0, height] in its own space; the anchor point (fractions of the content size)
// is the point placed at the node's position, unless the anchor is ignored for positioning
// (scenes and layers), in which case the position is that of the lower-left corner and the
// anchor is only the centre of scaling and rotation.
class Node : public std::enable_shared_from_this<Node> {
public:
    static constexpr int kInvalidTag = -1;

    static std::shared_ptr<Node> create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // The class name written in scene dumps; scene layers return their own class name.
    [[nodiscard]] virtual std::string_view typeName() const { return "Node"; }

    // --- Tree -------------------------------------------------------------------------------
    void addChild(std::shared_ptr<Node> child);
    void addChild(std::shared_ptr<Node> child, int localZOrder);
    void addChild(std::shared_ptr<Node> child, int localZOrder, int tag);
    // `cleanup` stops the child's actions and timers, as a removed node should not go on acting.
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren();
    void removeFromParent();
    [[nodiscard]] Node* parent() const { return m_parent; }
    [[nodiscard]] const std::vector<std::shared_ptr<Node>>& children() const { return m_children; }
    [[nodiscard]] Node* childByTag(int tag) const;
    // Children in drawing order: by local z-order, creation order breaking ties.
    void sortChildren();

    // --- Transform --------------------------------------------------------------------------
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    void setPositionX(float x) { setPosition(Vec2{x, m_position.y}); }
    void setPositionY(float y) { setPosition(Vec2{m_position.x, y}); }
    [[nodiscard]] Vec2 position() const { return m_position; }
    [[nodiscard]] float positionX() const { return m_position.x; }
    [[nodiscard]] float positionY() const { return m_position.y; }

    void setAnchorPoint(Vec2 anchor);
    [[nodiscard]] Vec2 anchorPoint() const { return m_anchor; }
    void setIgnoreAnchorPointForPosition(bool ignore);
    [[nodiscard]] bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }

    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, m_scaleY); }
    void setScaleY(float scaleY) { setScale(m_scaleX, scaleY); }
    [[nodiscard]] float scaleX() const { return m_scaleX; }
    [[nodiscard]] float scaleY() const { return m_scaleY; }
    // The uniform scale; the x scale when the two differ.
    [[nodiscard]] float scale() const { return m_scaleX; }

    void setRotation(float degrees);
    [[nodiscard]] float rotation() const { return m_rotation; }

    void setContentSize(Size size);
    [[nodiscard]] Size contentSize() const { return m_contentSize; }

    [[nodiscard]] const AffineTransform& nodeToParentTransform() const;
    [[nodiscard]] AffineTransform nodeToWorldTransform() const;
    [[nodiscard]] AffineTransform worldToNodeTransform() const;
    [[nodiscard]] Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle mapped into the parent's space; empty for an empty content size.
    [[nodiscard]] Rect boundingBox() const;

    // --- Appearance -------------------------------------------------------------------------
    void setVisible(bool visible) { m_visible = visible; }
    [[nodiscard]] bool isVisible() const { return m_visible; }
    void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    [[nodiscard]] std::uint8_t opacity() const { return m_opacity; }
    void setColor(Color3B color) { m_color = color; }
    [[nodiscard]] Color3B color() const { return m_color; }

    void setLocalZOrder(int z);
    [[nodiscard]] int localZOrder() const { return m_localZOrder; }
    void setTag(int tag) { m_tag = tag; }
    [[nodiscard]] int tag() const { return m_tag; }
    void setName(std::string name) { m_name = std::move(name); }
    [[nodiscard]] const std::string& name() const { return m_name; }

    // --- Actions ----------------------------------------------------------------------------
    // Starts the action on this node; it runs while the node is on the stage. Returns it (owned
    // by the engine's action manager) so that it can be stopped.
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    [[nodiscard]] int numberOfRunningActions() const;
    // The running actions that will come to an end: all of them but the endless loops.
    [[nodiscard]] int numberOfEndingActions() const;

    // --- Timers -----------------------------------------------------------------------------
    // Runs `callback` once, `delay` seconds from now, while the node is on the stage. A pending
    // timer with the same key is replaced.
    void scheduleOnce(std::function<void()> callback, float delay, std::string key);
    void unschedule(std::string_view key);
    void unscheduleAll();
    [[nodiscard]] bool isScheduled(std::string_view key) const;
    // Calls update(dt) every frame while on the stage.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}

    // Stops and resumes this node's actions and timers without removing them.
    void pause();
    void resume();
    [[nodiscard]] bool isPaused() const { return m_paused; }

    // --- Life on the stage ------------------------------------------------------------------
    // Entering the running scene starts the node's actions and timers; leaving stops them.
    virtual void onEnter();
    virtual void onExit();
    [[nodiscard]] bool isRunning() const { return m_running; }
    // Stops actions and timers for good (recursively); used when a node is removed for good.
    void cleanup();

    // --- Drawing ----------------------------------------------------------------------------
    // Draws this node and its children into the context. `parentToPixel` maps the parent's
    // space to the target's pixels.
    void visit(RenderContext& context, const AffineTransform& parentToPixel);
    // Draws this node's own content; `nodeToPixel` maps its space to the target's pixels.
    virtual void draw(RenderContext& /*context*/, const AffineTransform& /*nodeToPixel*/) {}

    // The order of arrival among siblings, which breaks ties between equal z-orders.
    [[nodiscard]] std::uint64_t serial() const { return m_serial; }

protected:
    void markTransformDirty() { m_transformDirty = true; }

private:
    void insertChild(std::shared_ptr<Node> child, int localZOrder, int tag);
    void detachChild(std::size_t index, bool cleanupChild);

    Node* m_parent = nullptr;
    std::vector<std::shared_ptr<Node>> m_children;
    bool m_childrenSorted = true;

    Vec2 m_position;
    Vec2 m_anchor;
    bool m_ignoreAnchor = false;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    Size m_contentSize;
    mutable AffineTransform m_transform;
    mutable bool m_transformDirty = true;

    bool m_visible = true;
    std::uint8_t m_opacity = 255;
    Color3B m_color;
    int m_localZOrder = 0;
    int m_tag = kInvalidTag;
    std::string m_name;

    bool m_running = false;
    bool m_paused = false;
    std::uint64_t m_serial;
};

}  // namespace stage
