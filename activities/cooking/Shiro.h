#pragma once

#include <memory>
#include <string_view>

#include "activities/cooking/CookingScene.h"

namespace stage {
class Scene;
}

// Level 18: shiro, flour roasted in ghee with sugar, served in a bowl.
class Shiro final : public CookingScene {
public:
    static constexpr FrameConfig kFrame{.layout = TopBarLayout::B,
                                        .topBarZ = 100,
                                        .registrationDelay = 2.0f,
                                        .gating = TouchGating::Listener};

    static std::shared_ptr<stage::Scene> createScene();

    Shiro();
    [[nodiscard]] std::string_view typeName() const override { return "Shiro"; }
};
