#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "activities/frame/FingerTrail.h"
#include "activities/frame/Hint.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

struct LayoutTable;

namespace stage {
class Sprite;
}

// How a tool is seen at work, so that the hint hand can show it.
enum class WorkStroke {
    // One pass over every target still to do: drops to wet or dry, nails to cut, paste to paint.
    Sweep,
    // To the first target still to do, where the drag ends by itself: a nail to file, a strip.
    OneAtATime,
    // Back and forth over every target still to do, which takes a little more at each move:
    // polish to wipe, cream and wax to spread.
    Rub,
    // Onto the first target still to do and held still there: a tool that works while it stays.
    Hold,
};

// What a tool works on: the sprites it is dragged over (and which of them still need it), or a
// place it is taken to. A tool without either is not shown by the hint.
struct ToolWork {
    // Sprites of the scene's own, in its layer; the tool is done with those `isDone` accepts.
    std::span<stage::Sprite* const> targets{};
    bool (*isDone)(const stage::Sprite&) = nullptr;
    // In the layer's space, for a tool that is brought somewhere rather than over sprites: the
    // bowl, the pan. Delivered tools are no longer offered, so the place is never done.
    stage::Rect place{};
    // From the finger to what does the work; by default the hit brush, or the dragged copy for a
    // tool tested by its own picture.
    std::optional<stage::Vec2> reach{};
    WorkStroke stroke = WorkStroke::Sweep;
    // How long the finger stays at the end of a Hold.
    float holdSeconds = 0.0f;

    [[nodiscard]] bool hasWork() const { return !targets.empty() || !place.isEmpty(); }
};

// One tool that the player drags from its panel over the character.
struct DraggedTool {
    // The scene's own number for the tool; also its active-tool value while in the hand.
    int number = 0;
    // Tapped to pick the tool up (unless a grip is named), and hidden while a separate in-use
    // copy is in the hand; null for a tool that leaves nothing behind to hide.
    stage::Sprite* panel = nullptr;
    // The in-use copy that follows the finger; the panel sprite itself for a tool that moves whole.
    stage::Sprite* dragged = nullptr;
    // From the finger to the dragged copy.
    stage::Vec2 grabOffset{};
    // The invisible hit brush whose bounding box is tested against the targets; null for a tool
    // that is tested by its own picture.
    stage::Sprite* brush = nullptr;
    // From the finger to the hit brush.
    stage::Vec2 brushOffset{};
    // Played in a loop from the pick-up until the tool leaves the hand; null for none.
    const char* loopSound = nullptr;
    // The dragged copy's z-order while in the hand, above everything it passes over.
    int draggedZ = 1000;
    // Where the tool rests on its panel, and the z-order the dragged copy takes on its way back.
    stage::Vec2 rest{};
    int restingZ = 100;
    // A tool with a separate in-use copy swaps the two: the panel hides while the copy is in the
    // hand, at this scale, and shows again at its own scale once the copy is home.
    float draggedScale = 1.0f;
    float panelScale = 1.0f;
    // False for a scene whose panel shows the tool's state in its own look (dimmed, hidden): the
    // pick-up then leaves the panel and the copy's scales alone, and the scene shows the swap.
    bool swapsByScale = true;
    // Tapped to pick the tool up where that is not its panel: the bottle that a mask lies on, a
    // stack of strips that stays whole while one is taken, a laid strip that a tap peels.
    stage::Sprite* grip = nullptr;
    // Shown while the tool is in the hand and hidden again once it is home: an opened bottle.
    stage::Sprite* opened = nullptr;
    // Stays where it lies when it is taken and comes to the finger with the first move, so that
    // a tap alone leaves it in its place.
    bool comesOnFirstMove = false;
    // What the tool is for, for the hint hand.
    ToolWork work{};

    // The sprite a touch must land on to pick the tool up.
    [[nodiscard]] stage::Sprite* pickedBy() const { return grip != nullptr ? grip : panel; }
};

// The tools of a scene that the finger drags, one at a time: which one is in the hand (the
// scene's active tool number, with its own value for none), which finger holds it, the dragged
// copy and the hit brush kept at their offsets from the finger, and the tool's loop sound, which
// stops on every way the tool leaves the hand: the finger lifting or being cancelled (which a
// trip to the background sends), and the scene being left. Where a tool flies back to and what
// it does to the character are the scene's own rules.
//
// It is a node of the scene, without content, so that leaving the scene silences it.
class DraggedTools final : public stage::Node {
public:
    // A new set of tools added to `layer`; `noTool` is the active tool value for an empty hand
    // (0 or -1, as the scene counts its tools).
    static DraggedTools* addTo(stage::Node& layer, int noTool);

    explicit DraggedTools(int noTool);
    [[nodiscard]] std::string_view typeName() const override { return "DraggedTools"; }

    // Adds a tool; tools are offered in the order they are added.
    void add(const DraggedTool& tool);

