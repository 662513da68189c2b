#pragma once

#include "bench/reference/ReferenceFrame.h"
#include "engine/render/Image.h"
#include "engine/render/Rasterizer.h"

namespace vlbench {

// The reference frame at `frame` as pixman composites it, step for step as the pixman program
// beside this file does, converted to our byte order.
[[nodiscard]] stage::Image pixmanFrame(const ReferenceFrame& layout, int frame, stage::Sampling sampling);

}  // namespace vlbench
