#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "activities/frame/Hint.h"
#include "engine/scene/Node.h"

namespace stage {
class Sprite;
class Texture;
}  // namespace stage

class ActivityFrame;

// The hand that shows a child what to do next. Once the level can be played it says the level's
// goal aloud; then, whenever nobody has touched the screen for a while, a pointing hand shows the
// next useful action that the scene's pieces find (it drags the tool that can be taken now along
// the way that does its work, or taps the button or item to use next) and the goal is said again.
// It shows again at the same pace until a finger comes down, and goes at once when one does. It
// only watches the fingers on the screen (even while the scene's input is held off): it takes no
// touch and stands in the way of none.
class HintHand final : public stage::Node {
public:
    // How long nobody touches before the hand shows, and again between two showings.
    static constexpr float kIdleSeconds = 6.0f;
    // The picture, drawn with its fingertip at this anchor point.
    static constexpr const char* kPicture = "HintHand.png";
    static constexpr stage::Vec2 kFingertip{0.1f, 0.9f};

    // A hand for `frame`, added to it above everything else.
    static HintHand* addTo(ActivityFrame& frame);

    explicit HintHand(ActivityFrame& frame);
    [[nodiscard]] std::string_view typeName() const override { return "HintHand"; }

    // The hand is on show, doing the action of hint().
    [[nodiscard]] bool isShowing() const { return m_showing; }
    // What the hand shows now, or showed last.
    [[nodiscard]] const Hint& hint() const { return m_hint; }
    // Seconds since the last finger lifted, or since the last showing began.
    [[nodiscard]] float idleSeconds() const { return m_idle; }
    [[nodiscard]] stage::Sprite* hand() const { return m_hand; }
    // The spoken goal of the level the scene belongs to.
    [[nodiscard]] const std::string& sayFile() const { return m_sayFile; }

    void update(float dt) override;
    void onEnter() override;

private:
    void show();
    void hide();
    void say();
    void animate();
    // Where the hand is along the path after `travelled` units of it, in the screen's units.
    [[nodiscard]] stage::Vec2 alongPath(float travelled) const;
    void placeHand(stage::Vec2 screenPoint, float scale, float opacity);

    ActivityFrame& m_frame;
    stage::Sprite* m_hand = nullptr;
    // Held so that the picture is decoded before the hand first shows.
    std::shared_ptr<stage::Texture> m_picture;
    std::string m_sayFile;
    Hint m_hint;
    // The dispatcher's count of touches begun, as this hand last saw it.
    std::uint64_t m_touchesSeen = 0;
    bool m_saidGoal = false;
    bool m_showing = false;
    // A showing since the last touch has said the goal again.
    bool m_saidSinceTouch = false;
    float m_idle = 0.0f;
    float m_shown = 0.0f;
    float m_travelSeconds = 0.0f;
    float m_pathLength = 0.0f;
};
