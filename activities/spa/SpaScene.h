#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "activities/frame/ActivityFrame.h"
#include "activities/frame/DraggedTools.h"
#include "activities/frame/PagedSidePanel.h"
#include "activities/frame/PaintCanvas.h"
#include "activities/frame/StepTally.h"
#include "activities/spa/SpaTool.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace stage {
class ParticleSystem;
class Sprite;
class Touch;
}  // namespace stage

// A picture of the character at its place; positions are the same in both orientations.
struct SpaPart {
    const char* picture = nullptr;
    stage::Vec2 at{};
    float scale = 1.0f;
};

// What tells the bride's spa from the groom's: the head's pictures, where the face's targets
// sit, and the tools on the side panel. The head is listed in drawing order; its parts from 4 on
// lie above the canvas.
struct SpaTwin {
    static constexpr int kDrops = 36;
    static constexpr int kMaxParts = 8;

    std::array<SpaPart, kMaxParts> parts;
    int partCount;
    stage::Vec2 dustAt;
    stage::Vec2 blackDotsAt;
    const char* eyePatch;
    std::array<stage::Vec2, 2> eyePatchAt;
    std::array<const char*, 2> faceMask;
    stage::Vec2 faceMaskAt;
    std::array<stage::Vec2, kDrops> dropHome;
    // In the order the panel offers them.
    std::span<const SpaTool> tools;
    // The oval of the face in the face's picture (the fourth part), without hair or ears.
    stage::Rect faceOval;
};

// The face treatment of the bride or the groom, in four pages of tools on a side panel: a mask
// brushed on, showered off and the face towelled dry (pages 0 and 1, each with its own mask),
// cucumber slices on the eyes then shower and towel (page 2), and the steamer, the powder puff
// and the under-eye pads (page 3). The drops are the face's checkpoints: brushed, wet, wiped.
// Progress lives in the sprites (opacity, tag); each tool's kind says how it works, its row what
// it works on and what finishing with it offers next. The finished tasks are counted by the tool
// used flags they set, and the scene is complete once every flag that some tool sets is set.
class SpaScene : public ActivityFrame {
public:
    static constexpr int kPages = 4;
    // Head parts with a role of their own.
    static constexpr int kOpenEyes = 4;
    static constexpr int kCap = 5;
    static constexpr int kClosedEyes = 6;
    // Drop and eye-patch tags.
    static constexpr int kDry = 1;
    static constexpr int kBrushed = 5;
    static constexpr int kWet = 10;
    static constexpr int kPatchFree = 1;
    static constexpr int kPatchCovered = 10;

    bool init() override;
    void declareLayout(LayoutTable& table) const override;

    bool onTouchBegan(stage::Touch& touch) override;
    void onTouchMoved(stage::Touch& touch) override;
    void onTouchEnded(stage::Touch& touch) override;
    // The tool that can be taken now for work still to do on the page on show, at work over what
    // it still has to do; else the arrow towards the nearest page with work left.
    bool findActivityHint(Hint& hint) const override;

    [[nodiscard]] const SpaTwin& twin() const { return m_twin; }
    [[nodiscard]] int page() const { return m_panel.page(); }
    [[nodiscard]] int activeTool() const { return m_tools->activeTool(); }
    [[nodiscard]] const PagedSidePanel& sidePanel() const { return m_panel; }
    // The row of the tool with this number; null for a number that names none.
    [[nodiscard]] const SpaTool* tool(int number) const;
    [[nodiscard]] stage::Sprite* panelTool(int number) const { return m_panelTools.at(row(number)); }
    [[nodiscard]] stage::Sprite* inHand(int number) const { return m_inHand.at(row(number)); }
    [[nodiscard]] stage::Sprite* part(int n) const { return m_parts.at(slot(n)); }
    [[nodiscard]] stage::Sprite* drop(int n) const { return m_drops.at(slot(n)); }
    [[nodiscard]] stage::Sprite* eyePatch(int n) const { return m_eyePatches.at(slot(n)); }
    [[nodiscard]] stage::Sprite* faceMask(int n) const { return m_faceMasks.at(slot(n)); }
    [[nodiscard]] stage::Sprite* dust() const { return m_dust; }
    [[nodiscard]] const PaintCanvas& canvas() const { return *m_canvas; }
    // The tool used flags, a view of the finished tasks.
    [[nodiscard]] bool isToolUsed(int flag) const { return m_tasks.isCounted(flag); }
    [[nodiscard]] bool isToolSoundOn() const { return m_tools->isSoundOn(); }
    [[nodiscard]] unsigned toolSoundId() const { return m_tools->soundId(); }
    // From the finger to the in-hand picture.
    [[nodiscard]] stage::Vec2 adjustPosition() const;

protected:
    explicit SpaScene(const SpaTwin& twin);

    void createCharacter();
    void createPanel();
    void setPanel();

