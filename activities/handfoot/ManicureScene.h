#pragma once

#include <array>
#include <cstdint>

#include "activities/frame/ActivityFrame.h"
#include "activities/frame/DraggedTools.h"
#include "activities/frame/StepTally.h"
#include "engine/core/Vec2.h"

namespace stage {
class ParticleSystem;
class Sprite;
class Touch;
}  // namespace stage

// What tells the bride's manicure from the groom's: the hand, its nails and where the water
// drops and cream spots sit. Picture names with "%d" are numbered from 1.
struct ManicureTwin {
    static constexpr int kNails = 5;
    static constexpr int kCreamSpots = 3;
    static constexpr int kDrops = 27;

    const char* hand;
    stage::Vec2 handAt;
    const char* nailOverlay;
    stage::Vec2 nailOverlayAt;
    // The old polish and the file markers show the same pictures at the same places.
    const char* nailColourPattern;
    std::array<stage::Vec2, kNails> polishAt;
    const char* brokenNailPattern;
    std::array<stage::Vec2, kNails> brokenNailAt;
    const char* dust;
    stage::Vec2 dustAt;
    float creamScale;
    std::array<stage::Vec2, kCreamSpots> creamAt;
    stage::Vec2 showerStart;
    // Where the spray comes out, from the finger.
    stage::Vec2 sprayOffset;
    std::array<stage::Vec2, kDrops> dropAt;
};

// The manicure of one hand in six steps, each with its own tool dragged over the hand: the
// shower wets all drops, the dryer dries them, then in any order the cutter clips the broken
// nails, the file files each nail, the remover wipes the old polish and the pink mask rubs
// cream in. Progress lives in the sprites (opacity, scale), and the finished steps are counted
// towards the completion signal.
class ManicureScene : public ActivityFrame {
public:
    // Tool numbers, which are also the step numbers; 0 is no tool in hand.
    static constexpr int kNoTool = 0;
    static constexpr int kShower = 1;
    static constexpr int kDryer = 2;
    static constexpr int kCutter = 3;
    static constexpr int kFile = 4;
    static constexpr int kRemover = 5;
    static constexpr int kMask = 6;
    static constexpr int kToolCount = 6;
    static constexpr int kSteps = 6;

    bool init() override;
    void declareLayout(LayoutTable& table) const override;

    bool onTouchBegan(stage::Touch& touch) override;
    void onTouchMoved(stage::Touch& touch) override;
    void onTouchEnded(stage::Touch& touch) override;

    // Opens the cutter again after a cut.
    void EyeClipper_Texture();
    // The small sparkle of a finished step, with its sound.
    void particle_method();
    // The completion signal, once, when all six steps are done.
    void LevelDoneCheck();

    [[nodiscard]] int activeTool() const { return m_tools->activeTool(); }
    [[nodiscard]] int stepsDone() const { return m_steps.done(); }
    [[nodiscard]] bool isStepCounted(int tool) const { return m_steps.isCounted(tool); }
    [[nodiscard]] bool isToolSoundOn() const { return m_tools->isSoundOn(); }
    [[nodiscard]] unsigned toolSoundId() const { return m_tools->soundId(); }

