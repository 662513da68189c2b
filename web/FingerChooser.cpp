/*
 * Keeps the list of pressed fingers and the id of the followed one, and turns each pointer event
 * into at most one touch. down() decides which finger is followed, move() notes when a finger
 * stops resting, and lift() serves both up() and cancel(). Fingers that are not followed stay
 * listed but produce no touches.
 */
#include "web/FingerChooser.h"

#include <algorithm>
#include <cmath>

// The result points into m_fingers, so it is good only until a finger is added or removed.
FingerChooser::Finger* FingerChooser::find(int pointer) {
    const auto found = std::find_if(m_fingers.begin(), m_fingers.end(),
                                    [pointer](const Finger& f) { return f.pointer == pointer; });
    return found == m_fingers.end() ? nullptr : &*found;
}

void FingerChooser::drop(int pointer) {
    std::erase_if(m_fingers, [pointer](const Finger& f) { return f.pointer == pointer; });
    if (m_followed == pointer) m_followed.reset();
}

bool FingerChooser::isOnTheFrame(stage::Vec2 point) const {
    return point.x >= 0.0f && point.y >= 0.0f && point.x <= m_frame.width && point.y <= m_frame.height;
}

// Y grows downward, so on a frame 768 high the edge runs from about 652.8 to the bottom.
bool FingerChooser::isOnTheLowerEdge(stage::Vec2 point) const {
    return point.y >= m_frame.height * (1.0f - kLowerEdgeShare);
}

stage::Vec2 FingerChooser::onTheFrame(stage::Vec2 point) const {
    return {std::clamp(point.x, 0.0f, m_frame.width), std::clamp(point.y, 0.0f, m_frame.height)};
}

std::optional<FingerChooser::Touch> FingerChooser::down(int pointer, stage::Vec2 point) {
    // A pointer the browser reports down twice is taken as lifted in between.
    if (find(pointer) != nullptr) drop(pointer);
    if (!isOnTheFrame(point)) return std::nullopt;
    m_fingers.push_back({pointer, point, true});
    if (m_followed) {
        const Finger* held = find(*m_followed);
        const bool takeOver = held != nullptr && held->resting && !isOnTheLowerEdge(point);
        if (!takeOver) return std::nullopt;
    }
    // Only the new finger's start is returned; the old finger stays listed, and its later moves
    // and lift yield nothing.
    m_followed = pointer;
    return Touch{stage::TouchPhase::Began, point};
}

std::optional<FingerChooser::Touch> FingerChooser::move(int pointer, stage::Vec2 point) {
    Finger* finger = find(pointer);
    if (finger == nullptr) return std::nullopt;
    // Measured from where the finger went down, not from its last point, so slow drift adds up. On
    // a 1024 x 768 frame the limit is about 23 pixels; past it the finger stops resting until a
    // new press, even if it returns.
    const float drift = std::hypot(point.x - finger->downPoint.x, point.y - finger->downPoint.y);
    if (drift > std::min(m_frame.width, m_frame.height) * kRestingDriftShare) finger->resting = false;
    if (m_followed != pointer) return std::nullopt;
    return Touch{stage::TouchPhase::Moved, onTheFrame(point)};
}

std::optional<FingerChooser::Touch> FingerChooser::lift(int pointer, stage::Vec2 point,
                                                        stage::TouchPhase phase) {
    // Read before drop(), which clears m_followed for this finger.
    const bool followed = m_followed == pointer;
    drop(pointer);
    if (!followed) return std::nullopt;
    return Touch{phase, onTheFrame(point)};
}

std::optional<FingerChooser::Touch> FingerChooser::up(int pointer, stage::Vec2 point) {
    return lift(pointer, point, stage::TouchPhase::Ended);
}

std::optional<FingerChooser::Touch> FingerChooser::cancel(int pointer, stage::Vec2 point) {
    return lift(pointer, point, stage::TouchPhase::Cancelled);
}

void FingerChooser::forget() {
    m_fingers.clear();
    m_followed.reset();
}
