#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "activities/frame/ActivityFrame.h"
#include "activities/frame/DraggedTools.h"
#include "activities/frame/StepTally.h"
#include "common/Layout.h"
#include "engine/core/Vec2.h"

namespace stage {
class Sprite;
class Touch;
}  // namespace stage

// What tells the bride's pedicure from the groom's: the top bar, the foot and where its toes,
// hair, wax and cream sit. Picture names with "%d" are numbered from 1. Every point on the foot
// is given for landscape; in portrait it moves with the foot.
struct PedicureTwin {
    static constexpr int kNails = 5;
    static constexpr int kCreamSpots = 3;

    FrameConfig frame;
    const char* foot;
    OrientedPoint footAt;
    const char* dust;
    stage::Vec2 dustAt;
    const char* nailOverlay;
    stage::Vec2 nailOverlayAt;
    const char* crackedNailPattern;
    std::array<stage::Vec2, kNails> crackedNailAt;
    // The old polish and the file markers show the same pictures at the same places.
    const char* nailColourPattern;
    std::array<stage::Vec2, kNails> polishAt;
    // The hair sits just above each nail, the strips just above the hair.
    const char* hairPattern;
    const char* waxPattern;
    std::array<stage::Vec2, kNails> waxAt;
    std::array<stage::Vec2, kCreamSpots> creamAt;
    stage::Vec2 waxBoxStart;
    // Where the file's hit brush sits from the finger.
    stage::Vec2 fileBrushOffset;
};

// The pedicure of one foot that hangs down from the top of the screen. In any order the file
// files each cracked toenail, the pink mask rubs cream into three spots, the remover wipes the
// old polish and the wax covers the hair on every toe; once the wax is on, a strip is laid on
// each toe, and a tap on a laid strip peels it off with the hair, which is not needed to finish.
// Progress lives in the sprites; each of the five steps is counted once towards the completion.
class PedicureScene : public ActivityFrame {
public:
    // Tool numbers; a strip being peeled holds the hand as kPeel + its number until the finger
    // lifts.
    static constexpr int kNoTool = 0;
    static constexpr int kFile = 1;
    static constexpr int kMask = 2;
    static constexpr int kRemover = 3;
    static constexpr int kWax = 10;
    static constexpr int kStrip = 11;
    static constexpr int kPeel = 11;
    static constexpr int kSteps = 5;
    static constexpr int kBrushes = 6;
    static constexpr int kTicks = 6;

    // Every picture the pedicure of `twin` builds with, bar the frame's buttons: the soak before
    // it decodes them while the feet soak, since the pedicure replaces it without a fade.
    [[nodiscard]] static std::vector<std::string> picturesOf(const PedicureTwin& twin);

    bool init() override;
    void declareLayout(LayoutTable& table) const override;

    bool onTouchBegan(stage::Touch& touch) override;
    void onTouchMoved(stage::Touch& touch) override;
    void onTouchEnded(stage::Touch& touch) override;

    // The small sparkle of a finished step.
    void particle_method();
    // The sparkle where strip `strip` (1 to 5) was peeled off.
    void Sticker_Particle(int strip);
    // The completion signal, once, when all five steps are done.
    void LevelDoneCount();

    [[nodiscard]] int activeTool() const { return m_tools->activeTool(); }
    [[nodiscard]] int stepsDone() const { return m_steps.done(); }
    [[nodiscard]] bool isStepCounted(int tool) const { return m_steps.isCounted(tool); }
    [[nodiscard]] bool isToolSoundOn() const { return m_tools->isSoundOn(); }
    [[nodiscard]] unsigned toolSoundId() const { return m_tools->soundId(); }
    [[nodiscard]] const DraggedTools& tools() const { return *m_tools; }

