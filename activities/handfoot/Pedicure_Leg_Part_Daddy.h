#pragma once

#include <memory>
#include <string_view>

#include "activities/handfoot/PedicureSoak.h"

namespace stage {
class Scene;
}

// The groom's foot soak (level 6), before his pedicure.
class Pedicure_Leg_Part_Daddy final : public PedicureSoak {
public:
    static std::shared_ptr<stage::Scene> createScene();

    Pedicure_Leg_Part_Daddy();
    [[nodiscard]] std::string_view typeName() const override { return "Pedicure_Leg_Part_Daddy"; }
};
