#pragma once

#include <memory>
#include <string_view>

#include "activities/decoration/DecorationScene.h"

namespace stage {
class Node;
class Scene;
class Sprite;
}  // namespace stage

// Level 15: the bride's palanquin, decorated through five categories of five pictures. The
// palanquin itself (category 3) shows from the start; the other categories appear with their
// first tap.
class DoliView final : public DecorationScene {
public:
    static constexpr FrameConfig kFrame{.layout = TopBarLayout::A,
                                        .topBarZ = 100,
                                        .registrationDelay = 1.0f,
                                        .gating = TouchGating::Listener,
                                        .stopEffectsOnBuild = true};

    static std::shared_ptr<stage::Scene> createScene();

    DoliView();
    [[nodiscard]] std::string_view typeName() const override { return "DoliView"; }
    bool init() override;

    [[nodiscard]] stage::Sprite* background() const { return m_background; }
    [[nodiscard]] stage::Node* doliLayer() const { return m_doli; }

private:
    void CreateDoli();
    [[nodiscard]] stage::Vec2 sparklePoint(int index) const override;

    stage::Sprite* m_background = nullptr;
    stage::Node* m_doli = nullptr;
};
