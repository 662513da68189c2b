/*
 * Composites drive their inner actions through startWithTarget, step and stop, passing their own
 * target down. A step returns the time it did not use, which a parent composite can give to its
 * next action; 0 means the time is used up or the run was stopped. A null target after an inner
 * step is the sign of a stop, so it is tested before any progress is recorded or another action
 * started. Clones and reversed copies are built from copies of the inner actions, so no two
 * composites share one.
 */
#include "engine/scene/CompositeActions.h"

#include <algorithm>
#include <limits>

#include "engine/scene/IntervalActions.h"

namespace stage {
namespace {

std::vector<std::unique_ptr<Action>> withoutNulls(std::vector<std::unique_ptr<Action>> actions) {
    // Dropping nulls here lets Sequence and Spawn dereference their entries without checks.
    std::erase(actions, nullptr);
    return actions;
}

std::vector<std::unique_ptr<Action>> clonesOf(const std::vector<std::unique_ptr<Action>>& actions) {
    std::vector<std::unique_ptr<Action>> clones;
    clones.reserve(actions.size());
    for (const auto& action : actions) clones.push_back(action->clone());
    return clones;
}

}  // namespace

// --- Sequence --------------------------------------------------------------------------------

std::unique_ptr<Sequence> Sequence::create(std::vector<std::unique_ptr<Action>> actions) {
    return std::make_unique<Sequence>(std::move(actions));
}

Sequence::Sequence(std::vector<std::unique_ptr<Action>> actions)
    : m_actions(withoutNulls(std::move(actions))) {}

// Only the first action starts now; step starts each later one when its turn comes, so it sees the
// target as its predecessors left it.
void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_index = 0;
    if (!m_actions.empty()) m_actions.front()->startWithTarget(target);
}

double Sequence::step(double dt) {
    double left = dt;
    while (m_index < m_actions.size()) {
        Action& current = *m_actions[m_index];
        left = current.step(left);
        if (target() == nullptr) return 0.0;
        if (!current.isDone()) return 0.0;
        ++m_index;
        if (m_index < m_actions.size()) m_actions[m_index]->startWithTarget(target());
    }
    return left;
}

void Sequence::stop() {
    // Only the current action is running: earlier ones are done and later ones have not been
    // started.
    if (m_index < m_actions.size()) m_actions[m_index]->stop();
    Action::stop();
}

std::unique_ptr<Action> Sequence::clone() const {
    return create(clonesOf(m_actions));
}

std::unique_ptr<Action> Sequence::reverse() const {
    std::vector<std::unique_ptr<Action>> reversed;
    reversed.reserve(m_actions.size());
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) reversed.push_back((*it)->reverse());
    return create(std::move(reversed));
}

double Sequence::duration() const {
    double total = 0.0;
    for (const auto& action : m_actions) total += action->duration();
    return total;
}

// --- Spawn -----------------------------------------------------------------------------------

std::unique_ptr<Spawn> Spawn::create(std::vector<std::unique_ptr<Action>> actions) {
    return std::make_unique<Spawn>(std::move(actions));
}

Spawn::Spawn(std::vector<std::unique_ptr<Action>> actions) : m_actions(withoutNulls(std::move(actions))) {}

void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // An empty spawn also starts as not done; its first step finds nothing unfinished, sets the
    // flag and returns all of dt.
    m_done = false;
    for (const auto& action : m_actions) action->startWithTarget(target);
}

double Spawn::step(double dt) {
    if (m_done) return dt;
    // What is left of the step once the action that needed most of it has finished.
    double left = dt;
    bool allDone = true;
    for (const auto& action : m_actions) {
        // Actions that finished in an earlier step are not stepped again and have no say in the
        // time left over.
        if (action->isDone()) continue;
        const double rest = action->step(dt);
        if (target() == nullptr) return 0.0;
        if (action->isDone()) {
            // If two actions finish in a 0.6 s step with 0.3 s and 0.1 s to spare, the spawn was
            // busy until the later one ended, so 0.1 s is left.
            left = std::min(left, rest);
        } else {
            allDone = false;
        }
    }
    if (!allDone) return 0.0;
    m_done = true;
    return left;
}

void Spawn::stop() {
    for (const auto& action : m_actions) {
        if (!action->isDone()) action->stop();
    }
    Action::stop();
}

std::unique_ptr<Action> Spawn::clone() const {
    return create(clonesOf(m_actions));
}

