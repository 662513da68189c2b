#pragma once

#include <memory>
#include <string_view>

#include "activities/haldi/HaldiApplication.h"

namespace stage {
class Scene;
}

// The groom's haldi, entered from the paste of level 8.
class MenHaldi final : public HaldiApplication {
public:
    static std::shared_ptr<stage::Scene> createScene();

    MenHaldi();
    [[nodiscard]] std::string_view typeName() const override { return "MenHaldi"; }
};
