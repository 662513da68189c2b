/*
 * Declares the bride's variant of the spa, which adds a factory, a constructor and a type name to
 * SpaScene.
 */
#pragma once

#include <memory>
#include <string_view>

#include "activities/spa/SpaScene.h"

namespace stage {
class Scene;
}

// The bride's spa (level 9).
class SpaView final : public SpaScene {
public:
    static std::shared_ptr<stage::Scene> createScene();

    SpaView();
    [[nodiscard]] std::string_view typeName() const override { return "SpaView"; }
};
