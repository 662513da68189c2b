#pragma once

#include <memory>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/ActionInterval.h"

namespace stage {

// Moves the target along a cardinal spline through points in its parent's space, spending the
// same time between each pair of neighbours and ending exactly on the last point. The tension
// bends the path: 0 gives the round Catmull-Rom curve, 1 straight lines between the points.
class CardinalSplineTo final : public ActionInterval {
public:
    static std::unique_ptr<CardinalSplineTo> create(double duration, std::vector<Vec2> points, float tension);
    CardinalSplineTo(double duration, std::vector<Vec2> points, float tension);

    void update(float t) override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    // The same path travelled from its last point back to its first.
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;

    [[nodiscard]] const std::vector<Vec2>& points() const { return m_points; }
    // The point of the path at progress t in [0, 1]; the first point for an empty path.
    [[nodiscard]] Vec2 pointAt(float t) const;

private:
    std::vector<Vec2> m_points;
    float m_tension;
};

}  // namespace stage
