#pragma once

#include <memory>

#include "engine/scene/ActionInterval.h"

// Easing wrappers: they run a timed action over the same duration but remap its progress, so a
// scale can overshoot and spring back or a move can start slowly. Each reverse() is the time
// mirror of its curve wrapped around the reversed action, so that it retraces the path.

namespace stage {

// The shared part of the easing wrappers: owns the wrapped action and passes the remapped
// progress to it.
class ActionEase : public ActionInterval {
public:
    // A null action is replaced by one that does nothing.
    explicit ActionEase(std::unique_ptr<ActionInterval> action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) final;

    [[nodiscard]] const ActionInterval& inner() const { return *m_action; }
    // The eased progress for progress t; every curve maps 0 to 0 and 1 to 1.
    [[nodiscard]] virtual float ease(float t) const = 0;

protected:
    [[nodiscard]] std::unique_ptr<ActionInterval> cloneInner() const;
    [[nodiscard]] std::unique_ptr<ActionInterval> reverseInner() const;

private:
    std::unique_ptr<ActionInterval> m_action;
};

// Starts still and winds up in growing oscillations before snapping to the end.
class EaseElasticIn final : public ActionEase {
public:
    static constexpr float kDefaultPeriod = 0.3f;

    static std::unique_ptr<EaseElasticIn> create(std::unique_ptr<ActionInterval> action,
                                                 float period = kDefaultPeriod);
    // A period of zero or less falls back to the default.
    EaseElasticIn(std::unique_ptr<ActionInterval> action, float period);

    [[nodiscard]] float ease(float t) const override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    // An elastic-out of the reversed action.
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;

private:
    float m_period;
};

// Shoots past the end and settles on it in shrinking oscillations.
class EaseElasticOut final : public ActionEase {
public:
    static constexpr float kDefaultPeriod = 0.3f;

    static std::unique_ptr<EaseElasticOut> create(std::unique_ptr<ActionInterval> action,
                                                  float period = kDefaultPeriod);
    // A period of zero or less falls back to the default.
    EaseElasticOut(std::unique_ptr<ActionInterval> action, float period);

    [[nodiscard]] float ease(float t) const override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    // An elastic-in of the reversed action.
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;

private:
    float m_period;
};

// Backs off a little (about 10 %) before heading to the end.
class EaseBackIn final : public ActionEase {
public:
    static std::unique_ptr<EaseBackIn> create(std::unique_ptr<ActionInterval> action);
    explicit EaseBackIn(std::unique_ptr<ActionInterval> action);

    [[nodiscard]] float ease(float t) const override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    // A back-out of the reversed action.
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;
};

// Overshoots the end a little (about 10 %) and comes back to it.
class EaseBackOut final : public ActionEase {
public:
    static std::unique_ptr<EaseBackOut> create(std::unique_ptr<ActionInterval> action);
    explicit EaseBackOut(std::unique_ptr<ActionInterval> action);

    [[nodiscard]] float ease(float t) const override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    // A back-in of the reversed action.
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;
};

// Starts slowly and speeds up: progress t^rate.
class EaseIn final : public ActionEase {
public:
    static std::unique_ptr<EaseIn> create(std::unique_ptr<ActionInterval> action, float rate);
    EaseIn(std::unique_ptr<ActionInterval> action, float rate);

    [[nodiscard]] float ease(float t) const override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    // An ease-out of the same rate around the reversed action.
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;

private:
    float m_rate;
};

// Starts fast and slows down: progress 1 - (1 - t)^rate, the time mirror of EaseIn.
class EaseOut final : public ActionEase {
public:
    static std::unique_ptr<EaseOut> create(std::unique_ptr<ActionInterval> action, float rate);
    EaseOut(std::unique_ptr<ActionInterval> action, float rate);

    [[nodiscard]] float ease(float t) const override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    // An ease-in of the same rate around the reversed action.
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;

private:
    float m_rate;
};

// Slow at both ends, along half a cosine wave.
class EaseSineInOut final : public ActionEase {
public:
    static std::unique_ptr<EaseSineInOut> create(std::unique_ptr<ActionInterval> action);
    explicit EaseSineInOut(std::unique_ptr<ActionInterval> action);

    [[nodiscard]] float ease(float t) const override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;
};

}  // namespace stage
