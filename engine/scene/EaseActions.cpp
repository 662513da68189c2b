/*
 * Reshapes the timing of a timed action without changing its length. The base class owns the
 * wrapped action, forwards start and stop to it, and on each update turns plain progress into
 * eased progress through the virtual ease(), where each curve keeps its formula. Copies and
 * reversals go through cloneInner() and reverseInner(), which hand a timed action to the new
 * wrapper to own. In and out curves form pairs, f(t) and 1 - f(1 - t), and reverse into each
 * other; the sine curve is its own partner.
 */
#include "engine/scene/EaseActions.h"

#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/scene/IntervalActions.h"

namespace stage {
namespace {

// One full sine cycle in radians; divided by a period, it makes one oscillation take that much
// progress.
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Makes the back curves overshoot by 10 %.
constexpr float kBackOvershoot = 1.70158f;

// Every timed action copies and reverses into a timed action; anything else is a mistake in a
// new action class, which is replaced by a wait of the same length rather than crashing.
std::unique_ptr<ActionInterval> asInterval(std::unique_ptr<Action> action, double duration) {
    // Ownership moves over only once the cast has succeeded. Otherwise the parameter still owns
    // the action and frees it on return.
    if (auto* interval = dynamic_cast<ActionInterval*>(action.get())) {
        action.release();
        return std::unique_ptr<ActionInterval>(interval);
    }
    // A null action ends up here too. With asserts compiled out, the wait keeps the new wrapper's
    // duration the same as the old one's.
    assert(false && "a timed action must copy and reverse into a timed action");
    return DelayTime::create(duration);
}

// The elastic curves divide by the period, so zero must not get through. NaN fails the comparison
// as well and takes the fallback.
float validPeriod(float period, float fallback) {
    return period > 0.0f ? period : fallback;
}

}  // namespace

// --- ActionEase ------------------------------------------------------------------------------

ActionEase::ActionEase(std::unique_ptr<ActionInterval> action)
    : ActionInterval(action ? action->duration() : 0.0),
      m_action(action ? std::move(action) : DelayTime::create(0.0)) {}

// The base class starts before the wrapped action; stop() runs in the opposite order.
void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_action->startWithTarget(target);
}

void ActionEase::stop() {
    m_action->stop();
    ActionInterval::stop();
}

// Eased values are passed on unclamped and can leave the range 0 to 1: the back-out curve gives
// about 1.09 at t = 0.5.
void ActionEase::update(float t) {
    // The ends are passed on untouched, so that the wrapped action lands exactly on its end.
    m_action->update((t == 0.0f || t == 1.0f) ? t : ease(t));
}

std::unique_ptr<ActionInterval> ActionEase::cloneInner() const {
    return asInterval(m_action->clone(), m_action->duration());
}

std::unique_ptr<ActionInterval> ActionEase::reverseInner() const {
    return asInterval(m_action->reverse(), m_action->duration());
}

// --- EaseElasticIn, EaseElasticOut -----------------------------------------------------------

std::unique_ptr<EaseElasticIn> EaseElasticIn::create(std::unique_ptr<ActionInterval> action, float period) {
    return std::make_unique<EaseElasticIn>(std::move(action), period);
}

EaseElasticIn::EaseElasticIn(std::unique_ptr<ActionInterval> action, float period)
    : ActionEase(std::move(action)), m_period(validPeriod(period, kDefaultPeriod)) {}

// With the default period 0.3 the shift is 0.075. At t = 0.5, u is -0.5, the power is 1/32 and the
// sine is 0.5, so the result is about -0.016. The early return matters at t = 0, where the formula
// alone would give about -0.0005.
float EaseElasticIn::ease(float t) const {
    if (t == 0.0f || t == 1.0f) return t;
    const float shift = m_period / 4.0f;
    const float u = t - 1.0f;
    return -std::pow(2.0f, 10.0f * u) * std::sin((u - shift) * kTwoPi / m_period);
}

std::unique_ptr<Action> EaseElasticIn::clone() const {
    return create(cloneInner(), m_period);
}

std::unique_ptr<Action> EaseElasticIn::reverse() const {
    return EaseElasticOut::create(reverseInner(), m_period);
}

std::unique_ptr<EaseElasticOut> EaseElasticOut::create(std::unique_ptr<ActionInterval> action, float period) {
    return std::make_unique<EaseElasticOut>(std::move(action), period);
}

EaseElasticOut::EaseElasticOut(std::unique_ptr<ActionInterval> action, float period)
    : ActionEase(std::move(action)), m_period(validPeriod(period, kDefaultPeriod)) {}

