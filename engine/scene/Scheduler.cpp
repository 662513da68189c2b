/*
 * Keeps timers and per-frame updates in two flat lists and runs both from update(). Removal only
 * marks an entry dead and sweep() erases it; during update() the erasing waits until both loops
 * are done, so their indices stay valid while call-backs add and remove entries. Targets are plain
 * pointers that update() follows, so a node must be unscheduled before it is destroyed.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace stage {
namespace {

bool isActive(const Node* node) {
    return node->isRunning() && !node->isPaused();
}

}  // namespace

Scheduler::Scheduler() {
    m_timers.reserve(64);
    m_updates.reserve(32);
}

void Scheduler::scheduleOnce(Node* target, std::string key, double delay, std::function<void()> callback) {
    unschedule(target, key);
    // A timer made during step 5 gets firstStep 6, so the rest of step 5 takes nothing off its
    // delay.
    m_timers.push_back(Timer{target, std::move(key), delay, std::move(callback), m_step + 1, true});
}

void Scheduler::unschedule(const Node* target, std::string_view key) {
    for (Timer& timer : m_timers) {
        if (timer.alive && timer.target == target && timer.key == key) {
            timer.alive = false;
            m_needsSweep = true;
        }
    }
    if (!m_updating) sweep();
}

void Scheduler::unscheduleAll(const Node* target) {
    for (Timer& timer : m_timers) {
        if (timer.target == target && timer.alive) {
            timer.alive = false;
            m_needsSweep = true;
        }
    }
    unscheduleUpdate(target);
    if (!m_updating) sweep();
}

bool Scheduler::isScheduled(const Node* target, std::string_view key) const {
    return std::any_of(m_timers.begin(), m_timers.end(),
                       [&](const Timer& t) { return t.alive && t.target == target && t.key == key; });
}

void Scheduler::scheduleUpdate(Node* target) {
    for (const UpdateEntry& entry : m_updates) {
        if (entry.alive && entry.target == target) return;
    }
    m_updates.push_back(UpdateEntry{target, true});
}

void Scheduler::unscheduleUpdate(const Node* target) {
    for (UpdateEntry& entry : m_updates) {
        if (entry.alive && entry.target == target) {
            entry.alive = false;
            m_needsSweep = true;
        }
    }
    if (!m_updating) sweep();
}

void Scheduler::beginStep() {
    ++m_step;
    m_stepBegun = true;
}

void Scheduler::update(double dt) {
    // The step number rises once per frame, whether or not beginStep() has already raised it.
    if (!std::exchange(m_stepBegun, false)) ++m_step;
    m_updating = true;
    const std::size_t timerCount = m_timers.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer& timer = m_timers[i];
        if (!timer.alive || timer.firstStep > m_step || !isActive(timer.target)) continue;
        timer.remaining -= dt;
        // The tolerance keeps rounding in the summed dt from delaying a due timer by a whole step.
        if (timer.remaining > Action::kTimeEpsilon) continue;
        // Marked dead before the call, so inside the call-back isScheduled() is already false and
        // the same key can be scheduled anew.
        timer.alive = false;
        m_needsSweep = true;
        // The call-back may schedule more timers (growing m_timers) or remove its node.
        const std::shared_ptr<Node> keepAlive = timer.target->weak_from_this().lock();
        // Moved to a local because a growing m_timers would move the function while it runs;
        // `timer` may dangle after the call.
        std::function<void()> callback = std::move(timer.callback);
        callback();
    }
    // Counted after the timers have run, so an update registered by a timer's call-back is called
    // in this same step.
    const std::size_t updateCount = m_updates.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        if (!m_updates[i].alive || !isActive(m_updates[i].target)) continue;
        const std::shared_ptr<Node> keepAlive = m_updates[i].target->weak_from_this().lock();
        m_updates[i].target->update(static_cast<float>(dt));
    }
    m_updating = false;
    sweep();
}

std::size_t Scheduler::pendingTimers() const {
    return static_cast<std::size_t>(
        std::count_if(m_timers.begin(), m_timers.end(), [](const Timer& t) { return t.alive; }));
}

void Scheduler::sweep() {
    if (!m_needsSweep || m_sweeping) return;
    // Erasing destroys call-backs, and what they captured may unschedule something in turn; the
    // flag stops a nested erase, and entries marked meanwhile wait for a later sweep.
    m_sweeping = true;
    m_needsSweep = false;
    std::erase_if(m_timers, [](const Timer& t) { return !t.alive; });
    std::erase_if(m_updates, [](const UpdateEntry& u) { return !u.alive; });
    m_sweeping = false;
}

}  // namespace stage
