#pragma once

#include <memory>
#include <string_view>

#include "activities/handfoot/PedicureScene.h"

namespace stage {
class Scene;
}

// The groom's pedicure, after his soak (level 6).
class Pedicure_Daddy final : public PedicureScene {
public:
    static std::shared_ptr<stage::Scene> createScene();

    Pedicure_Daddy();
    [[nodiscard]] std::string_view typeName() const override { return "Pedicure_Daddy"; }
};
