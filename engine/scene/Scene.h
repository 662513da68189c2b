#pragma once

#include <memory>

#include "engine/scene/Node.h"

namespace stage {

// The root of what the director shows: sized to the design area, positioned by its lower-left
// corner.
class Scene : public Node {
public:
    static std::shared_ptr<Scene> create();
    Scene();

    [[nodiscard]] std::string_view typeName() const override { return "Scene"; }
};

}  // namespace stage
