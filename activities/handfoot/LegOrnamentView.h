#pragma once

#include <memory>
#include <string_view>

#include "activities/handfoot/OrnamentScene.h"

namespace stage {
class Scene;
}

// Level 4: toe rings, chains and anklets for both of the bride's feet, which always wear the
// same ornaments.
class LegOrnamentView final : public OrnamentScene {
public:
    static constexpr FrameConfig kFrame{.layout = TopBarLayout::C,
                                        .topBarZ = 100,
                                        .registrationDelay = 1.0f,
                                        .gating = TouchGating::Listener,
                                        .stopEffectsOnBuild = true};

    static std::shared_ptr<stage::Scene> createScene();

    LegOrnamentView();
    [[nodiscard]] std::string_view typeName() const override { return "LegOrnamentView"; }
};
