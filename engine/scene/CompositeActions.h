#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/Action.h"

// The actions that run other actions: one after another, all at once, or again and again.
// Time is handed on exactly: the part of a step that one action did not need goes to the next,
// so back-to-back actions end on the frame in which their total is reached. A composite checks
// after every inner step whether it has been stopped (a call-back may stop it, remove its target
// or replace the scene) and then returns without touching the target again.

namespace stage {

// Owning pointers to actions of any action class, as the variadic create() functions take them.
template <typename... Actions>
concept ActionPointers = (std::convertible_to<Actions, std::unique_ptr<Action>> && ...);

// Runs its actions one after another; each starts (reads its start state) when it is reached.
// Actions that take no time run in the same step as the one before them.
class Sequence final : public Action {
public:
    template <typename... Actions>
    requires ActionPointers<Actions...>
    static std::unique_ptr<Sequence> create(Actions&&... actions) {
        std::vector<std::unique_ptr<Action>> list;
        list.reserve(sizeof...(Actions));
        (list.emplace_back(std::forward<Actions>(actions)), ...);
        return create(std::move(list));
    }
    static std::unique_ptr<Sequence> create(std::vector<std::unique_ptr<Action>> actions);
    // Null entries are dropped.
    explicit Sequence(std::vector<std::unique_ptr<Action>> actions);

    void startWithTarget(Node* target) override;
    double step(double dt) override;
    [[nodiscard]] bool isDone() const override { return m_index >= m_actions.size(); }
    void stop() override;

    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    // The reversed actions in reverse order.
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;
    [[nodiscard]] double duration() const override;

private:
    std::vector<std::unique_ptr<Action>> m_actions;
    std::size_t m_index = 0;
};

// Runs its actions side by side; lasts as long as the longest and is done when all are.
class Spawn final : public Action {
public:
    template <typename... Actions>
    requires ActionPointers<Actions...>
    static std::unique_ptr<Spawn> create(Actions&&... actions) {
        std::vector<std::unique_ptr<Action>> list;
        list.reserve(sizeof...(Actions));
        (list.emplace_back(std::forward<Actions>(actions)), ...);
        return create(std::move(list));
    }
    static std::unique_ptr<Spawn> create(std::vector<std::unique_ptr<Action>> actions);
    // Null entries are dropped.
    explicit Spawn(std::vector<std::unique_ptr<Action>> actions);

    void startWithTarget(Node* target) override;
    double step(double dt) override;
    [[nodiscard]] bool isDone() const override { return m_done; }
    void stop() override;

    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    // The reversed actions side by side, the shorter ones delayed so that all end together, as
    // they all started together.
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;
    [[nodiscard]] double duration() const override;

private:
    std::vector<std::unique_ptr<Action>> m_actions;
    bool m_done = false;
};

// Runs an action a number of times, restarting it (reading its start state again) each time.
class Repeat final : public Action {
public:
    // Passes run within one step at most; beyond that the rest of the step's time is dropped, so
    // that a huge count of instant passes cannot freeze a frame.
    static constexpr unsigned kMaxPassesPerStep = 1000;

    static std::unique_ptr<Repeat> create(std::unique_ptr<Action> action, unsigned times);
    // A null action repeats nothing and is done at once.
    Repeat(std::unique_ptr<Action> action, unsigned times);

    void startWithTarget(Node* target) override;
    double step(double dt) override;
    [[nodiscard]] bool isDone() const override { return m_count >= m_times; }
    void stop() override;

    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;
    [[nodiscard]] double duration() const override;

private:
    std::unique_ptr<Action> m_action;
    unsigned m_times;
    unsigned m_count = 0;
};

// Runs an action again and again until stopped. An action that takes no time runs once per step;
// others as often as the step's time allows, up to kMaxPassesPerStep passes.
class RepeatForever final : public Action {
public:
    static constexpr unsigned kMaxPassesPerStep = Repeat::kMaxPassesPerStep;

    static std::unique_ptr<RepeatForever> create(std::unique_ptr<Action> action);
    // A null action is replaced by one that does nothing.
    explicit RepeatForever(std::unique_ptr<Action> action);

    void startWithTarget(Node* target) override;
    double step(double dt) override;
    [[nodiscard]] bool isDone() const override { return false; }
    void stop() override;

    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;
    [[nodiscard]] double duration() const override;

private:
    std::unique_ptr<Action> m_action;
    bool m_takesNoTime;
};

}  // namespace stage
