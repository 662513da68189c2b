#pragma once

#include <optional>
#include <vector>

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/scene/EventDispatcher.h"

// Picks, among every finger on the glass, the one finger the game follows. Children rest a wrist
// or the other hand on the screen while they play, most often along its lower edge, so a finger
// that stays where it went down never holds the game: when another finger lands away from the
// lower edge, the game's touch passes to it (the game sees its old touch cancelled, as on a
// phone). A finger that lands on the lower edge while the game follows another, or that lands
// while the followed finger is moving, is left alone. Presses on the bars around the frame are
// ignored; a followed finger dragged off the frame stays on its edge. Points are frame pixels,
// origin top-left.
class FingerChooser {
public:
    // The lowest part of the frame where a resting hand lands, as a share of its height.
    static constexpr float kLowerEdgeShare = 0.15f;
    // How far a finger may drift, as a share of the frame's short side, and still be resting.
    static constexpr float kRestingDriftShare = 0.03f;

    struct Touch {
        stage::TouchPhase phase;
        stage::Vec2 point;
    };

    explicit FingerChooser(stage::Size frame) : m_frame(frame) {}

    // Each gives the touch the game is to see, if any.
    [[nodiscard]] std::optional<Touch> down(int pointer, stage::Vec2 point);
    [[nodiscard]] std::optional<Touch> move(int pointer, stage::Vec2 point);
    [[nodiscard]] std::optional<Touch> up(int pointer, stage::Vec2 point);
    [[nodiscard]] std::optional<Touch> cancel(int pointer, stage::Vec2 point);
    // Lets every finger go without a touch: the page was hidden, and the game hears of that as a
    // trip to the background.
    void forget();

    [[nodiscard]] std::optional<int> followed() const { return m_followed; }

private:
    struct Finger {
        int pointer;
        stage::Vec2 downPoint;
        bool resting = true;
    };

    [[nodiscard]] Finger* find(int pointer);
    void drop(int pointer);
    [[nodiscard]] bool isOnTheFrame(stage::Vec2 point) const;
    [[nodiscard]] bool isOnTheLowerEdge(stage::Vec2 point) const;
    [[nodiscard]] stage::Vec2 onTheFrame(stage::Vec2 point) const;
    [[nodiscard]] std::optional<Touch> lift(int pointer, stage::Vec2 point, stage::TouchPhase phase);

    stage::Size m_frame;
    std::vector<Finger> m_fingers;
    std::optional<int> m_followed;
};