std::unique_ptr<Action> Spawn::reverse() const {
    const double longest = duration();
    std::vector<std::unique_ptr<Action>> reversed;
    reversed.reserve(m_actions.size());
    for (const auto& action : m_actions) {
        // For actions of 1 s and 3 s, the reversed short one waits 2 s first. Beside an endless
        // action the wait is infinite, or NaN for the endless action itself; both fail the test
        // below, so no delay is added.
        const double wait = longest - action->duration();
        if (wait > kTimeEpsilon && wait < std::numeric_limits<double>::infinity()) {
            reversed.push_back(Sequence::create(DelayTime::create(wait), action->reverse()));
        } else {
            reversed.push_back(action->reverse());
        }
    }
    return create(std::move(reversed));
}

double Spawn::duration() const {
    double longest = 0.0;
    for (const auto& action : m_actions) longest = std::max(longest, action->duration());
    return longest;
}

// --- Repeat ----------------------------------------------------------------------------------

std::unique_ptr<Repeat> Repeat::create(std::unique_ptr<Action> action, unsigned times) {
    return std::make_unique<Repeat>(std::move(action), times);
}

Repeat::Repeat(std::unique_ptr<Action> action, unsigned times) : m_action(std::move(action)), m_times(times) {
    // The placeholder keeps m_action non-null for clone, reverse and duration, while a count of 0
    // makes sure it is never started.
    if (!m_action) {
        m_action = DelayTime::create(0.0);
        m_times = 0;
    }
}

void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_count = 0;
    if (m_times > 0) m_action->startWithTarget(target);
}

double Repeat::step(double dt) {
    double left = dt;
    unsigned passes = 0;
    while (m_count < m_times) {
        left = m_action->step(left);
        if (target() == nullptr) return 0.0;
        if (!m_action->isDone()) return 0.0;
        ++m_count;
        // Leaving before the restart keeps the action from being started once more after its last
        // pass.
        if (m_count == m_times) break;
        m_action->startWithTarget(target());
        // m_count survives the early return, so the next step carries on: 2500 instant passes take
        // three steps of 1000, 1000 and 500.
        if (++passes >= kMaxPassesPerStep) return 0.0;
    }
    return left;
}

void Repeat::stop() {
    // The inner action is running only while passes remain; with a count of 0 it was never
    // started.
    if (m_count < m_times) m_action->stop();
    Action::stop();
}

std::unique_ptr<Action> Repeat::clone() const {
    return create(m_action->clone(), m_times);
}

std::unique_ptr<Action> Repeat::reverse() const {
    return create(m_action->reverse(), m_times);
}

double Repeat::duration() const {
    // The test for 0 matters with an endless inner action, as infinity times 0 would give NaN.
    return m_times == 0 ? 0.0 : m_action->duration() * static_cast<double>(m_times);
}

// --- RepeatForever ---------------------------------------------------------------------------

std::unique_ptr<RepeatForever> RepeatForever::create(std::unique_ptr<Action> action) {
    return std::make_unique<RepeatForever>(std::move(action));
}

// m_takesNoTime reads m_action, so m_action must stay declared before it in the class.
RepeatForever::RepeatForever(std::unique_ptr<Action> action)
    : m_action(action ? std::move(action) : DelayTime::create(0.0)),
      m_takesNoTime(m_action->duration() <= kTimeEpsilon) {}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_action->startWithTarget(target);
}

// A 0.2 s action in a 0.5 s step runs two full passes and 0.1 s of a third.
double RepeatForever::step(double dt) {
    double left = dt;
    for (unsigned pass = 0; pass < kMaxPassesPerStep; ++pass) {
        left = m_action->step(left);
        if (target() == nullptr) return 0.0;
        if (!m_action->isDone()) return 0.0;
        // Restarting before the return below leaves an instant action ready for the next step.
        m_action->startWithTarget(target());
        if (m_takesNoTime) return 0.0;
    }
    return 0.0;
}

void RepeatForever::stop() {
    m_action->stop();
    Action::stop();
}

std::unique_ptr<Action> RepeatForever::clone() const {
    return create(m_action->clone());
}

std::unique_ptr<Action> RepeatForever::reverse() const {
    return create(m_action->reverse());
}

double RepeatForever::duration() const {
    // Infinity carries through the sums and maxima of enclosing composites, marking them as
    // endless too.
    return std::numeric_limits<double>::infinity();
}

}  // namespace stage
