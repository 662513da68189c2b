#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace stage {

ActionManager::ActionManager() {
    m_entries.reserve(256);
    m_dead.reserve(64);
}

ActionManager::~ActionManager() = default;

Action* ActionManager::addAction(std::unique_ptr<Action> action, Node* target) {
    Action* raw = action.get();
    raw->startWithTarget(target);
    m_entries.push_back(Entry{target, std::move(action), true});
    return raw;
}

void ActionManager::kill(Entry& entry) {
    if (!entry.alive) return;
    entry.alive = false;
    entry.action->stop();
    m_needsSweep = true;
}

void ActionManager::removeAction(Action* action) {
    for (Entry& entry : m_entries) {
        if (entry.action.get() == action) kill(entry);
    }
    if (!m_updating) sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (Entry& entry : m_entries) {
        if (entry.alive && entry.target == target && entry.action->tag() == tag) {
            kill(entry);
            break;
        }
    }
    if (!m_updating) sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (Entry& entry : m_entries) {
        if (entry.target == target) kill(entry);
    }
    if (!m_updating) sweep();
}

void ActionManager::removeAllActions() {
    for (Entry& entry : m_entries) kill(entry);
    if (!m_updating) sweep();
}

int ActionManager::numberOfRunningActions(const Node* target) const {
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [target](const Entry& e) {
        return e.alive && e.target == target;
    }));
}

int ActionManager::numberOfEndingActions(const Node* target) const {
    // A loop repeated billions of times ends only in theory: after more than a day of play.
    constexpr double kLongestEnding = 86400.0;
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [target](const Entry& e) {
        return e.alive && e.target == target && e.action->duration() <= kLongestEnding;
    }));
}

std::size_t ActionManager::size() const {
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.alive; }));
}

void ActionManager::update(double dt) {
    m_updating = true;
    // Actions added during this pass start in the next frame.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!m_entries[i].alive) continue;
        Node* target = m_entries[i].target;
        if (!target->isRunning() || target->isPaused()) continue;
        // The target must outlive this step even if a call-back removes it from the scene.
        const std::shared_ptr<Node> keepAlive = target->weak_from_this().lock();
        Action* action = m_entries[i].action.get();
        action->step(dt);
        // m_entries may have grown (and moved) during the step; index again.
        if (m_entries[i].alive && action->isDone()) kill(m_entries[i]);
    }
    m_updating = false;
    sweep();
}

void ActionManager::sweep() {
    if (!m_needsSweep || m_sweeping) return;
    m_sweeping = true;
    m_needsSweep = false;
    // Destroying an action may release call-back captures that own nodes, whose destructors
    // come back here; move the dead entries aside first so that they see a consistent list.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].alive) {
            if (kept != i) m_entries[kept] = std::move(m_entries[i]);
            ++kept;
        } else {
            m_dead.push_back(std::move(m_entries[i]));
        }
    }
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(kept), m_entries.end());
    m_dead.clear();
    m_sweeping = false;
}

}  // namespace stage
