/*
 * Tries the straight move first, then two-leg detours through a point on widening rings around the
 * destination, and returns the first way on which the moving brush box meets the target no later
 * than any other rectangle.
 */
#include "tests/support/ClearWay.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "activities/frame/FingerTrail.h"

using stage::Rect;
using stage::Vec2;

namespace {

// The way through `stops`, from `from` on, touches the target before anything else.
bool reachesFirst(Vec2 from, std::span<const Vec2> stops, const Rect& brush, const Rect& target,
                  std::span<const Rect> others) {
    for (const Vec2 stop : stops) {
        const Rect box{brush.origin + from, brush.size};
        const std::optional<float> hit = firstMeeting(box, stop - from, target);
        for (const Rect& other : others) {
            const std::optional<float> touched = firstMeeting(box, stop - from, other);
            // A tie counts for the target; on a leg that misses the target, touching any other
            // rectangle rejects the whole way.
            if (touched && (!hit || *touched < *hit)) return false;
        }
        if (hit) return true;
        // This leg touched nothing, so the next one starts where it ended.
        from = stop;
    }
    // A way that never meets the target is refused, even with nothing in its path.
    return false;
}

}  // namespace

std::vector<Vec2> clearWay(Vec2 from, Vec2 to, const Rect& brush, const Rect& target,
                           std::span<const Rect> others, const Rect& reachable) {
    if (reachesFirst(from, std::span(&to, 1), brush, target, others)) return {to};
    constexpr int kDirections = 24;
    // Smaller detours win; directions go in 15-degree steps, so d = 6 at distance 60 tries the
    // point 60 units from `to` along positive y.
    for (const float distance : {60.0f, 120.0f, 200.0f, 320.0f}) {
        for (int d = 0; d < kDirections; ++d) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(d) / kDirections;
            const std::vector<Vec2> way{to + Vec2{std::cos(angle), std::sin(angle)} * distance, to};
            if (reachable.containsPoint(way.front()) && reachesFirst(from, way, brush, target, others))
                return way;
        }
    }
    return {};
}
