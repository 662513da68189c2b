#pragma once

#include <memory>
#include <string_view>

#include "activities/decoration/DecorationScene.h"

namespace stage {
class Scene;
class Sprite;
}  // namespace stage

// Level 16: the bridal room around the bed, decorated through three categories of ten
// pictures. Category 3 shows its undecorated picture 0 until its first tap.
class RoomDecoration final : public DecorationScene {
public:
    static constexpr FrameConfig kFrame{.layout = TopBarLayout::A,
                                        .topBarZ = 100,
                                        .registrationDelay = 1.0f,
                                        .gating = TouchGating::Listener,
                                        .sceneLayout = SceneLayout::LandscapeOnly,
                                        .stopEffectsOnBuild = true};

    static std::shared_ptr<stage::Scene> createScene();

    RoomDecoration();
    [[nodiscard]] std::string_view typeName() const override { return "RoomDecoration"; }
    bool init() override;

    [[nodiscard]] stage::Sprite* background() const { return m_background; }
    [[nodiscard]] stage::Sprite* bed() const { return m_bed; }

private:
    void CreateRoomDecoration();
    // Each category sparkles where its decoration hangs.
    [[nodiscard]] stage::Vec2 sparklePoint(int index) const override;

    stage::Sprite* m_background = nullptr;
    stage::Sprite* m_bed = nullptr;
};
