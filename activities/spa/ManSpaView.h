/*
 * Declares a final SpaScene that adds a scene factory, a default constructor and its type name.
 */
#pragma once

#include <memory>
#include <string_view>

#include "activities/spa/SpaScene.h"

namespace stage {
class Scene;
}

// The groom's spa (level 10).
class ManSpaView final : public SpaScene {
public:
    static std::shared_ptr<stage::Scene> createScene();

    ManSpaView();
    [[nodiscard]] std::string_view typeName() const override { return "ManSpaView"; }
};
