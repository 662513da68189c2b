/*
 * Finds the segment that the progress falls in, blends its two end points with their outer
 * neighbours, and places the target there. Nothing is read from the target at the start, so the
 * path depends on the points alone, and reversing it only needs the list turned round.
 */
#include "engine/scene/CardinalSplineTo.h"

#include <algorithm>
#include <cstddef>

#include "engine/scene/Node.h"

namespace stage {
namespace {

// The cardinal (Hermite) blend of the segment p1 -> p2 at local progress u, with p0 and p3
// shaping the tangents at its ends.
Vec2 cardinalBlend(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float tension, float u) {
    // The weights are 0, 1, 0, 0 at u = 0 and 0, 0, 1, 0 at u = 1, so the curve passes through the
    // points and segments join without a jump. At tension 1, s is 0 and only p1 and p2 count.
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float s = (1.0f - tension) / 2.0f;
    const float b0 = s * (-u3 + 2.0f * u2 - u);
    const float b1 = s * (-u3 + u2) + (2.0f * u3 - 3.0f * u2 + 1.0f);
    const float b2 = s * (u3 - 2.0f * u2 + u) + (-2.0f * u3 + 3.0f * u2);
    const float b3 = s * (u3 - u2);
    return {p0.x * b0 + p1.x * b1 + p2.x * b2 + p3.x * b3, p0.y * b0 + p1.y * b1 + p2.y * b2 + p3.y * b3};
}

}  // namespace

std::unique_ptr<CardinalSplineTo> CardinalSplineTo::create(double duration, std::vector<Vec2> points,
                                                           float tension) {
    return std::make_unique<CardinalSplineTo>(duration, std::move(points), tension);
}

CardinalSplineTo::CardinalSplineTo(double duration, std::vector<Vec2> points, float tension)
    : ActionInterval(duration), m_points(std::move(points)), m_tension(tension) {}

Vec2 CardinalSplineTo::pointAt(float t) const {
    if (m_points.empty()) return {};
    const std::size_t last = m_points.size() - 1;
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    if (last == 0 || clamped >= 1.0f) return m_points[last];

    // With 4 points, t = 0.5 scales to 1.5: segment 1, halfway between points 1 and 2.
    const float scaled = clamped * static_cast<float>(last);
    // For t just below 1 the product can round up to last; the limit keeps segment + 1 inside the
    // list.
    const std::size_t segment = std::min(static_cast<std::size_t>(scaled), last - 1);
    const float u = scaled - static_cast<float>(segment);
    // The neighbours beyond the ends repeat the end points.
    const Vec2 p0 = m_points[segment == 0 ? 0 : segment - 1];
    const Vec2 p3 = m_points[std::min(segment + 2, last)];
    return cardinalBlend(p0, m_points[segment], m_points[segment + 1], p3, m_tension, u);
}

void CardinalSplineTo::update(float t) {
    if (Node* node = target(); node != nullptr && !m_points.empty()) node->setPosition(pointAt(t));
}

std::unique_ptr<Action> CardinalSplineTo::clone() const {
    return create(duration(), m_points, m_tension);
}

std::unique_ptr<Action> CardinalSplineTo::reverse() const {
    return create(duration(), std::vector<Vec2>(m_points.rbegin(), m_points.rend()), m_tension);
}

}  // namespace stage
