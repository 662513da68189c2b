#pragma once

#include <memory>
#include <string_view>

#include "common/GameLayer.h"

namespace stage {
class Scene;
class Sprite;
}  // namespace stage

// The title screen: the couple, the animated title, Play (to the level screen) and the small
// more-games, rate, share and sound buttons; the back key asks for the exit dialog. The play
// button's opacity is the busy flag: input counts only while it is 255.
class MainScreen final : public GameLayer {
public:
    static std::shared_ptr<stage::Scene> createScene();

    MainScreen();
    [[nodiscard]] std::string_view typeName() const override { return "MainScreen"; }
    bool init() override;
    void declareLayout(LayoutTable& table) const override;

    bool onTouchBegan(stage::Touch& touch) override;
    void onKeyReleased(stage::KeyCode key) override;

    // The sparkle trail around the title.
    void ParticlePos();

    [[nodiscard]] stage::Sprite* title() const { return m_title; }
    [[nodiscard]] stage::Sprite* playButton() const { return m_play; }
    [[nodiscard]] stage::Sprite* moreGamesButton() const { return m_moreGames; }
    [[nodiscard]] stage::Sprite* rateButton() const { return m_rate; }
    [[nodiscard]] stage::Sprite* shareButton() const { return m_share; }
    [[nodiscard]] stage::Sprite* soundButton() const { return m_sound; }
    [[nodiscard]] bool isBusy() const;

private:
    void CreateBackground();
    void CreateTitle();
    void CreateTitleParts();
    void CreatePlayButton();
    void CreateSmallButtons();

    void pressPlay(stage::Vec2 touchPoint);
    // The shared part of a small button's tap: a click, the screen busy for 1 s, a press pulse.
    void tapSmallButton(stage::Sprite* button);
    void shareScreen();
    void switchSound();
    void tapTitle();
    void setSmallButtonsVisible(bool visible);

    stage::Sprite* m_couple = nullptr;
    stage::Sprite* m_title = nullptr;
    stage::Sprite* m_play = nullptr;
    stage::Sprite* m_moreGames = nullptr;
    stage::Sprite* m_rate = nullptr;
    stage::Sprite* m_share = nullptr;
    stage::Sprite* m_sound = nullptr;
};