    [[nodiscard]] int activeTool() const { return m_active; }
    [[nodiscard]] bool holdsTool() const { return m_active != m_noTool; }
    // The tool with this number; null for a number that names none.
    [[nodiscard]] const DraggedTool* tool(int number) const;
    [[nodiscard]] const std::vector<DraggedTool>& tools() const { return m_tools; }
    // The pictures a touch picks the waiting tools up by, for the layout table.
    void declareTouched(LayoutTable& table) const;

    // The first tool whose panel (or grip) holds `point` and that `canPick` accepts; null for none.
    template <typename CanPick>
    [[nodiscard]] const DraggedTool* toolAt(stage::Vec2 point, CanPick canPick) const;

    // The hint for the first tool, in the order they were added, that `canPick` accepts and that
    // has work left: a drag from where it is taken along a path that does its work. False, with
    // `hint` left alone, when no tool can be taken to work now, as while a finger holds one.
    template <typename CanPick>
    bool findHint(Hint& hint, CanPick canPick) const;
    // The hint for this one tool; false when it has no work left or cannot be taken on screen.
    bool hintFor(const DraggedTool& tool, Hint& hint) const;

    // Another finger holds the tool (or held the tool that just finished): this finger neither
    // takes nor drops it.
    [[nodiscard]] bool isOtherFinger(int touchId) const {
        return m_finger != kNoFinger && m_finger != touchId;
    }

    // Puts tool `number` in the hand of finger `touchId` at `finger`: its dragged copy comes to
    // the top and to the finger (in place of its panel, for a tool with a separate copy), its
    // opened bottle shows, its hit brush follows, its loop sound starts if none plays. A tool
    // taken again while it still flies home stays in the hand: its flight is called off. A tool
    // that comes on the first move does all but the sound at that move instead.
    void pickUp(int number, int touchId, stage::Vec2 finger);
    // Sends the dragged copy of tool `number` back to its rest in `seconds` with a back-out
    // easing; a separate copy then hides, its panel shows again and its opened bottle closes.
    void flyHome(int number, float seconds) const;
    // The same, but the dragged copy is put back on its rest at once; the swap back still
    // waits `seconds`.
    void putHome(int number, float seconds) const;
    // Moves the dragged copy and the hit brush of the tool in the hand with the finger.
    void follow(stage::Vec2 finger);
    // The same for a move of finger `touchId`; false, and nothing moves, when that finger holds
    // no tool.
    bool followFinger(int touchId, stage::Vec2 finger);
    // Puts only the hit brush of the tool in the hand at its offset from the finger.
    void moveBrush(stage::Vec2 finger);
    // The tool in the hand works only once the finger has gone more than a unit along its way
    // since the tool last worked (since it was taken, at first): a slow finger's small moves add
    // up, while a finger that only rests rubs nothing. True, and the count starts again, when it
    // works at `finger`.
    bool worksAt(stage::Vec2 finger);
    // The hit brush of the tool in the hand overlaps `target` (bounding boxes intersect).
    [[nodiscard]] bool brushTouches(const stage::Node& target) const;

    // The tool leaves the hand where it is, while the finger stays down: its step is done, or it
    // was put in its place. The loop sound plays on until the finger lifts.
    void letGo();
    // The finger lifted or was cancelled: the hand empties, the loop sound stops and every hit
    // brush is parked out of view. Returns the tool that was in the hand (noTool for none).
    int release();

    [[nodiscard]] bool isSoundOn() const { return m_soundOn; }
    [[nodiscard]] unsigned soundId() const { return m_soundId; }
    void stopSound();

    // Leaving the scene leaves no tool sound behind.
    void onExit() override;

private:
    static constexpr int kNoFinger = -1;

    const DraggedTool* activeEntry() const { return tool(m_active); }
    static void swapBackAfter(const DraggedTool& home, float seconds);
    static void bringToHand(const DraggedTool& picked);
    void startSound(const char* file);

    std::vector<DraggedTool> m_tools;
    int m_noTool;
    int m_active;
    int m_finger = kNoFinger;
    FingerTrail m_trail;
    bool m_inHand = false;
    unsigned m_soundId = 0;
    bool m_soundOn = false;
};

template <typename CanPick>
bool DraggedTools::findHint(Hint& hint, CanPick canPick) const {
    // A finger that holds a tool, even a resting one, keeps every other finger from taking one.
    if (holdsTool()) return false;
    for (const DraggedTool& candidate : m_tools) {
        if (candidate.work.hasWork() && canPick(candidate) && hintFor(candidate, hint)) return true;
    }
    return false;
}

template <typename CanPick>
const DraggedTool* DraggedTools::toolAt(stage::Vec2 point, CanPick canPick) const {
    for (const DraggedTool& candidate : m_tools) {
        const stage::Sprite* target = candidate.pickedBy();
        if (target != nullptr && target->boundingBox().containsPoint(point) && canPick(candidate)) {
            return &candidate;
        }
    }
    return nullptr;
}
