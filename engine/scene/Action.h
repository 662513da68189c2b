#pragma once

#include <memory>

namespace stage {

class Node;

// Something that changes a node over time. An action is bound to its target by
// startWithTarget() and advanced by step(); timing is exact on any step size: an action that
// ends inside a step returns the time it did not use, which a sequence hands to its next action.
class Action {
public:
    static constexpr int kInvalidTag = -1;
    // Completion tolerance in seconds, so that sums of float frame steps end on the frame in
    // which their total is reached instead of one frame later.
    static constexpr double kTimeEpsilon = 1e-6;

    Action() = default;
    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // Binds the action to a node and resets its progress.
    virtual void startWithTarget(Node* target) { m_target = target; }
    // Advances by dt seconds; returns the part of dt left over once the action is done
    // (0 while it is still running).
    virtual double step(double dt) = 0;
    [[nodiscard]] virtual bool isDone() const = 0;
    // Unbinds from the target; composites pass it on.
    virtual void stop() { m_target = nullptr; }

    [[nodiscard]] virtual std::unique_ptr<Action> clone() const = 0;
    // The action that undoes this one (a move by -d, a fade in for a fade out, ...).
    [[nodiscard]] virtual std::unique_ptr<Action> reverse() const = 0;
    // Seconds; 0 for instant actions, infinite for endless ones.
    [[nodiscard]] virtual double duration() const = 0;

    [[nodiscard]] Node* target() const { return m_target; }
    void setTag(int tag) { m_tag = tag; }
    [[nodiscard]] int tag() const { return m_tag; }

private:
    Node* m_target = nullptr;
    int m_tag = kInvalidTag;
};

}  // namespace stage
