#pragma once

#include <memory>

#include "engine/scene/Node.h"

namespace stage {

// A full-window container. Sized to the design area and positioned by its lower-left corner,
// so that scaling it about its centre keeps the corner at its position.
class Layer : public Node {
public:
    static std::shared_ptr<Layer> create();
    Layer();

    [[nodiscard]] std::string_view typeName() const override { return "Layer"; }
};

}  // namespace stage
