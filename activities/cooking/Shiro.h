#pragma once

#include <memory>
#include <string_view>

#include "activities/cooking/CookingScene.h"

namespace stage {
class Scene;
}

// Level 18, the last of the chain: shiro, flour roasted in ghee with sugar, served in a bowl.
// Next leads back to the first level.
class Shiro final : public CookingScene {
public:
    static constexpr FrameConfig kFrame{.layout = TopBarLayout::B,
                                        .topBarZ = 100,
                                        .registrationDelay = 2.0f,
                                        .gating = TouchGating::Listener,
                                        .next = NextRoute::FirstLevel};

    static std::shared_ptr<stage::Scene> createScene();

    Shiro();
    [[nodiscard]] std::string_view typeName() const override { return "Shiro"; }
};
