/*
 * Timed actions that blend a node's position, scale, rotation, opacity or colour between two
 * values, plus a blink and a plain wait. startWithTarget() must run before update(), because it
 * records the start value that every blend works from. Each update computes its result from that
 * start and the progress t, not from the previous step, so rounding does not build up and uneven
 * steps do no harm. The "To" actions store an end value and the "By" actions a change; clones
 * carry only these parameters and read a start of their own.
 */
#include "engine/scene/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace stage {
namespace {

// Written so that t = 0 gives exactly `from` and t = 1 exactly `to`, whatever the rounding; t
// may leave [0, 1] under an overshooting ease.
float lerp(float from, float to, float t) {
    // The shorter from + (to - from) * t can miss `to` at t = 1, because the difference is rounded
    // first. With overshoot, 10 to 20 at t = 1.1 gives -1 + 22 = 21.
    return from * (1.0f - t) + to * t;
}

Vec2 lerp(Vec2 from, Vec2 to, float t) {
    return {lerp(from.x, to.x, t), lerp(from.y, to.y, t)};
}

// Truncated towards the start value, so that a fade (or tint) reaches its end value only when it
// ends: scenes fade a button from 254 back to 255 and read 255 as "the second is over".
std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float t) {
    // An overshooting t can push the blend outside 0..255, and converting such a float to a byte
    // is undefined, so the clamp has to come before the cast.
    const float value = std::clamp(lerp(static_cast<float>(from), static_cast<float>(to), t), 0.0f, 255.0f);
    // Rising values round down and falling ones round up: 0 to 255 at t = 0.999 is 254.745 and
    // gives 254, while 255 to 0 is about 0.255 and gives 1.
    return static_cast<std::uint8_t>(to >= from ? std::floor(value) : std::ceil(value));
}

// An angle in (-180, 180].
float wrapDegrees(float degrees) {
    // fmod keeps the sign of its input and stays within a full turn, so a single correction is
    // enough: 270 becomes -90, -270 becomes 90 and -180 becomes 180.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped > 180.0f) {
        wrapped -= 360.0f;
    } else if (wrapped <= -180.0f) {
        wrapped += 360.0f;
    }
    return wrapped;
}

// The height above the straight line of a hop: `jumps` parabolic arcs, each peaking at `height`.
float hopHeight(float t, float height, unsigned jumps) {
    // frac is the progress within the current arc, and 4 * frac * (1 - frac) peaks at 1 when frac
    // is 0.5. With two jumps, t = 0.25 is the top of the first arc. At t = 1 the product is a
    // whole number, so frac and the height are 0 and the hop ends on the line. Zero jumps give no
    // arc at all.
    const float frac = std::fmod(t * static_cast<float>(jumps), 1.0f);
    return height * 4.0f * frac * (1.0f - frac);
}

float inverseFactor(float factor) {
    // A factor of 2 becomes 0.5. Zero has no inverse, so 1 is used, which leaves the scale
    // unchanged instead of making it infinite.
    return factor == 0.0f ? 1.0f : 1.0f / factor;
}

}  // namespace

// --- MoveTo ----------------------------------------------------------------------------------

std::unique_ptr<MoveTo> MoveTo::create(double duration, Vec2 position) {
    return std::make_unique<MoveTo>(duration, position);
}

MoveTo::MoveTo(double duration, Vec2 position) : ActionInterval(duration), m_end(position) {}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read when the action starts, not when it is built, so a move late in a sequence sets out
    // from wherever the node is by then.
    if (target != nullptr) m_start = target->position();
}

void MoveTo::update(float t) {
    // Overwrites the position from the recorded start, so anything else that moves the node during
    // the action is lost at the next update.
    if (Node* node = target()) node->setPosition(lerp(m_start, m_end, t));
}

std::unique_ptr<Action> MoveTo::clone() const {
    return create(duration(), m_end);
}

std::unique_ptr<Action> MoveTo::reverse() const {
    return clone();
}

// --- MoveBy ----------------------------------------------------------------------------------

std::unique_ptr<MoveBy> MoveBy::create(double duration, Vec2 delta) {
    return std::make_unique<MoveBy>(duration, delta);
}

MoveBy::MoveBy(double duration, Vec2 delta) : ActionInterval(duration), m_delta(delta) {}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target != nullptr) m_start = target->position();
}