// The mirror of elastic-in: at t = 0.5 with period 0.3 it gives about 1.016, which is 1 -
// (-0.016). Here the early return matters at t = 1, where the formula would leave about 1.0005.
float EaseElasticOut::ease(float t) const {
    if (t == 0.0f || t == 1.0f) return t;
    const float shift = m_period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * kTwoPi / m_period) + 1.0f;
}

std::unique_ptr<Action> EaseElasticOut::clone() const {
    return create(cloneInner(), m_period);
}

std::unique_ptr<Action> EaseElasticOut::reverse() const {
    return EaseElasticIn::create(reverseInner(), m_period);
}

// --- EaseBackIn, EaseBackOut -----------------------------------------------------------------

std::unique_ptr<EaseBackIn> EaseBackIn::create(std::unique_ptr<ActionInterval> action) {
    return std::make_unique<EaseBackIn>(std::move(action));
}

EaseBackIn::EaseBackIn(std::unique_ptr<ActionInterval> action) : ActionEase(std::move(action)) {}

// Negative until t reaches about 0.63, where the bracket changes sign. The lowest point is about
// -0.1, near t = 0.42.
float EaseBackIn::ease(float t) const {
    return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
}

std::unique_ptr<Action> EaseBackIn::clone() const {
    return create(cloneInner());
}

std::unique_ptr<Action> EaseBackIn::reverse() const {
    return EaseBackOut::create(reverseInner());
}

std::unique_ptr<EaseBackOut> EaseBackOut::create(std::unique_ptr<ActionInterval> action) {
    return std::make_unique<EaseBackOut>(std::move(action));
}

EaseBackOut::EaseBackOut(std::unique_ptr<ActionInterval> action) : ActionEase(std::move(action)) {}

// Back-in mirrored through u = t - 1, so it peaks at about 1.1 near t = 0.58. Both curves must
// share the same constant for reverse() to retrace the path.
float EaseBackOut::ease(float t) const {
    const float u = t - 1.0f;
    return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
}

std::unique_ptr<Action> EaseBackOut::clone() const {
    return create(cloneInner());
}

std::unique_ptr<Action> EaseBackOut::reverse() const {
    return EaseBackIn::create(reverseInner());
}

// --- EaseIn, EaseOut -------------------------------------------------------------------------

std::unique_ptr<EaseIn> EaseIn::create(std::unique_ptr<ActionInterval> action, float rate) {
    return std::make_unique<EaseIn>(std::move(action), rate);
}

EaseIn::EaseIn(std::unique_ptr<ActionInterval> action, float rate)
    : ActionEase(std::move(action)), m_rate(rate) {}

// Rate 2 turns t = 0.5 into 0.25, and rate 1 leaves progress linear. A rate between 0 and 1 starts
// fast instead: 0.5 turns 0.25 into 0.5.
float EaseIn::ease(float t) const {
    return std::pow(t, m_rate);
}

std::unique_ptr<Action> EaseIn::clone() const {
    return create(cloneInner(), m_rate);
}

std::unique_ptr<Action> EaseIn::reverse() const {
    return EaseOut::create(reverseInner(), m_rate);
}

std::unique_ptr<EaseOut> EaseOut::create(std::unique_ptr<ActionInterval> action, float rate) {
    return std::make_unique<EaseOut>(std::move(action), rate);
}

EaseOut::EaseOut(std::unique_ptr<ActionInterval> action, float rate)
    : ActionEase(std::move(action)), m_rate(rate) {}

// Rate 2 turns t = 0.5 into 0.75, the mirror of the 0.25 that EaseIn gives.
float EaseOut::ease(float t) const {
    return 1.0f - std::pow(1.0f - t, m_rate);
}

std::unique_ptr<Action> EaseOut::clone() const {
    return create(cloneInner(), m_rate);
}

std::unique_ptr<Action> EaseOut::reverse() const {
    return EaseIn::create(reverseInner(), m_rate);
}

// --- EaseSineInOut ---------------------------------------------------------------------------

std::unique_ptr<EaseSineInOut> EaseSineInOut::create(std::unique_ptr<ActionInterval> action) {
    return std::make_unique<EaseSineInOut>(std::move(action));
}

EaseSineInOut::EaseSineInOut(std::unique_ptr<ActionInterval> action) : ActionEase(std::move(action)) {}

// Gives about 0.146 at t = 0.25, 0.5 at the middle and about 0.854 at t = 0.75.
float EaseSineInOut::ease(float t) const {
    return 0.5f * (1.0f - std::cos(std::numbers::pi_v<float> * t));
}

std::unique_ptr<Action> EaseSineInOut::clone() const {
    return create(cloneInner());
}

// The curve is symmetric about its middle, so the same class serves for the reversed action.
std::unique_ptr<Action> EaseSineInOut::reverse() const {
    return create(reverseInner());
}

}  // namespace stage
