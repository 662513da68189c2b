#pragma once

#include <memory>
#include <string_view>

#include "activities/cooking/CookingScene.h"

namespace stage {
class Scene;
}

// Level 17: khir, rice cooked in milk with sugar, served in a clay cup (the kullad).
class Khir final : public CookingScene {
public:
    static constexpr FrameConfig kFrame{.layout = TopBarLayout::B,
                                        .topBarZ = 100,
                                        .registrationDelay = 2.0f,
                                        .gating = TouchGating::Listener};

    static std::shared_ptr<stage::Scene> createScene();

    Khir();
    [[nodiscard]] std::string_view typeName() const override { return "Khir"; }
};