void MoveBy::update(float t) {
    // From (100, 50) with a delta of (30, 0), t = 0.5 gives (115, 50). Two such moves at once on
    // one node do not add up, as each writes a position based on its own start.
    if (Node* node = target()) node->setPosition(lerp(m_start, m_start + m_delta, t));
}

std::unique_ptr<Action> MoveBy::clone() const {
    return create(duration(), m_delta);
}

std::unique_ptr<Action> MoveBy::reverse() const {
    // Leads back to the original place only if the node has not been moved by anything else in
    // between, because the reverse starts from its current position.
    return create(duration(), -m_delta);
}

// --- ScaleTo ---------------------------------------------------------------------------------

std::unique_ptr<ScaleTo> ScaleTo::create(double duration, float scale) {
    return create(duration, scale, scale);
}

std::unique_ptr<ScaleTo> ScaleTo::create(double duration, float scaleX, float scaleY) {
    return std::make_unique<ScaleTo>(duration, scaleX, scaleY);
}

ScaleTo::ScaleTo(double duration, float scaleX, float scaleY)
    : ActionInterval(duration), m_end(scaleX, scaleY) {}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Each axis keeps its own start, so a node scaled 2 by 1 reaches a uniform 3 with both axes
    // arriving together.
    if (target != nullptr) m_start = {target->scaleX(), target->scaleY()};
}

void ScaleTo::update(float t) {
    if (Node* node = target()) {
        const Vec2 scale = lerp(m_start, m_end, t);
        node->setScale(scale.x, scale.y);
    }
}

std::unique_ptr<Action> ScaleTo::clone() const {
    return create(duration(), m_end.x, m_end.y);
}

std::unique_ptr<Action> ScaleTo::reverse() const {
    return clone();
}

// --- ScaleBy ---------------------------------------------------------------------------------

std::unique_ptr<ScaleBy> ScaleBy::create(double duration, float factor) {
    return create(duration, factor, factor);
}

std::unique_ptr<ScaleBy> ScaleBy::create(double duration, float factorX, float factorY) {
    return std::make_unique<ScaleBy>(duration, factorX, factorY);
}

ScaleBy::ScaleBy(double duration, float factorX, float factorY)
    : ActionInterval(duration), m_factor(factorX, factorY) {}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target != nullptr) m_start = {target->scaleX(), target->scaleY()};
}

void ScaleBy::update(float t) {
    if (Node* node = target()) {
        // The factor applies to the recorded start; multiplying the current scale would compound
        // at every update. Start 2 with factor 3 ends at 6 and passes 4 at t = 0.5.
        const Vec2 end{m_start.x * m_factor.x, m_start.y * m_factor.y};
        const Vec2 scale = lerp(m_start, end, t);
        node->setScale(scale.x, scale.y);
    }
}

std::unique_ptr<Action> ScaleBy::clone() const {
    return create(duration(), m_factor.x, m_factor.y);
}

std::unique_ptr<Action> ScaleBy::reverse() const {
    // After 2 has been scaled by 3 to 6, the factor 1/3 brings it back to 2, apart from rounding.
    return create(duration(), inverseFactor(m_factor.x), inverseFactor(m_factor.y));
}

// --- RotateTo --------------------------------------------------------------------------------

std::unique_ptr<RotateTo> RotateTo::create(double duration, float degrees) {
    return std::make_unique<RotateTo>(duration, degrees);
}

RotateTo::RotateTo(double duration, float degrees) : ActionInterval(duration), m_target(degrees) {}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target == nullptr) return;
    // Drops whole turns, so that a node at 370 degrees starts from 10 and does not unwind a full
    // turn first.
    m_start = wrapDegrees(target->rotation());
    // From 0 to 270 the turn is 270, too long, so it wraps to -90 and the action ends at -90. From
    // 170 to -170 the turn is -340, which wraps to 20 and ends at 190. A turn of exactly 180 is
    // kept, and -180 becomes 180.
    const float turn = m_target - m_start;
    // Land on the requested angle itself whenever it lies within half a turn, so that the end
    // rotation compares equal to it; otherwise on its equivalent the short way round.
    m_end = (turn > -180.0f && turn <= 180.0f) ? m_target : m_start + wrapDegrees(turn);
}

