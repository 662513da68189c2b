#pragma once

#include "engine/render/Image.h"

namespace stage {

// Where a visit of the node tree draws: one target picture.
class RenderContext {
public:
    explicit RenderContext(Image& target) : m_target(&target) {}

    [[nodiscard]] Image& target() { return *m_target; }

private:
    Image* m_target;
};

}  // namespace stage
