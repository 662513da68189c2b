#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "activities/frame/ActivityFrame.h"

namespace stage {
class Scene;
class Sprite;
class Texture;
class Touch;
}  // namespace stage

// What tells the bride's soak from the groom's: her feet or his, and whose pedicure follows,
// with the pictures it builds with.
struct SoakTwin {
    const char* foot;
    float footScale;
    std::shared_ptr<stage::Scene> (*pedicure)();
    std::vector<std::string> (*pedicurePictures)();
};

// The interlude before a pedicure: both feet rest in a bowl of water while four fish swim
// around them. The player does nothing; after ten seconds the scene gives way to the pedicure
// of the same character, at the same level. The waiting shows: bubbles rise through the water,
// a ring of ten beads fills one bead a second until the pedicure comes, and a tap anywhere
// spreads a ripple.
class PedicureSoak : public ActivityFrame {
public:
    static constexpr int kFish = 4;
    static constexpr float kSoakSeconds = 10.0f;
    static constexpr float kSparkleSeconds = 8.5f;
    static constexpr int kBubbles = 6;
    static constexpr int kBeads = 10;
    // Taps in quick turn each get a ripple of their own.
    static constexpr int kRipples = 3;
    static constexpr float kRippleSeconds = 0.6f;

    bool init() override;
    void declareLayout(LayoutTable& table) const override;

    bool onTouchBegan(stage::Touch& touch) override;
    void onTouchEnded(stage::Touch& touch) override;

    // The small sparkle a moment before the hand-over.
    void particle_method();
    // Calls off what the soak still has scheduled and puts the pedicure in its place, at once,
    // while the soak is the scene on show.
    void View_change();

    // What lies in and around the bowl, shrunk to the window's width in portrait.
    [[nodiscard]] stage::Node* playArea() const { return m_playArea; }
    [[nodiscard]] stage::Sprite* bowl() const { return m_bowl; }
    [[nodiscard]] stage::Sprite* bowlCopy() const { return m_bowlCopy; }
    // Numbered from 1: foot 1 as drawn, foot 2 mirrored.
    [[nodiscard]] stage::Sprite* foot(int n) const { return m_feet.at(static_cast<std::size_t>(n - 1)); }
    [[nodiscard]] stage::Sprite* water() const { return m_water; }
    [[nodiscard]] stage::Sprite* waterSurface() const { return m_surface; }
    [[nodiscard]] stage::Sprite* fish(int n) const { return m_fish.at(static_cast<std::size_t>(n - 1)); }
    // Numbered from 1; bead 1 is at the top of the ring, the others follow clockwise.
    [[nodiscard]] stage::Sprite* bubble(int n) const { return m_bubbles.at(static_cast<std::size_t>(n - 1)); }
    [[nodiscard]] stage::Sprite* bead(int n) const { return m_beads.at(static_cast<std::size_t>(n - 1)); }
    [[nodiscard]] stage::Sprite* ripple(int n) const { return m_ripples.at(static_cast<std::size_t>(n - 1)); }

protected:
    explicit PedicureSoak(const SoakTwin& twin);

    void CreatePlayArea();
    // The bubbles, the ring of beads and the ripples for taps.
    void CreateWaiting();

private:
    void fitIntoPortrait();
    void startSwimming();
    void startRipples();
    void startBubbles();
    void startFillingTheRing();
    void rippleAt(stage::Vec2 point);
    void decodePedicureAhead();

    const SoakTwin& m_twin;
    stage::Node* m_playArea = nullptr;
    stage::Sprite* m_bowl = nullptr;
    stage::Sprite* m_bowlCopy = nullptr;
    std::array<stage::Sprite*, 2> m_feet{};
    stage::Sprite* m_water = nullptr;
    std::array<stage::Sprite*, kFish> m_fish{};
    std::vector<std::shared_ptr<stage::Texture>> m_pedicurePictures;
    stage::Sprite* m_surface = nullptr;
    std::array<stage::Sprite*, kBubbles> m_bubbles{};
    std::array<stage::Sprite*, kBeads> m_beads{};
    std::array<stage::Sprite*, kRipples> m_ripples{};
    std::size_t m_nextRipple = 0;
};