void RotateTo::update(float t) {
    if (Node* node = target()) node->setRotation(lerp(m_start, m_end, t));
}

std::unique_ptr<Action> RotateTo::clone() const {
    // Passes on the requested angle, not m_end, which was worked out for this node's start
    // rotation and may be wrong for another.
    return create(duration(), m_target);
}

std::unique_ptr<Action> RotateTo::reverse() const {
    return clone();
}

// --- RotateBy --------------------------------------------------------------------------------

std::unique_ptr<RotateBy> RotateBy::create(double duration, float degrees) {
    return std::make_unique<RotateBy>(duration, degrees);
}

RotateBy::RotateBy(double duration, float degrees) : ActionInterval(duration), m_degrees(degrees) {}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Not wrapped, unlike in RotateTo: a node at 350 turned by 720 runs to 1070 and makes both
    // full turns.
    if (target != nullptr) m_start = target->rotation();
}

void RotateBy::update(float t) {
    if (Node* node = target()) node->setRotation(lerp(m_start, m_start + m_degrees, t));
}

std::unique_ptr<Action> RotateBy::clone() const {
    return create(duration(), m_degrees);
}

std::unique_ptr<Action> RotateBy::reverse() const {
    return create(duration(), -m_degrees);
}

// --- FadeTo, FadeIn, FadeOut -----------------------------------------------------------------

std::unique_ptr<FadeTo> FadeTo::create(double duration, std::uint8_t opacity) {
    return std::make_unique<FadeTo>(duration, opacity);
}

FadeTo::FadeTo(double duration, std::uint8_t opacity) : ActionInterval(duration), m_end(opacity) {}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target != nullptr) m_start = target->opacity();
}

void FadeTo::update(float t) {
    // lerpByte holds the end value back until the fade is complete: 0 to 255 at t = 0.5 gives 127.
    if (Node* node = target()) node->setOpacity(lerpByte(m_start, m_end, t));
}

std::unique_ptr<Action> FadeTo::clone() const {
    return create(duration(), m_end);
}

std::unique_ptr<Action> FadeTo::reverse() const {
    return clone();
}

std::unique_ptr<FadeIn> FadeIn::create(double duration) {
    return std::make_unique<FadeIn>(duration);
}

// Only the end is fixed. The fade begins at the node's current opacity, so a half-transparent node
// does not jump to 0 first.
FadeIn::FadeIn(double duration) : FadeTo(duration, 255) {}

std::unique_ptr<Action> FadeIn::clone() const {
    // The inherited clone() would build a plain FadeTo, whose reverse is a copy, and a cloned fade
    // in would then no longer reverse into a fade out.
    return create(duration());
}

std::unique_ptr<Action> FadeIn::reverse() const {
    return FadeOut::create(duration());
}

std::unique_ptr<FadeOut> FadeOut::create(double duration) {
    return std::make_unique<FadeOut>(duration);
}

// Because falling values round up, a node that starts above 0 stays at 1 or more until t reaches
// 1.
FadeOut::FadeOut(double duration) : FadeTo(duration, 0) {}

std::unique_ptr<Action> FadeOut::clone() const {
    // Overridden for the same reason as in FadeIn, to keep the type and with it the reverse.
    return create(duration());
}

std::unique_ptr<Action> FadeOut::reverse() const {
    return FadeIn::create(duration());
}

// --- JumpBy ----------------------------------------------------------------------------------

std::unique_ptr<JumpBy> JumpBy::create(double duration, Vec2 delta, float height, unsigned jumps) {
    return std::make_unique<JumpBy>(duration, delta, height, jumps);
}

JumpBy::JumpBy(double duration, Vec2 delta, float height, unsigned jumps)
    : ActionInterval(duration), m_delta(delta), m_height(height), m_jumps(jumps) {}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target != nullptr) m_start = target->position();
}

void JumpBy::update(float t) {
    if (Node* node = target()) {
        // The arc is added to y on top of the straight path. With a delta of (100, 0), height 40
        // and one jump, t = 0.5 is 50 along x and 40 up in y; at t = 1 the arc is 0 and the node
        // is at start plus delta.
        const Vec2 onLine = lerp(m_start, m_start + m_delta, t);
        node->setPosition(onLine.x, onLine.y + hopHeight(t, m_height, m_jumps));
    }
}

