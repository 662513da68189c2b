#pragma once

#include <memory>
#include <string_view>

#include "activities/handfoot/PedicureScene.h"

namespace stage {
class Scene;
}

// The bride's pedicure, after her soak (level 3).
class Pedicure_Girl final : public PedicureScene {
public:
    static std::shared_ptr<stage::Scene> createScene();

    Pedicure_Girl();
    [[nodiscard]] std::string_view typeName() const override { return "Pedicure_Girl"; }
};
