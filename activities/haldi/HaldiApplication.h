#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "activities/frame/ActivityFrame.h"
#include "activities/frame/DraggedTools.h"
#include "activities/frame/PaintCanvas.h"
#include "common/Layout.h"
#include "engine/core/Vec2.h"

namespace stage {
class Sprite;
class Touch;
}  // namespace stage

// What tells the bride's haldi from the groom's: the character, the paste on it, the bride's
// flower jewellery and where the checkpoints of the paste lie. Positions are those of the
// landscape layout; in portrait the paste, the jewellery and the checkpoints move with the
// character.
struct HaldiTwin {
    static constexpr int kCheckpoints = 31;
    static constexpr int kMaxJewellery = 2;

    const char* character;
    OrientedPoint characterAt;
    const char* paste;
    stage::Vec2 pasteAt;
    // "H_FlowerJewellery%d.png" from 1.
    int jewellery;
    std::array<stage::Vec2, kMaxJewellery> jewelleryAt;
    // The small burst when the whole paste is on.
    stage::Vec2 pasteOnBurstAt;
    std::array<stage::Vec2, kCheckpoints> checkpointAt;
    // The oval of the face in the character's picture, without hair or ears.
    stage::Rect faceOval;
};

// The haldi paste put on a character and rubbed off again. With the leaf from the bowl the
// player paints the paste on: a snapshot of the bare character lies on a canvas over the paste,
// and every stroke erases it so that the paste shows. Lifting the leaf before the paste is
// complete loses the painting. Once it is on, the bowl leaves and the remover comes in; the
// snapshot now holds the pasted character over a clean one, and every stroke uncovers the
// clean character, over as many touches as the player likes. Progress lives on invisible
// checkpoints over the body: their opacity is their state.
class HaldiApplication : public ActivityFrame {
public:
    static constexpr int kLeaf = 1;
    static constexpr int kRemover = 2;
    static constexpr int kNoTool = 0;

    // Checkpoint states.
    static constexpr std::uint8_t kBare = 0;
    static constexpr std::uint8_t kPainted = 1;
    static constexpr std::uint8_t kCleaned = 2;
    // The count of changed checkpoints jumps past the last one painted and the last one
    // cleaned, so that neither step can finish twice.
    static constexpr int kPasteOn = HaldiTwin::kCheckpoints + 1;
    static constexpr int kPasteOff = 2 * HaldiTwin::kCheckpoints + 1;
    static constexpr int kDone = kPasteOff + 1;

    bool init() override;
    void declareLayout(LayoutTable& table) const override;

    bool onTouchBegan(stage::Touch& touch) override;
    void onTouchMoved(stage::Touch& touch) override;
    void onTouchEnded(stage::Touch& touch) override;

    // The snapshot of the background and the character, and of the paste as well while removing.
    void reSetDraw();

    [[nodiscard]] const HaldiTwin& twin() const { return m_twin; }
    [[nodiscard]] int count() const { return m_count; }
    [[nodiscard]] bool isPainting() const { return m_painting; }
    [[nodiscard]] bool isRemoving() const { return m_removing; }
    [[nodiscard]] int activeTool() const { return m_tools->activeTool(); }
    [[nodiscard]] stage::Sprite* checkpoint(int i) const {
        return m_checkpoints.at(static_cast<std::size_t>(i));
    }
    [[nodiscard]] stage::Sprite* character() const { return m_character; }
    [[nodiscard]] stage::Sprite* paste() const { return m_paste; }
    [[nodiscard]] stage::Sprite* leaf() const { return m_leaf; }
    [[nodiscard]] stage::Sprite* leafInHand() const { return m_leafInHand; }
    [[nodiscard]] stage::Sprite* remover() const { return m_remover; }
    [[nodiscard]] stage::Sprite* bowlBack() const { return m_bowlBack; }
    [[nodiscard]] stage::Sprite* jewellery(int n) const {
        return m_jewellery.at(static_cast<std::size_t>(n));
    }
    [[nodiscard]] const PaintCanvas& canvas() const { return *m_canvas; }
    // Where the remover waits for the player once the paste is on.
    [[nodiscard]] static stage::Vec2 removerRest();

protected:
    explicit HaldiApplication(const HaldiTwin& twin);

    bool findActivityHint(Hint& hint) const override;

private:
    // Builds the bowl with the paste and the leaf, the remover, the character with its canvas,
    // paste and jewellery, and the checkpoints.
    void createAll();
    void linkTools();
    [[nodiscard]] stage::Vec2 onBody(stage::Vec2 landscape) const;
    [[nodiscard]] bool canPick(int tool) const;

    void startPainting();
    void startRemoving();
    void paint(stage::Vec2 finger);
    void rub(stage::Vec2 finger);
    void rubSound(const char* file, float throttleSeconds);
    void pasteOn();
    void pasteOff();
    void stopPainting();
    void stopRemoving();

    const HaldiTwin& m_twin;

    stage::Sprite* m_background = nullptr;
    stage::Sprite* m_character = nullptr;
    stage::Sprite* m_paste = nullptr;
    stage::Sprite* m_leafInHand = nullptr;
    // Also the rub sounds' throttle: while an action runs on it, no new one starts.
    stage::Sprite* m_bowlBack = nullptr;
    stage::Sprite* m_bowlPaste = nullptr;
    stage::Sprite* m_remover = nullptr;
    stage::Sprite* m_bowlFront = nullptr;
    stage::Sprite* m_leaf = nullptr;
    std::array<stage::Sprite*, HaldiTwin::kMaxJewellery> m_jewellery{};
    bool m_painting = false;
    bool m_removing = false;
    std::optional<PaintCanvas> m_canvas;
    std::array<stage::Sprite*, HaldiTwin::kCheckpoints> m_checkpoints{};
    int m_count = 0;
    DraggedTools* m_tools = nullptr;
};
