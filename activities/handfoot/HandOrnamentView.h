#pragma once

#include <memory>
#include <string_view>

#include "activities/handfoot/OrnamentScene.h"

namespace stage {
class Scene;
}

// Level 2: rings, a bracelet and a wrist chain for the bride's hand, which hangs upside down
// from the top edge.
class HandOrnamentView final : public OrnamentScene {
public:
    static constexpr FrameConfig kFrame{.layout = TopBarLayout::C,
                                        .topBarZ = 100,
                                        .registrationDelay = 1.0f,
                                        .gating = TouchGating::Listener,
                                        .stopEffectsOnBuild = true};

    static std::shared_ptr<stage::Scene> createScene();

    HandOrnamentView();
    [[nodiscard]] std::string_view typeName() const override { return "HandOrnamentView"; }
};
