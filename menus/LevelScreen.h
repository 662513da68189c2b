#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "common/GameLayer.h"

namespace stage {
class Scene;
class Sprite;
}  // namespace stage

// The level-selection screen: one level card at a time with its name, arrows to page through
// the levels, Home back to the title screen. Tapping the card opens its level through the
// loading screen. Home's opacity is the busy flag: input counts only while it is 255.
class LevelScreen final : public GameLayer {
public:
    static std::shared_ptr<stage::Scene> createScene();

    LevelScreen();
    [[nodiscard]] std::string_view typeName() const override { return "LevelScreen"; }
    bool init() override;
    void declareLayout(LayoutTable& table) const override;

    bool onTouchBegan(stage::Touch& touch) override;

    // Shows the current card and its name (springing in) and dims the arrows at the ends.
    void NextPreviousMethod();
    // Opens the level in whichLevel through the loading screen, without ads.
    void LevelRedirect();

    [[nodiscard]] int currentCard() const { return m_currentCard; }
    // One card for each activity of the level table, in its order.
    [[nodiscard]] int cardCount() const { return static_cast<int>(m_cards.size()); }
    [[nodiscard]] stage::Sprite* homeButton() const { return m_home; }
    [[nodiscard]] stage::Sprite* nextArrow() const { return m_next; }
    [[nodiscard]] stage::Sprite* previousArrow() const { return m_previous; }
    [[nodiscard]] stage::Sprite* card(int index) const { return m_cards.at(static_cast<std::size_t>(index)); }
    [[nodiscard]] stage::Sprite* cardName(int index) const {
        return m_names.at(static_cast<std::size_t>(index));
    }
    [[nodiscard]] bool isBusy() const;

private:
    void CreateHome();
    void CreateCards();
    void CreateArrows();
    void showOpeningCard();
    void dimArrowsAtEnds();

    void pressHome();
    // Pages by `delta` cards if the arrow is idle and not dimmed; false when it is not.
    bool pageWith(stage::Sprite* arrow, stage::Vec2 point, int delta);
    void chooseCard(int index);

    stage::Sprite* m_home = nullptr;
    std::vector<stage::Sprite*> m_cards;
    std::vector<stage::Sprite*> m_names;
    stage::Sprite* m_next = nullptr;
    stage::Sprite* m_previous = nullptr;
    int m_currentCard = 0;
};
