#pragma once

#include <memory>
#include <string_view>

#include "activities/styling/GroomFigure.h"
#include "activities/styling/StylingScene.h"

namespace stage {
class Scene;
class Sprite;
}  // namespace stage

// Level 13: the groom dressed from two categories, the sherwani (which brings its matching sehra)
// and the garland, with a switch that shows or hides the sehra. The bride's dress-up with the
// groom's pictures and places; the item column waits out of view until the first tool tap.
class ManDressUp final : public StylingScene {
public:
    static std::shared_ptr<stage::Scene> createScene();

    ManDressUp();
    [[nodiscard]] std::string_view typeName() const override { return "ManDressUp"; }
    void declareLayout(LayoutTable& table) const override;

    [[nodiscard]] stage::Sprite* categoryLayer(int c) const override;
    [[nodiscard]] stage::Sprite* switchedLayer() const override { return m_groom.outfit[2]; }
    [[nodiscard]] const GroomFigure& groom() const { return m_groom; }

protected:
    void CreateCharacter() override;
    void InitMaintain() override;

private:
    GroomFigure m_groom;
};
