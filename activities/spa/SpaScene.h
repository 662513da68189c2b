#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "activities/frame/ActivityFrame.h"
#include "activities/frame/DraggedTools.h"
#include "activities/frame/PagedSidePanel.h"
#include "activities/frame/PaintCanvas.h"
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

// What tells the bride's spa from the groom's: the head's pictures and where the face's targets
// sit. The head is listed in drawing order; its parts from 4 on lie above the canvas.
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
    // The oval of the face in the face's picture (the fourth part), without hair or ears.
    stage::Rect faceOval;
};

// The face treatment of the bride or the groom, in four pages of tools on a side panel: a mask
// brushed on, showered off and the face towelled dry (pages 0 and 1, each with its own mask),
// cucumber slices on the eyes then shower and towel (page 2), and the steamer, the powder puff
// and the under-eye pads (page 3). The drops are the face's checkpoints: brushed, wet, wiped.
// Progress lives in the sprites (opacity, tag), finished tasks in the tool used flags.
class SpaScene : public ActivityFrame {
public:
    static constexpr int kTools = 20;
    static constexpr int kPages = 4;
    static constexpr int kFlags = 25;
    // The tools of the four pages; the other indexes belong to no page.
    static constexpr int kBrush1 = 0;
    static constexpr int kShower1 = 1;
    static constexpr int kTowel1 = 2;
    static constexpr int kBrush2 = 3;
    static constexpr int kShower2 = 4;
    static constexpr int kTowel2 = 5;
    static constexpr int kSteamer = 6;
    static constexpr int kSlice1 = 12;
    static constexpr int kSlice2 = 13;
    static constexpr int kShower3 = 14;
    static constexpr int kTowel3 = 15;
    static constexpr int kPowder = 16;
    static constexpr int kPad1 = 18;
    static constexpr int kPad2 = 19;
    static constexpr int kNoTool = -1;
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
    // The sum of the flags once all six finishing tasks are done; the guard then adds one.
    static constexpr int kFlagsWhenDone = 14;
    static constexpr int kCompletionGuard = 20;

    bool init() override;
    void declareLayout(LayoutTable& table) const override;

    bool onTouchBegan(stage::Touch& touch) override;
    void onTouchMoved(stage::Touch& touch) override;
    void onTouchEnded(stage::Touch& touch) override;

    // The eyes blink: open for 3.5 s, closed for 0.2 s, for ever.
    void startEyeBlink();
    void stopEyeBlink(bool open);
    // Ends a drag: returns the tool in the hand to its panel and gives the completion signal
    // once every finishing task is done.
    void toolTouchEnd();

    [[nodiscard]] const SpaTwin& twin() const { return m_twin; }
    [[nodiscard]] int page() const { return m_panel.page(); }
    [[nodiscard]] int activeTool() const { return m_tools->activeTool(); }
    [[nodiscard]] const PagedSidePanel& sidePanel() const { return m_panel; }
    [[nodiscard]] stage::Sprite* panelTool(int tool) const { return m_panelTools.at(slot(tool)); }
    [[nodiscard]] stage::Sprite* inHand(int tool) const { return m_inHand.at(slot(tool)); }
    [[nodiscard]] stage::Sprite* holder(int n) const { return m_holders.at(slot(n)); }
    [[nodiscard]] stage::Sprite* stand() const { return m_stand; }
    [[nodiscard]] stage::Sprite* part(int n) const { return m_parts.at(slot(n)); }
    [[nodiscard]] stage::Sprite* drop(int n) const { return m_drops.at(slot(n)); }
    [[nodiscard]] stage::Sprite* eyePatch(int n) const { return m_eyePatches.at(slot(n)); }
    [[nodiscard]] stage::Sprite* faceMask(int n) const { return m_faceMasks.at(slot(n)); }
    [[nodiscard]] stage::Sprite* dust() const { return m_dust; }
    [[nodiscard]] stage::Sprite* blackDots() const { return m_blackDots; }
    [[nodiscard]] stage::Sprite* soundThrottle() const { return m_soundThrottle; }
    [[nodiscard]] const PaintCanvas& canvas() const { return *m_canvas; }
    [[nodiscard]] stage::ParticleSystem* water() const { return m_water; }
    [[nodiscard]] stage::ParticleSystem* steam() const { return m_steam; }
    [[nodiscard]] stage::ParticleSystem* pinkLight() const { return m_pinkLight; }
    [[nodiscard]] bool isToolUsed(int flag) const { return m_used.at(slot(flag)) != 0; }
    [[nodiscard]] int usedFlagSum() const;
    [[nodiscard]] bool isToolSoundOn() const { return m_tools->isSoundOn(); }
    [[nodiscard]] unsigned toolSoundId() const { return m_tools->soundId(); }
    // From the finger to the in-hand picture.
    [[nodiscard]] stage::Vec2 adjustPosition() const;

protected:
    explicit SpaScene(const SpaTwin& twin);

    void createCharacter();
    void createPanel();
    void setPanel();

private:
    [[nodiscard]] static std::size_t slot(int n) { return static_cast<std::size_t>(n); }

    void createPanelTools();
    void createParticles();
    void linkTools();

    void pickToolAt(stage::Vec2 panelPoint, int touchId);
    void pickUp(int tool);
    void reSetDraw();
    [[nodiscard]] stage::Vec2 previousTouchPoint(const stage::Touch& touch) const;
    void stopPlayingEffect();
    void rubSound(const char* file, float throttleSeconds);
    void afterFinish(const std::function<void()>& callback);
    void showSparkle();
    void setFlags(std::initializer_list<int> flags);

    void brush(int tool, const stage::Touch& touch);
    void shower(int tool);
    void towel(int tool);
    void placeOnEye(int tool);
    void holdOverFace(int tool, bool overFace);

    void finishBrush(int tool);
    void finishShower(int tool);
    void finishTowel(int tool);
    void finishSlices();
    void finishPads();
    void padsDone();
    void steamDone();
    void powderDone();

    [[nodiscard]] bool anyDropIn(const stage::Rect& area) const;
    [[nodiscard]] bool allDropsTagged(int tag) const;
    [[nodiscard]] bool anyDropShown() const;
    [[nodiscard]] stage::Sprite* faceMaskOf(int tool) const;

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
    std::array<stage::Sprite*, kTools> m_panelTools{};
    std::array<stage::Sprite*, 5> m_holders{};
    std::array<stage::Sprite*, kTools> m_inHand{};
    stage::Sprite* m_stand = nullptr;
    stage::ParticleSystem* m_water = nullptr;
    stage::ParticleSystem* m_steam = nullptr;
    stage::ParticleSystem* m_pinkLight = nullptr;
    DraggedTools* m_tools = nullptr;
    std::array<std::uint8_t, kFlags> m_used{};
};