    // The sprite tapped to pick the tool up, the one that hides while it is used, and the one
    // that follows the finger.
    [[nodiscard]] stage::Sprite* toolGrip(int tool) const { return m_tools->tool(tool)->pickedBy(); }
    [[nodiscard]] stage::Sprite* toolPanel(int tool) const { return m_tools->tool(tool)->panel; }
    [[nodiscard]] stage::Sprite* draggedTool(int tool) const { return m_tools->tool(tool)->dragged; }
    [[nodiscard]] stage::Sprite* hitBrush(int n) const { return m_brushes.at(index(n) - 1); }
    [[nodiscard]] stage::Sprite* pinkBottle() const { return m_pinkBottle; }
    [[nodiscard]] stage::Sprite* openBottle() const { return m_openBottle; }
    [[nodiscard]] stage::Sprite* waxPanel() const { return m_waxPanel; }
    [[nodiscard]] stage::Sprite* waxBox() const { return m_waxBox; }
    [[nodiscard]] stage::Sprite* stripPanel() const { return m_stripPanel; }
    [[nodiscard]] stage::Sprite* foot() const { return m_foot; }
    [[nodiscard]] stage::Sprite* dust() const { return m_dust; }
    // Targets, numbered from 1 as on the foot.
    [[nodiscard]] stage::Sprite* crackedNail(int n) const { return m_cracked.at(index(n) - 1); }
    [[nodiscard]] stage::Sprite* oldPolish(int n) const { return m_polish.at(index(n) - 1); }
    [[nodiscard]] stage::Sprite* fileMarker(int n) const { return m_fileMarkers.at(index(n) - 1); }
    [[nodiscard]] stage::Sprite* hair(int n) const { return m_hair.at(index(n) - 1); }
    [[nodiscard]] stage::Sprite* waxSpot(int n) const { return m_wax.at(index(n) - 1); }
    [[nodiscard]] stage::Sprite* stripSpot(int n) const { return m_strips.at(index(n) - 1); }
    [[nodiscard]] stage::Sprite* creamSpot(int n) const { return m_cream.at(index(n) - 1); }
    [[nodiscard]] bool isPeeled(int n) const { return m_peeled.at(index(n) - 1); }
    // Ticks 1 to 6 belong to the file, the pink bottle (never shown), the remover, the strips,
    // the wax and the mask.
    [[nodiscard]] stage::Sprite* tick(int n) const { return m_ticks.at(index(n) - 1); }
    [[nodiscard]] const PedicureTwin& twin() const { return m_twin; }

protected:
    explicit PedicureScene(const PedicureTwin& twin);

    bool findActivityHint(Hint& hint) const override;

    void CreatePlayArea();
    void CreateLeftPanel();

private:
    [[nodiscard]] static std::size_t index(int n) { return static_cast<std::size_t>(n); }
    [[nodiscard]] stage::Vec2 onFoot(stage::Vec2 landscape) const { return landscape + m_footShift; }

    void linkTools();
    void slideIn();

    [[nodiscard]] bool canPick(const DraggedTool& tool) const;

    void file();
    void applyMask();
    void removePolish();
    void applyWax();
    void layStrip();
    void peel(int strip);

    void fileNail(int n);
    void finishFiling();
    void finishMask();
    void finishRemoving();
    void finishWax();
    void finishStrips();

    const PedicureTwin& m_twin;
    // How far everything on the foot is moved from its landscape place.
    stage::Vec2 m_footShift;

    stage::Sprite* m_foot = nullptr;
    stage::Sprite* m_dust = nullptr;
    stage::Sprite* m_nailOverlay = nullptr;
    std::array<stage::Sprite*, PedicureTwin::kNails> m_cracked{};
    std::array<stage::Sprite*, PedicureTwin::kNails> m_polish{};
    std::array<stage::Sprite*, PedicureTwin::kNails> m_fileMarkers{};
    std::array<stage::Sprite*, PedicureTwin::kNails> m_hair{};
    std::array<stage::Sprite*, PedicureTwin::kNails> m_wax{};
    std::array<stage::Sprite*, PedicureTwin::kNails> m_strips{};
    // The fourth spot is never rubbed; it is parked out of view.
    std::array<stage::Sprite*, PedicureTwin::kCreamSpots + 1> m_cream{};

    stage::Sprite* m_filePanel = nullptr;
    stage::Sprite* m_fileInUse = nullptr;
    stage::Sprite* m_pinkBottle = nullptr;
    stage::Sprite* m_maskPanel = nullptr;
    stage::Sprite* m_maskInUse = nullptr;
    stage::Sprite* m_bottlePanel = nullptr;
    stage::Sprite* m_openBottle = nullptr;
    stage::Sprite* m_removerInUse = nullptr;
    stage::Sprite* m_waxPanel = nullptr;
    stage::Sprite* m_waxBox = nullptr;
    stage::Sprite* m_waxInUse = nullptr;
    stage::Sprite* m_stripPanel = nullptr;
    stage::Sprite* m_stripInUse = nullptr;
    std::array<stage::Sprite*, kBrushes> m_brushes{};
    std::array<stage::Sprite*, kTicks> m_ticks{};
    DraggedTools* m_tools = nullptr;

    StepTally m_steps{kSteps};
    std::array<bool, PedicureTwin::kNails> m_peeled{};
};
