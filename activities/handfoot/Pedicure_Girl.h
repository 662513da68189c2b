/*
 * Declares the bride's pedicure, which adds no behaviour of its own: it offers a way to create the
 * scene and its picture list beforehand.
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

// The bride's pedicure, after her soak (level 3).
class Pedicure_Girl final : public PedicureScene {
public:
    static std::shared_ptr<stage::Scene> createScene();
    static std::vector<std::string> pictures();

    Pedicure_Girl();
    [[nodiscard]] std::string_view typeName() const override { return "Pedicure_Girl"; }
};
