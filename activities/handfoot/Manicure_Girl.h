/*
 * Fixes the bride's data for the shared manicure scene, leaving touch handling and progress to the
 * base class.
 */
#pragma once

#include <memory>
#include <string_view>

#include "activities/handfoot/ManicureScene.h"

namespace stage {
class Scene;
}

// The bride's manicure (level 1).
class Manicure_Girl final : public ManicureScene {
public:
    static std::shared_ptr<stage::Scene> createScene();

    Manicure_Girl();
    [[nodiscard]] std::string_view typeName() const override { return "Manicure_Girl"; }
};
