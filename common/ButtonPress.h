#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Vec2.h"
#include "engine/scene/Action.h"

namespace stage {
class Node;
}  // namespace stage

// How buttons answer a tap, in the menus and in every activity.

// The pulse of a pressed button: down to 0.9 in 0.2 s, then back to full size in 0.2 s.
[[nodiscard]] std::unique_ptr<stage::Action> pressPulse();
// A pulse of a button's own depth and pace, ending at `restScale`.
[[nodiscard]] std::unique_ptr<stage::Action> pressPulse(float pressedScale, float halfSeconds,
                                                        float restScale = 1.0f);

// A button or a panel item takes a tap at `point` (in its parent's space) when it holds the point,
// is not still answering an earlier tap (it runs no action) and has grown past `smallestScale`
// (a hidden one, at scale 0, holds no point at all).
[[nodiscard]] bool isPressableAt(const stage::Node& node, stage::Vec2 point, float smallestScale);

// The busy guard: one button's opacity doubles as the flag that a tap is being answered. At
// 255 the screen is idle; a tap that starts a change of scene (or another guarded animation)
// sets it to 254, and every touch is swallowed until it is 255 again.
inline constexpr std::uint8_t kIdleOpacity = 255;
inline constexpr std::uint8_t kBusyOpacity = 254;

[[nodiscard]] bool isBusy(const stage::Node& guard);
void markBusy(stage::Node& guard);
