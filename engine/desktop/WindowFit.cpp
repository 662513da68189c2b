#include "engine/desktop/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace stage {

Size fitWindowToScreen(Size frame, Size usable) {
    if (!(frame.width > 0.0f && frame.height > 0.0f)) return {1.0f, 1.0f};
    if (!(usable.width > 0.0f && usable.height > 0.0f)) return frame;
    const float scale = std::min({1.0f, usable.width / frame.width, usable.height / frame.height});
    return {std::max(1.0f, std::floor(frame.width * scale)),
            std::max(1.0f, std::floor(frame.height * scale))};
}

Vec2 windowToFrame(Vec2 windowPoint, Size window, Size frame) {
    const float sx = window.width > 0.0f ? frame.width / window.width : 1.0f;
    const float sy = window.height > 0.0f ? frame.height / window.height : 1.0f;
    return {windowPoint.x * sx, windowPoint.y * sy};
}

}  // namespace stage
