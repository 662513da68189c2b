#pragma once

#include <memory>
#include <string_view>

#include "activities/haldi/HaldiApplication.h"

namespace stage {
class Scene;
}

// The bride's haldi, entered from the paste of level 7.
class Haldi final : public HaldiApplication {
public:
    static std::shared_ptr<stage::Scene> createScene();

    Haldi();
    [[nodiscard]] std::string_view typeName() const override { return "Haldi"; }
};
