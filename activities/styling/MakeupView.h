#pragma once

#include <memory>
#include <string_view>

#include "activities/styling/BrideFigure.h"
#include "activities/styling/StylingScene.h"

namespace stage {
class Node;
class Scene;
class Sprite;
}  // namespace stage

// Level 11: the bride's face and shoulders close up, nine makeup tools on the left, three a page,
// and the ten items of the current tool on the right. Each pick swaps a picture of her face and
// sends a sparkle trail over the part it styles; the activity is complete once every tool has
// been used.
class MakeupView final : public StylingScene {
public:
    static std::shared_ptr<stage::Scene> createScene();

    MakeupView();
    [[nodiscard]] std::string_view typeName() const override { return "MakeupView"; }
    void declareLayout(LayoutTable& table) const override;

    [[nodiscard]] stage::Sprite* categoryLayer(int c) const override;
    [[nodiscard]] stage::Sprite* switchedLayer() const override { return nullptr; }
    [[nodiscard]] const BrideFace& face() const { return m_face; }

protected:
    void CreateCharacter() override;
    void InitMaintain() override;

private:
    stage::Node* m_character = nullptr;
    BrideFace m_face;
};
