#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "activities/frame/ActivityFrame.h"
#include "activities/frame/DraggedTools.h"
#include "engine/core/Vec2.h"

namespace stage {
class Action;
class ParticleSystem;
class Scene;
class Sprite;
class Touch;
}  // namespace stage

// Levels 7 and 8: haldi paste mixed in a bowl on a table. The turmeric jar, then two liquids are
// dragged over the bowl, one at a time (the tool that may be used is fully opaque, the others
// dimmed), then the spoon stirs until the paste shows. The scene is the same for the bride's
// paste and the groom's; Next goes straight on to the application of the paste, the bride's
// from level 7 and the groom's from level 8, without the loading screen and without changing
// the level.
class HaldiMaking final : public ActivityFrame {
public:
    // Tool numbers, which are also the active tool values; the second jar is never offered.
    static constexpr int kNoTool = -1;
    static constexpr int kJar = 0;
    static constexpr int kSecondJar = 1;
    static constexpr int kFirstLiquid = 2;
    static constexpr int kSecondLiquid = 3;
    static constexpr int kToolCount = 4;
    static constexpr int kSpoon = 6;
    // A tool with this tag has been delivered to the bowl.
    static constexpr int kDelivered = 2;

    static std::shared_ptr<stage::Scene> createScene();

    HaldiMaking();
    [[nodiscard]] std::string_view typeName() const override { return "HaldiMaking"; }
    bool init() override;
    void declareLayout(LayoutTable& table) const override;

    bool onTouchBegan(stage::Touch& touch) override;
    void onTouchMoved(stage::Touch& touch) override;
    void onTouchEnded(stage::Touch& touch) override;
    // A pour still running when the scene is left takes its sound with it.
    void onExit() override;

    // Call-backs of the deliveries and of the stirring.
    void turmericInBowl();
    void pourStart();
    void pourEnd(int tool);
    void stirred();

    [[nodiscard]] int activeTool() const { return m_tools->activeTool(); }
    [[nodiscard]] stage::Sprite* tool(int n) const { return m_toolSprites.at(index(n)); }
    [[nodiscard]] stage::Vec2 toolHome(int n) const { return m_tools->tool(n)->rest; }
    [[nodiscard]] stage::Sprite* jarBack(int jar) const { return m_jarBacks.at(index(jar)); }
    [[nodiscard]] stage::Sprite* jarContent(int jar) const { return m_jarContents.at(index(jar)); }
    [[nodiscard]] stage::Sprite* spoon() const { return m_spoon; }
    [[nodiscard]] stage::Sprite* bowlTurmeric() const { return m_bowlTurmeric; }
    [[nodiscard]] stage::Sprite* mixture() const { return m_mixture; }
    [[nodiscard]] stage::ParticleSystem* pour() const { return m_pour; }

protected:
    // The application of the paste: the bride's at level 7, the groom's otherwise.
    std::shared_ptr<stage::Scene> createCustomNextScene() override;
    // The tool offered now, taken to the bowl.
    bool findActivityHint(Hint& hint) const override;

private:
    [[nodiscard]] static std::size_t index(int n) { return static_cast<std::size_t>(n); }

    void CreateAll();
    void createTools();
    void createBowl();

    void pickAt(stage::Vec2 point, int touchId);
    [[nodiscard]] bool canPick(const stage::Sprite& sprite) const;
    [[nodiscard]] bool canPickSpoon() const;
    void moveTool();
    void moveSpoon();
    void deliverJar();
    void pourLiquid(int tool, float tiltSeconds);
    void startStirring();
    void stopPourSound();

    unsigned m_pourSound = 0;
    bool m_pourSoundOn = false;
    std::array<stage::Sprite*, kToolCount> m_toolSprites{};
    std::array<stage::Sprite*, 2> m_jarBacks{};
    std::array<stage::Sprite*, 2> m_jarContents{};
    stage::Sprite* m_bowlTurmeric = nullptr;
    stage::Sprite* m_mixture = nullptr;
    stage::Action* m_mixing = nullptr;
    stage::Sprite* m_spoon = nullptr;
    stage::ParticleSystem* m_pour = nullptr;
    DraggedTools* m_tools = nullptr;
};
