#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/scene/ActionInterval.h"

// The timed actions that change one property of a node. Every action reads its start state when
// it is started, so it can be cloned and run on any node. The "To" actions cannot be undone
// without a start state: their reverse() is a copy of themselves.

namespace stage {

// Moves the target to a position in its parent's space.
class MoveTo final : public ActionInterval {
public:
    static std::unique_ptr<MoveTo> create(double duration, Vec2 position);
    MoveTo(double duration, Vec2 position);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;

private:
    Vec2 m_end;
    Vec2 m_start;
};

// Moves the target by a displacement in its parent's space.
class MoveBy final : public ActionInterval {
public:
    static std::unique_ptr<MoveBy> create(double duration, Vec2 delta);
    MoveBy(double duration, Vec2 delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;

private:
    Vec2 m_delta;
    Vec2 m_start;
};

// Scales the target to a uniform or per-axis scale.
class ScaleTo final : public ActionInterval {
public:
    static std::unique_ptr<ScaleTo> create(double duration, float scale);
    static std::unique_ptr<ScaleTo> create(double duration, float scaleX, float scaleY);
    ScaleTo(double duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;

private:
    Vec2 m_end;
    Vec2 m_start;
};

// Multiplies the target's scale by a uniform or per-axis factor.
class ScaleBy final : public ActionInterval {
public:
    static std::unique_ptr<ScaleBy> create(double duration, float factor);
    static std::unique_ptr<ScaleBy> create(double duration, float factorX, float factorY);
    ScaleBy(double duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    // Divides by the factor; a zero factor squeezes the node to nothing, which no factor undoes.
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;

private:
    Vec2 m_factor;
    Vec2 m_start;
};

// Turns the target to an angle (degrees, clockwise) the short way round: less than half a turn.
class RotateTo final : public ActionInterval {
public:
    static std::unique_ptr<RotateTo> create(double duration, float degrees);
    RotateTo(double duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;

private:
    float m_target;
    float m_start = 0.0f;
    float m_end = 0.0f;
};

// Turns the target by an angle (degrees, clockwise), any number of turns.
class RotateBy final : public ActionInterval {
public:
    static std::unique_ptr<RotateBy> create(double duration, float degrees);
    RotateBy(double duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;

private:
    float m_degrees;
    float m_start = 0.0f;
};

// Fades the target's opacity to a value in 0..255.
class FadeTo : public ActionInterval {
public:
    static std::unique_ptr<FadeTo> create(double duration, std::uint8_t opacity);
    FadeTo(double duration, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;

private:
    std::uint8_t m_end;
    std::uint8_t m_start = 0;
};

// Fades the target to fully opaque.
class FadeIn final : public FadeTo {
public:
    static std::unique_ptr<FadeIn> create(double duration);
    explicit FadeIn(double duration);

    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    // A fade out of the same duration.
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;
};

// Fades the target to fully transparent.
class FadeOut final : public FadeTo {
public:
    static std::unique_ptr<FadeOut> create(double duration);
    explicit FadeOut(double duration);

    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    // A fade in of the same duration.
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;
};

// Hops the target by a displacement: `jumps` arcs of the given height above the straight line.
class JumpBy final : public ActionInterval {
public:
    static std::unique_ptr<JumpBy> create(double duration, Vec2 delta, float height, unsigned jumps);
    JumpBy(double duration, Vec2 delta, float height, unsigned jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;

private:
    Vec2 m_delta;
    float m_height;
    unsigned m_jumps;
    Vec2 m_start;
};

// Hops the target to a position in its parent's space, landing exactly there.
class JumpTo final : public ActionInterval {
public:
    static std::unique_ptr<JumpTo> create(double duration, Vec2 position, float height, unsigned jumps);
    JumpTo(double duration, Vec2 position, float height, unsigned jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;

private:
    Vec2 m_end;
    float m_height;
    unsigned m_jumps;
    Vec2 m_start;
};

// Waits; the building block for pauses inside sequences.
class DelayTime final : public ActionInterval {
public:
    static std::unique_ptr<DelayTime> create(double duration);
    explicit DelayTime(double duration);

    void update(float /*t*/) override {}
    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;
};

// Tints the target to a colour.
class TintTo final : public ActionInterval {
public:
    static std::unique_ptr<TintTo> create(double duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    TintTo(double duration, Color3B color);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;

private:
    Color3B m_end;
    Color3B m_start;
};

// Hides and shows the target `times` times, then restores the visibility it had at the start.
// Stopped early, it leaves the target as it is at that moment.
class Blink final : public ActionInterval {
public:
    static std::unique_ptr<Blink> create(double duration, unsigned times);
    Blink(double duration, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;

private:
    unsigned m_times;
    bool m_startVisible = true;
};

}  // namespace stage
