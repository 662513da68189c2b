#pragma once

#include <memory>
#include <string_view>

#include "activities/styling/BrideFigure.h"
#include "activities/styling/StylingScene.h"

namespace stage {
class Scene;
class Sprite;
}  // namespace stage

// Level 12: the whole bride, wearing the makeup chosen before, dressed from five categories
// (dress, bangles, tikka, earrings, necklace) paged two at a time, with a switch for the veil
// over her head on the first page. The activity is complete once every category has been used.
class DressupView final : public StylingScene {
public:
    static std::shared_ptr<stage::Scene> createScene();

    DressupView();
    [[nodiscard]] std::string_view typeName() const override { return "DressupView"; }
    void declareLayout(LayoutTable& table) const override;

    [[nodiscard]] stage::Sprite* categoryLayer(int c) const override;
    [[nodiscard]] stage::Sprite* switchedLayer() const override { return m_bride.mask; }
    [[nodiscard]] const BrideFigure& bride() const { return m_bride; }

protected:
    void CreateCharacter() override;
    void InitMaintain() override;

private:
    BrideFigure m_bride;
};
