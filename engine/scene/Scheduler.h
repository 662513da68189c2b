#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace stage {

class Node;

// One-shot timers keyed per node, and per-frame updates. Like actions, they wait while their
// node is off the stage or paused, and die with their node.
class Scheduler {
public:
    Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Re-scheduling a pending key replaces it (its delay starts again).
    void scheduleOnce(Node* target, std::string key, double delay, std::function<void()> callback);
    void unschedule(const Node* target, std::string_view key);
    void unscheduleAll(const Node* target);
    [[nodiscard]] bool isScheduled(const Node* target, std::string_view key) const;

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(const Node* target);

    // Marks the start of a frame's step. A timer scheduled once the step has begun (by an
    // action's call-back, say) starts counting in the next step, as one scheduled between steps
    // does, so that a scene built inside a step waits its whole delay.
    void beginStep();

    // Fires the timers whose time is reached in this step, then calls the per-frame updates.
    // Begins the step itself when beginStep() was not called.
    void update(double dt);

    [[nodiscard]] std::size_t pendingTimers() const;

private:
    struct Timer {
        Node* target;
        std::string key;
        double remaining;
        std::function<void()> callback;
        std::uint64_t firstStep;
        bool alive;
    };
    struct UpdateEntry {
        Node* target;
        bool alive;
    };

    void sweep();

    std::vector<Timer> m_timers;
    std::vector<UpdateEntry> m_updates;
    std::uint64_t m_step = 0;
    bool m_stepBegun = false;
    bool m_updating = false;
    bool m_needsSweep = false;
    bool m_sweeping = false;
};

}  // namespace stage