std::unique_ptr<Action> JumpBy::clone() const {
    return create(duration(), m_delta, m_height, m_jumps);
}

std::unique_ptr<Action> JumpBy::reverse() const {
    // Only the displacement is negated; a negative height would turn the arcs upside down on the
    // way back.
    return create(duration(), -m_delta, m_height, m_jumps);
}

// --- JumpTo ----------------------------------------------------------------------------------

std::unique_ptr<JumpTo> JumpTo::create(double duration, Vec2 position, float height, unsigned jumps) {
    return std::make_unique<JumpTo>(duration, position, height, jumps);
}

JumpTo::JumpTo(double duration, Vec2 position, float height, unsigned jumps)
    : ActionInterval(duration), m_end(position), m_height(height), m_jumps(jumps) {}

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target != nullptr) m_start = target->position();
}

void JumpTo::update(float t) {
    if (Node* node = target()) {
        // The end is fixed but the start is read late, so the length of each hop depends on where
        // the node stands when the action starts.
        const Vec2 onLine = lerp(m_start, m_end, t);
        node->setPosition(onLine.x, onLine.y + hopHeight(t, m_height, m_jumps));
    }
}

std::unique_ptr<Action> JumpTo::clone() const {
    return create(duration(), m_end, m_height, m_jumps);
}

std::unique_ptr<Action> JumpTo::reverse() const {
    return clone();
}

// --- DelayTime -------------------------------------------------------------------------------

std::unique_ptr<DelayTime> DelayTime::create(double duration) {
    return std::make_unique<DelayTime>(duration);
}

DelayTime::DelayTime(double duration) : ActionInterval(duration) {}

std::unique_ptr<Action> DelayTime::clone() const {
    return create(duration());
}

std::unique_ptr<Action> DelayTime::reverse() const {
    // A pause lasts equally long in either direction, so a copy keeps the timing of a reversed
    // sequence.
    return clone();
}

// --- TintTo ----------------------------------------------------------------------------------

std::unique_ptr<TintTo> TintTo::create(double duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return std::make_unique<TintTo>(duration, Color3B{r, g, b});
}

TintTo::TintTo(double duration, Color3B color) : ActionInterval(duration), m_end(color) {}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target != nullptr) m_start = target->color();
}

void TintTo::update(float t) {
    if (Node* node = target()) {
        // Each channel rounds in its own direction, so in one tint red may fall and round up while
        // blue rises and rounds down.
        node->setColor({lerpByte(m_start.r, m_end.r, t), lerpByte(m_start.g, m_end.g, t),
                        lerpByte(m_start.b, m_end.b, t)});
    }
}

std::unique_ptr<Action> TintTo::clone() const {
    // Calls the constructor directly because it takes the whole colour, while create() wants three
    // separate bytes.
    return std::make_unique<TintTo>(duration(), m_end);
}

std::unique_ptr<Action> TintTo::reverse() const {
    return clone();
}

// --- Blink -----------------------------------------------------------------------------------

std::unique_ptr<Blink> Blink::create(double duration, unsigned times) {
    return std::make_unique<Blink>(duration, times);
}

Blink::Blink(double duration, unsigned times) : ActionInterval(duration), m_times(times) {}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // This is the state restored at the end, so a blink started on a hidden node ends with it
    // hidden.
    if (target != nullptr) m_startVisible = target->isVisible();
}

void Blink::update(float t) {
    Node* node = target();
    if (node == nullptr) return;
    // Ends the pattern before the slice arithmetic can decide the final state, and keeps zero
    // blinks from dividing by zero below.
    if (t >= 1.0f || m_times == 0) {
        node->setVisible(m_startVisible);
        return;
    }
    // Each blink is hidden for its first half and shown for its second.
    const float slice = 1.0f / static_cast<float>(m_times);
    // With two blinks a slice is 0.5: t = 0.1 is hidden, 0.3 is past 0.25 and shown, and 0.6 is
    // 0.1 into the second slice and hidden again. The max() treats a t below 0, possible under an
    // ease, as the start.
    node->setVisible(std::fmod(std::max(t, 0.0f), slice) > slice * 0.5f);
}

std::unique_ptr<Action> Blink::clone() const {
    return create(duration(), m_times);
}

std::unique_ptr<Action> Blink::reverse() const {
    return clone();
}

}  // namespace stage
