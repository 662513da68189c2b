/*
 * Declares the groom's pedicure, whose two static functions fit the function pointers of SoakTwin,
 * so his soak can call them without an instance.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "activities/handfoot/PedicureScene.h"

namespace stage {
class Scene;
}

// The groom's pedicure, after his soak (level 6).
class Pedicure_Daddy final : public PedicureScene {
public:
    static std::shared_ptr<stage::Scene> createScene();
    static std::vector<std::string> pictures();

    Pedicure_Daddy();
    [[nodiscard]] std::string_view typeName() const override { return "Pedicure_Daddy"; }
};
