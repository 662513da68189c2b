#pragma once

#include <cmath>
#include <optional>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

// How far a finger has gone since a mechanic last acted, measured along the way the finger went
// and not from its previous touch event. A touch screen reports a slow finger, and any finger on
// a dense screen, in moves of a fraction of a unit: measured event by event each move is too
// small to count and a whole stroke is lost; measured from the last point that counted, the
// small moves add up to what one move over the same way does.
class FingerTrail {
public:
    // A movement of this much or less since the last point that counted does nothing, so that a
    // finger that only rests neither paints nor rubs.
    static constexpr float kLeastMove = 1.0f;

    // The finger starts a trail here (it takes a tool): nothing has counted yet.
    void start(stage::Vec2 point);

    // The last point that counted (where the trail started, at first), and where the finger was
    // at its latest move, which it has reached from there by a unit or less.
    [[nodiscard]] stage::Vec2 last() const { return m_last; }
    [[nodiscard]] stage::Vec2 finger() const { return m_finger; }

    // With the finger come to `point`, it has gone more than kLeastMove since the last point
    // that counted.
    [[nodiscard]] bool counts(stage::Vec2 point) const {
        return m_walked + point.distance(m_finger) > kLeastMove;
    }
    // The finger has come to `point`: true, and `point` is the last point that counted, when it
    // counts.
    bool moveTo(stage::Vec2 point);

    // The finger has come to `point`: calls `step` with every point one unit apart along its
    // way since the last point that counted, as far as it has gone past a whole unit; the last
    // of them becomes the point that counted, so that the rest of the way, a unit or less, is
    // walked with a later move. Walks nothing while the finger has gone kLeastMove or less.
    // Returns the number of steps.
    template <typename Step>
    int walkTo(stage::Vec2 point, Step step);

private:
    stage::Vec2 m_last;
    stage::Vec2 m_finger;
    // How far the finger went from m_last to m_finger.
    float m_walked = 0.0f;
};

// How far along `way` `box` first meets `target` while it is carried along it (moved by t·way for
// t from 0 to 1), edges counting as they do for two boxes at rest; none when it never does. This
// is how a brush that went a long way in one move tells what it went over.
[[nodiscard]] std::optional<float> firstMeeting(const stage::Rect& box, stage::Vec2 way,
                                                const stage::Rect& target);

template <typename Step>
int FingerTrail::walkTo(stage::Vec2 point, Step step) {
    const float length = point.distance(m_finger);
    const float walked = m_walked + length;
    const stage::Vec2 from = m_finger;
    m_finger = point;
    if (!(walked > kLeastMove)) {
        m_walked = walked;
        return 0;
    }
    const int steps = static_cast<int>(std::ceil(walked)) - 1;
    for (int k = 1; k <= steps; ++k) {
        m_last = from + (point - from) * ((static_cast<float>(k) - m_walked) / length);
        step(m_last);
    }
    m_walked = walked - static_cast<float>(steps);
    return steps;
}
