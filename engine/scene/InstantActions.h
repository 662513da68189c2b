#pragma once

#include <functional>
#include <memory>

#include "engine/core/Vec2.h"
#include "engine/scene/ActionInstant.h"

// The actions that change a node at once, in the step in which a sequence reaches them.

namespace stage {

// Puts the target at a position in its parent's space. Its reverse is a copy.
class Place final : public ActionInstant {
public:
    static std::unique_ptr<Place> create(Vec2 position);
    explicit Place(Vec2 position);

    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;

private:
    void execute() override;

    Vec2 m_position;
};

// Calls a function; the call may stop this action, remove its target or replace the scene.
// Its reverse is a copy (a call cannot be undone).
class CallFunc final : public ActionInstant {
public:
    static std::unique_ptr<CallFunc> create(std::function<void()> function);
    explicit CallFunc(std::function<void()> function);

    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;

private:
    void execute() override;

    std::function<void()> m_function;
};

// Makes the target visible.
class Show final : public ActionInstant {
public:
    static std::unique_ptr<Show> create();

    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    // A Hide.
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;

private:
    void execute() override;
};

// Makes the target invisible.
class Hide final : public ActionInstant {
public:
    static std::unique_ptr<Hide> create();

    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    // A Show.
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;

private:
    void execute() override;
};

// Flips the target's visibility; it is its own reverse.
class ToggleVisibility final : public ActionInstant {
public:
    static std::unique_ptr<ToggleVisibility> create();

    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;

private:
    void execute() override;
};

// Mirrors a Sprite target horizontally (or not); other nodes are left alone.
class FlipX final : public ActionInstant {
public:
    static std::unique_ptr<FlipX> create(bool flipped);
    explicit FlipX(bool flipped);

    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    // The opposite flip.
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;

private:
    void execute() override;

    bool m_flipped;
};

// Mirrors a Sprite target vertically (or not); other nodes are left alone.
class FlipY final : public ActionInstant {
public:
    static std::unique_ptr<FlipY> create(bool flipped);
    explicit FlipY(bool flipped);

    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    // The opposite flip.
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;

private:
    void execute() override;

    bool m_flipped;
};

// Removes the target from its parent for good (its actions and timers stop, this one included).
// Its reverse is a copy.
class RemoveSelf final : public ActionInstant {
public:
    static std::unique_ptr<RemoveSelf> create();

    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;

private:
    void execute() override;
};

}  // namespace stage
