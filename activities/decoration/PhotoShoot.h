#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "activities/frame/ActivityFrame.h"
#include "activities/styling/BrideFigure.h"
#include "activities/styling/GroomFigure.h"

namespace stage {
class Scene;
class Sprite;
class Texture;
class Touch;
}  // namespace stage

// Level 14: the finished couple side by side, wearing the look chosen in the styling scenes, in
// front of one of five backdrops. The backdrop button changes the backdrop (the first change
// lets the player go on), a tap on the bride or the groom turns them round, and the Camera
// button flashes. Nothing is saved or shared.
class PhotoShoot final : public ActivityFrame {
public:
    static constexpr FrameConfig kFrame{.layout = TopBarLayout::B,
                                        .topBarZ = 100,
                                        .hasCamera = true,
                                        .registrationDelay = 2.0f,
                                        .gating = TouchGating::Listener};
    static constexpr int kBackdrops = 5;
    // The tag a character's layer carries while it is turned round; it faces its own way with
    // the engine's default tag.
    static constexpr int kTurnedTag = 1;

    static std::shared_ptr<stage::Scene> createScene();

    PhotoShoot();
    [[nodiscard]] std::string_view typeName() const override { return "PhotoShoot"; }
    bool init() override;
    void declareLayout(LayoutTable& table) const override;
    bool onTouchBegan(stage::Touch& touch) override;

    [[nodiscard]] int backdropNumber() const { return m_backdropNumber; }
    [[nodiscard]] stage::Sprite* backdrop() const { return m_backdrop; }
    [[nodiscard]] stage::Sprite* backdropButton() const { return m_backdropButton; }
    [[nodiscard]] const BrideFigure& bride() const { return m_bride; }
    [[nodiscard]] const GroomFigure& groom() const { return m_groom; }

protected:
    bool findActivityHint(Hint& hint) const override;

private:
    void CreateCharacter();
    void CreateBoyCharacter();
    void InitMaintain();
    void changeBackdrop();
    // Turns whoever the touch lands on; nobody when it lands beside them both.
    void turnCouple();

    int m_backdropNumber = 1;
    stage::Sprite* m_backdrop = nullptr;
    // Every backdrop, asked for while the scene is built, so that the engine decodes them while the
    // scene idles rather than in the frame that first shows one.
    std::array<std::shared_ptr<stage::Texture>, kBackdrops> m_backdropPictures;
    stage::Sprite* m_backdropButton = nullptr;
    BrideFigure m_bride;
    GroomFigure m_groom;
};
