#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/desktop/WindowEvent.h"

namespace stage {

// The one finger the game knows, made from the mouse's left button and a touch screen's fingers.
// The first press that lands on the frame holds the finger until it lifts; presses on the bars
// around the frame, further fingers, and the mouse while a finger is down (or a finger while the
// mouse is) are ignored. A finger dragged off the frame stays on its edge, as a finger on a phone
// stops at the edge of the screen. Points are frame pixels, origin top-left.
class FirstFinger {
public:
    enum class Source { Mouse, Touch };
    struct Pointer {
        Source source = Source::Mouse;
        std::int64_t id = 0;  // a touch screen's finger; 0 for the mouse
        bool operator==(const Pointer&) const = default;
    };

    explicit FirstFinger(Size frame) : m_frame(frame) {}

    // Each gives the event the game is to see, if any.
    [[nodiscard]] std::optional<WindowEvent> press(Pointer pointer, Vec2 point);
    [[nodiscard]] std::optional<WindowEvent> move(Pointer pointer, Vec2 point);
    [[nodiscard]] std::optional<WindowEvent> release(Pointer pointer, Vec2 point);
    // Lets the finger go without an event: the window lost it (minimised, focus gone), and the
    // game hears of that as a trip to the background.
    void forget() { m_holder.reset(); }

    [[nodiscard]] bool isDown() const { return m_holder.has_value(); }

private:
    [[nodiscard]] Vec2 onTheFrame(Vec2 point) const;

    Size m_frame;
    std::optional<Pointer> m_holder;
};

}  // namespace stage
