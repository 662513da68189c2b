#include "desktop/Gesture.h"

#include <algorithm>
#include <cmath>

#include "activities/frame/Hint.h"
#include "desktop/GameSession.h"

using Kind = ScriptEvent::Kind;
using stage::Vec2;

namespace {

// A steady finger: moves of a few units, two to a frame, as a touch screen reports them.
constexpr float kMoveUnits = 4.0f;
constexpr int kMovesPerFrame = 2;
// A held tool is held a little longer than the hint asks, so that it surely does its work.
constexpr double kHoldSpare = 0.5;

}  // namespace

void Gesture::add(int framesBefore, Kind kind, Vec2 point) {
    inputs.push_back({.framesBefore = framesBefore, .kind = kind, .point = point});
}

int Gesture::frames() const {
    int total = framesAfter;
    for (const Input& input : inputs) total += input.framesBefore;
    return total;
}

Gesture gestureOf(const Hint& hint, float share) {
    Gesture gesture;
    if (hint.isEmpty()) return gesture;
    const std::span<const Vec2> path = hint.path();
    if (hint.kind == Hint::Kind::Tap) {
        gesture.what = "the hand's tap";
        gesture.add(0, Kind::Down, path[0]);
        gesture.add(0, Kind::Up, path[0]);
        gesture.framesAfter = 1;
        return gesture;
    }
    const bool whole = share >= 1.0f;
    gesture.what = whole ? "the hand's drag" : "part of the hand's drag";
    float left = hint.length() * std::clamp(share, 0.0f, 1.0f);
    gesture.add(0, Kind::Down, path[0]);
    // The first move comes in the frame after the finger lands.
    int framesBefore = 1;
    int moves = 0;
    Vec2 at = path[0];
    for (std::size_t i = 1; i < path.size() && (whole || left > 0.0f); ++i) {
        const Vec2 from = path[i - 1];
        const float segment = from.distance(path[i]);
        // A finger that stops part-way stops inside the segment it has reached.
        const float going = whole ? segment : std::min(segment, left);
        left -= going;
        const Vec2 to = segment > 0.0f ? from + (path[i] - from) * (going / segment) : path[i];
        const int steps = std::max(1, static_cast<int>(std::ceil(going / kMoveUnits)));
        for (int s = 1; s <= steps; ++s) {
            at = from + (to - from) * (static_cast<float>(s) / static_cast<float>(steps));
            gesture.add(framesBefore, Kind::Move, at);
            framesBefore = ++moves % kMovesPerFrame == 0 ? 1 : 0;
        }
    }
    const double hold = whole && hint.holdSeconds > 0.0f ? hint.holdSeconds + kHoldSpare : 0.0;
    gesture.add(framesBefore + 1 + static_cast<int>(std::lround(hold / GameSession::kStep)), Kind::Up, at);
    gesture.framesAfter = 1;
    return gesture;
}
