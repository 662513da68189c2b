/*
 * Binds the shared manicure scene to the groom's data and adds a factory and a type name, nothing
 * more.
 */
#pragma once

#include <memory>
#include <string_view>

#include "activities/handfoot/ManicureScene.h"

namespace stage {
class Scene;
}

// The groom's manicure (level 5).
class Manicure_Daddy final : public ManicureScene {
public:
    static std::shared_ptr<stage::Scene> createScene();

    Manicure_Daddy();
    [[nodiscard]] std::string_view typeName() const override { return "Manicure_Daddy"; }
};
