#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "common/GameLayer.h"
#include "engine/core/Vec2.h"

namespace stage {
class Scene;
class Sprite;
}  // namespace stage

// The level-selection screen: one level card at a time with its name, arrows to page through
// the levels, Home back to the title screen. A swipe across the screen pages too, and the card
// of a level the player has finished carries a mark. Tapping the card opens its level through
// the loading screen. Home's opacity is the busy flag: input counts only while it is 255.
class LevelScreen final : public GameLayer {
public:
    static std::shared_ptr<stage::Scene> createScene();

    LevelScreen();
    [[nodiscard]] std::string_view typeName() const override { return "LevelScreen"; }
    bool init() override;
    void declareLayout(LayoutTable& table) const override;

    // A finger must go this far sideways, and further sideways than up or down, to swipe; a
    // finger that never goes this far from where it came down taps, however it shakes.
    static constexpr float kSwipeDistance = 60.0f;

    bool onTouchBegan(stage::Touch& touch) override;
    void onTouchMoved(stage::Touch& touch) override;
    void onTouchEnded(stage::Touch& touch) override;
    // A cancelled touch neither opens a card nor pages.
    void onTouchCancelled(stage::Touch& touch) override;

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
    // The mark on the card of a finished level; null on the others.
    [[nodiscard]] stage::Sprite* doneMark(int index) const {
        return m_doneMarks.at(static_cast<std::size_t>(index));
    }
    [[nodiscard]] bool isBusy() const;

private:
    // A finger on the screen away from Home and the arrows: a tap on the card, or a swipe.
    struct Gesture {
        int finger = kNoFinger;
        stage::Vec2 start;
        bool swiped = false;
        // It went too far from where it came down to be a tap.
        bool strayed = false;
    };
    static constexpr int kNoFinger = -1;
    // As many fingers as a child and a resting wrist put down at once.
    static constexpr std::size_t kGestures = 4;

    void CreateHome();
    void CreateCards();
    static stage::Sprite* addDoneMark(stage::Sprite& card);
    void CreateArrows();
    void showOpeningCard();
    void dimArrowsAtEnds();

    void pressHome();
    // Pages by `delta` cards when the arrow of that way holds the point.
    bool pageWith(stage::Sprite* arrow, stage::Vec2 point, int delta);
    // Pages by `delta` cards if the arrow of that way is idle and not dimmed, and pulses it;
    // false when it is not.
    bool page(stage::Sprite* arrow, int delta);
    [[nodiscard]] Gesture* gestureOf(int finger);
    void swipe(Gesture& gesture, stage::Vec2 point);
    // The card on show holds the point, which lies in the card rectangle.
    void chooseCardAt(stage::Vec2 point);
    void chooseCard(int index);

    stage::Sprite* m_home = nullptr;
    std::vector<stage::Sprite*> m_cards;
    std::vector<stage::Sprite*> m_names;
    std::vector<stage::Sprite*> m_doneMarks;
    stage::Sprite* m_next = nullptr;
    stage::Sprite* m_previous = nullptr;
    int m_currentCard = 0;
    std::array<Gesture, kGestures> m_gestures{};
};
