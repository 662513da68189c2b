/*
 * Adds up a finger's small moves until they pass the least distance that counts, and finds when a
 * moving box first meets a still one by narrowing a time range axis by axis.
 */
#include "activities/frame/FingerTrail.h"

#include <algorithm>

namespace {

// Keeps of [from, to] only the t for which a + t·b ≤ c.
void keepAtMost(float a, float b, float c, float& from, float& to) {
    if (b == 0.0f) {
        // Since from starts at 0 and only grows, this empties the range for good.
        if (a > c) to = -1.0f;
        return;
    }
    const float t = (c - a) / b;
    if (b > 0.0f) {
        to = std::min(to, t);
    } else {
        from = std::max(from, t);
    }
}

}  // namespace

void FingerTrail::start(stage::Vec2 point) {
    m_last = point;
    m_finger = point;
    m_walked = 0.0f;
}

bool FingerTrail::moveTo(stage::Vec2 point) {
    const bool counted = counts(point);
    // Moves of 0.4 give 0.4, 0.8, then 1.2, which counts and resets the sum.
    m_walked = counted ? 0.0f : m_walked + point.distance(m_finger);
    m_finger = point;
    if (counted) m_last = point;
    return counted;
}

std::optional<float> firstMeeting(const stage::Rect& box, stage::Vec2 way, const stage::Rect& target) {
    if (box.isEmpty() || target.isEmpty()) return std::nullopt;
    float from = 0.0f;
    float to = 1.0f;
    keepAtMost(box.minX(), way.x, target.maxX(), from, to);
    keepAtMost(-box.maxX(), -way.x, -target.minX(), from, to);
    keepAtMost(box.minY(), way.y, target.maxY(), from, to);
    keepAtMost(-box.maxY(), -way.y, -target.minY(), from, to);
    if (from > to) return std::nullopt;
    return from;
}