    // The sprite tapped to pick the tool up, and the one that follows the finger.
    [[nodiscard]] stage::Sprite* toolPanel(int tool) const { return m_tools->tool(tool)->panel; }
    [[nodiscard]] stage::Sprite* draggedTool(int tool) const { return m_tools->tool(tool)->dragged; }
    [[nodiscard]] stage::Sprite* hitBrush(int tool) const { return m_tools->tool(tool)->brush; }
    [[nodiscard]] stage::Sprite* showerInUse() const { return m_showerInUse; }
    [[nodiscard]] stage::Sprite* cutterInUse() const { return m_cutterInUse; }
    [[nodiscard]] stage::Sprite* openBottle() const { return m_openBottle; }
    [[nodiscard]] stage::Sprite* openMaskBottle() const { return m_openMask; }
    [[nodiscard]] stage::ParticleSystem* showerParticles() const { return m_showerParticles; }
    [[nodiscard]] stage::ParticleSystem* drierParticles() const { return m_drierParticles; }
    // Targets, numbered from 1 as on the hand.
    [[nodiscard]] stage::Sprite* drop(int n) const { return m_drops.at(index(n) - 1); }
    [[nodiscard]] stage::Sprite* brokenNail(int n) const { return m_brokenNails.at(index(n) - 1); }
    [[nodiscard]] stage::Sprite* fileMarker(int n) const { return m_fileMarkers.at(index(n) - 1); }
    [[nodiscard]] stage::Sprite* oldPolish(int n) const { return m_oldPolish.at(index(n) - 1); }
    [[nodiscard]] stage::Sprite* creamSpot(int n) const { return m_cream.at(index(n) - 1); }
    [[nodiscard]] stage::Sprite* dust() const { return m_dust; }
    [[nodiscard]] stage::Sprite* handIndicator(int n) const { return m_indicators.at(index(n) - 1); }
    // Ticks 1 to 4 belong to the cutter, the remover's bottle, the mask and the file.
    [[nodiscard]] stage::Sprite* tick(int n) const { return m_ticks.at(index(n) - 1); }
    [[nodiscard]] const ManicureTwin& twin() const { return m_twin; }

protected:
    explicit ManicureScene(const ManicureTwin& twin);

    bool findActivityHint(Hint& hint) const override;

    void CreatePlayArea();
    void CreateLeftPanel();

private:
    [[nodiscard]] static std::size_t index(int n) { return static_cast<std::size_t>(n); }

    void linkTools();
    void startIdleMotions();

    void pickToolAt(stage::Vec2 point, int touchId);
    [[nodiscard]] bool canPick(const DraggedTool& tool) const;
    // The shower's water and the dryer's air stay with the finger at every move.
    void followSprays(stage::Vec2 p);
    void parkSprays();
    void returnTool(int tool);

    void shower();
    void dry();
    void cut(stage::Vec2 p);
    void file();
    void removePolish();
    void applyMask();

    void cutNail(stage::Sprite* nail, stage::Vec2 p);
    void fileNail(int n);
    void finishShower();
    void finishDrying();
    void finishCutting();
    void finishFiling();
    void finishRemoving();
    void finishMask();

    [[nodiscard]] bool allDrops(std::uint8_t opacity) const;

    const ManicureTwin& m_twin;

    stage::Sprite* m_hand = nullptr;
    stage::Sprite* m_nailOverlay = nullptr;
    std::array<stage::Sprite*, ManicureTwin::kNails> m_fileMarkers{};
    std::array<stage::Sprite*, ManicureTwin::kNails> m_brokenNails{};
    std::array<stage::Sprite*, ManicureTwin::kNails> m_oldPolish{};
    stage::Sprite* m_dust = nullptr;
    // The fourth spot is never rubbed; it only fades with the others.
    std::array<stage::Sprite*, ManicureTwin::kCreamSpots + 1> m_cream{};
    std::array<stage::Sprite*, 2> m_indicators{};
    stage::Sprite* m_showerPanel = nullptr;
    stage::Sprite* m_showerInUse = nullptr;
    stage::ParticleSystem* m_showerParticles = nullptr;
    std::array<stage::Sprite*, ManicureTwin::kDrops> m_drops{};
    std::array<stage::Sprite*, kToolCount> m_brushes{};
    stage::ParticleSystem* m_drierParticles = nullptr;
    stage::Sprite* m_dryer = nullptr;
    stage::Sprite* m_cutterPanel = nullptr;
    stage::Sprite* m_cutterInUse = nullptr;
    stage::Sprite* m_filePanel = nullptr;
    stage::Sprite* m_fileInUse = nullptr;
    stage::Sprite* m_bottlePanel = nullptr;
    stage::Sprite* m_openBottle = nullptr;
    stage::Sprite* m_removerInUse = nullptr;
    stage::Sprite* m_maskPanel = nullptr;
    stage::Sprite* m_openMask = nullptr;
    stage::Sprite* m_maskInUse = nullptr;
    std::array<stage::Sprite*, 4> m_ticks{};
    DraggedTools* m_tools = nullptr;
    // The hint that points from the shower, or the dryer, to the hand; by tool number.
    std::array<stage::Sprite*, kToolCount + 1> m_indicatorOf{};

    // Steps by tool number: the shower's and the dryer's done flags among them.
    StepTally m_steps{kSteps};
};
