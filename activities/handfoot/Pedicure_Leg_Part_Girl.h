#pragma once

#include <memory>
#include <string_view>

#include "activities/handfoot/PedicureSoak.h"

namespace stage {
class Scene;
}

// The bride's foot soak (level 3), before her pedicure.
class Pedicure_Leg_Part_Girl final : public PedicureSoak {
public:
    static std::shared_ptr<stage::Scene> createScene();

    Pedicure_Leg_Part_Girl();
    [[nodiscard]] std::string_view typeName() const override { return "Pedicure_Leg_Part_Girl"; }
};
