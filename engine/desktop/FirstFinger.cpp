/*
 * Lets one pointer through at a time: press() claims the holder, move() and release() answer only
 * to that same pointer, and release() frees the place for the next press.
 */
#include "engine/desktop/FirstFinger.h"

#include <algorithm>

namespace stage {

std::optional<WindowEvent> FirstFinger::press(Pointer pointer, Vec2 point) {
    if (m_holder) return std::nullopt;
    const bool onFrame =
        point.x >= 0.0f && point.x <= m_frame.width && point.y >= 0.0f && point.y <= m_frame.height;
    if (!onFrame) return std::nullopt;
    m_holder = pointer;
    return WindowEvent{WindowEvent::Kind::PointerDown, point};
}

std::optional<WindowEvent> FirstFinger::move(Pointer pointer, Vec2 point) {
    // An empty holder equals no pointer, so a hovering mouse gives no event.
    if (m_holder != pointer) return std::nullopt;
    return WindowEvent{WindowEvent::Kind::PointerMove, onTheFrame(point)};
}

std::optional<WindowEvent> FirstFinger::release(Pointer pointer, Vec2 point) {
    if (m_holder != pointer) return std::nullopt;
    m_holder.reset();
    return WindowEvent{WindowEvent::Kind::PointerUp, onTheFrame(point)};
}

Vec2 FirstFinger::onTheFrame(Vec2 point) const {
    // On a 640 wide frame, x = 700 becomes 640.
    return {std::clamp(point.x, 0.0f, m_frame.width), std::clamp(point.y, 0.0f, m_frame.height)};
}

}  // namespace stage