    // The eyes blink: open for 3.5 s, closed for 0.2 s, for ever.
    void startEyeBlink();
    void stopEyeBlink(bool open);
    // Ends a drag: returns the tool in the hand to its panel and gives the completion signal
    // once every finishing task is done.
    void toolTouchEnd();

private:
    // How the tools of one kind answer the finger: what else the pick-up does, what a move does,
    // where their particles flow from the in-hand picture, and the opacity a page opens them at
    // (none: they keep theirs).
    struct KindRules {
        SpaToolKind kind;
        void (SpaScene::*pickUp)(const SpaTool&) = nullptr;
        void (SpaScene::*move)(const SpaTool&, const stage::Touch&) = nullptr;
        stage::Vec2 particlesAtPickUp{};
        stage::Vec2 particlesOnMove{};
        std::optional<std::uint8_t> opensAt;
        // What the hint hand shows the tools at work on (the drops, or the eyes), which of them
        // they are done with, and how they are seen at work.
        bool onEyes = false;
        bool (*isDone)(const stage::Sprite&) = nullptr;
        WorkStroke stroke = WorkStroke::Sweep;
    };
    [[nodiscard]] static const KindRules& rulesOf(SpaToolKind kind);

    [[nodiscard]] static std::size_t slot(int n) { return static_cast<std::size_t>(n); }
    [[nodiscard]] std::size_t row(int number) const;

    void createPanelTools();
    void createParticles();
    void linkTools();

    [[nodiscard]] ToolWork workOf(const SpaTool& tool) const;
    [[nodiscard]] stage::Vec2 reachOf(const SpaTool& tool) const;
    [[nodiscard]] stage::Vec2 brushOffset(const SpaTool& tool) const;
    // Some task that the tool, or a tool it leads on to, finishes is not done yet.
    [[nodiscard]] bool leadsToWorkLeft(const SpaTool& tool) const;
    [[nodiscard]] bool pageHasWorkLeft(int page) const;
    // A tool is still on its way home, or a finished step still hands over to the next tool.
    [[nodiscard]] bool isSettling() const;

    void pickToolAt(stage::Vec2 panelPoint, int touchId);
    void reSetDraw();
    void stopPlayingEffect();
    void rubSound(const RubSound& sound);
    void afterFinish(const std::function<void()>& callback);
    void handOver(const SpaTool& finished);
    void offerNext(const SpaTool& finished);
    void showSparkle();
    void countTask(const SpaTool& finished);
    [[nodiscard]] stage::ParticleSystem* particlesOf(const SpaTool& tool) const;
    [[nodiscard]] stage::Sprite* dirtOf(const SpaTool& tool) const;

    void paintMask(const SpaTool& tool);
    void brush(const SpaTool& tool, const stage::Touch& touch);
    void shower(const SpaTool& tool, const stage::Touch& touch);
    void towel(const SpaTool& tool, const stage::Touch& touch);
    void placeOnEye(const SpaTool& tool, const stage::Touch& touch);
    void steamFace(const SpaTool& tool, const stage::Touch& touch);
    void powderFace(const SpaTool& tool, const stage::Touch& touch);
    void holdOverFace(const SpaTool& tool, bool overFace);

    void finishBrush(const SpaTool& tool);
    void finishShower(const SpaTool& tool);
    void finishTowel(const SpaTool& tool);
    void finishSlices(const SpaTool& tool);
    void finishPads(const SpaTool& tool);
    void padsDone(const SpaTool& tool);
    void heldLongEnough(const SpaTool& tool);

    [[nodiscard]] bool anyDropIn(const stage::Rect& area) const;
    [[nodiscard]] bool allDropsTagged(int tag) const;
    [[nodiscard]] bool anyDropShown() const;
    [[nodiscard]] bool anyEyeCovered() const;
    [[nodiscard]] bool bothEyesCovered() const;
    void freeEyes();

    const SpaTwin& m_twin;

    stage::Sprite* m_soundThrottle = nullptr;
    stage::Sprite* m_background = nullptr;
    std::array<stage::Sprite*, SpaTwin::kMaxParts> m_parts{};
    stage::Sprite* m_dust = nullptr;
    stage::Sprite* m_blackDots = nullptr;
    std::array<stage::Sprite*, 2> m_faceMasks{};
    std::array<stage::Sprite*, 2> m_eyePatches{};
    std::array<stage::Sprite*, SpaTwin::kDrops> m_drops{};
    std::optional<PaintCanvas> m_canvas;
    PagedSidePanel m_panel;
    // One of each per row of the twin's tools.
    std::vector<stage::Sprite*> m_panelTools;
    std::vector<stage::Sprite*> m_inHand;
    std::array<stage::Sprite*, 5> m_holders{};
    stage::Sprite* m_stand = nullptr;
    stage::ParticleSystem* m_water = nullptr;
    stage::ParticleSystem* m_steam = nullptr;
    stage::ParticleSystem* m_pinkLight = nullptr;
    DraggedTools* m_tools = nullptr;
    StepTally m_tasks;
};
