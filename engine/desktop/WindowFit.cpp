/*
 * Sizes the window, places the picture in it and maps pointer positions back. windowToFrame
 * inverts fitFrameInWindow, so input follows the same placement as the picture.
 */
#include "engine/desktop/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace stage {
namespace {

bool hasArea(Size size) {
    return size.width > 0.0f && size.height > 0.0f;
}

}  // namespace

Size fitWindowToScreen(Size frame, Size usable) {
    if (!hasArea(frame)) return {1.0f, 1.0f};
    if (!hasArea(usable)) return frame;
    // The 1.0f stops a small frame from being enlarged. A 1600x800 frame with 800x600 usable gives
    // min(1, 0.5, 0.75) = 0.5, so an 800x400 window.
    const float scale = std::min({1.0f, usable.width / frame.width, usable.height / frame.height});
    return {std::max(1.0f, std::floor(frame.width * scale)),
            std::max(1.0f, std::floor(frame.height * scale))};
}

Rect fitFrameInWindow(Size frame, Size window) {
    if (!hasArea(frame) || !hasArea(window)) return {};
    const float scale = std::min(window.width / frame.width, window.height / frame.height);
    const Size shown{frame.width * scale, frame.height * scale};
    return {{(window.width - shown.width) * 0.5f, (window.height - shown.height) * 0.5f}, shown};
}

Vec2 windowToFrame(Vec2 windowPoint, Size window, Size frame) {
    const Rect shown = fitFrameInWindow(frame, window);
    if (shown.isEmpty()) return windowPoint;
    // One factor serves both axes, because the picture keeps the frame's shape.
    const float scale = frame.width / shown.size.width;
    return {(windowPoint.x - shown.origin.x) * scale, (windowPoint.y - shown.origin.y) * scale};
}

}  // namespace stage
