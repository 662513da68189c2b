#pragma once

#include <memory>
#include <vector>

namespace stage {

class Action;
class Node;

// Runs every node's actions, in the order they were started. Actions of nodes that are not on
// the stage, or are paused, wait. Changes made while the actions run (actions started, stopped,
// nodes removed) take effect safely: removed entries are only marked and swept after the pass.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    Action* addAction(std::unique_ptr<Action> action, Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    [[nodiscard]] int numberOfRunningActions(const Node* target) const;
    // Those of them that will end: an endless loop never does, nor one repeated for days.
    [[nodiscard]] int numberOfEndingActions(const Node* target) const;
    [[nodiscard]] std::size_t size() const;

    void update(double dt);

private:
    struct Entry {
        Node* target;
        std::unique_ptr<Action> action;
        bool alive;
    };

    void kill(Entry& entry);
    void sweep();

    std::vector<Entry> m_entries;
    std::vector<Entry> m_dead;
    bool m_updating = false;
    bool m_needsSweep = false;
    bool m_sweeping = false;
};

}  // namespace stage
