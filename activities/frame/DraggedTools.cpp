/*
 * Keeps a table of tools with at most one in the hand, and turns finger events into sprite
 * positions, z-orders, scales and one looping sound. pickUp records the active number and the
 * finger, each follow looks the entry up again by that number, and release empties the hand.
 * flyHome and putHome only handle the sprites, so the caller still has to empty the hand through
 * letGo or release. hintFor reads the same table to lay out a drag path.
 */
#include "activities/frame/DraggedTools.h"

#include <algorithm>
#include <array>
#include <utility>

#include "activities/frame/ToolMotion.h"
#include "activities/frame/Vocabulary.h"
#include "common/LayoutTable.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Sprite.h"

using stage::Vec2;

namespace {

// Parked brushes are kept far outside the screen, phone margins included.

// A rub swings this far to each side of its target's middle, this many times: enough moves for
// a slow cream or wax to take, a little at each.
constexpr float kRubSwing = 14.0f;
// Each rubbed target costs nine path points, eight swings and the middle, so a Hint of 160 points
// has room for the start and 17 whole targets (1 + 17 × 9 = 154).
constexpr int kRubSwings = 8;
// More targets than any tool has.
constexpr int kMaxTargets = 64;

}  // namespace

DraggedTools* DraggedTools::addTo(stage::Node& layer, int noTool) {
    auto tools = std::make_shared<DraggedTools>(noTool);
    DraggedTools* raw = tools.get();
    layer.addChild(std::move(tools));
    return raw;
}

DraggedTools::DraggedTools(int noTool) : m_noTool(noTool), m_active(noTool) {}

void DraggedTools::add(const DraggedTool& tool) {
    // Growing the vector can move its entries, so a pointer from tool() or toolAt() must not be
    // kept across a later add.
    m_tools.push_back(tool);
}

const DraggedTool* DraggedTools::tool(int number) const {
    // The first match wins, so a second entry with the same number is never found. No entry may
    // use noTool as its number, since activeEntry relies on that lookup failing while the hand is
    // empty.
    const auto found = std::find_if(m_tools.begin(), m_tools.end(),
                                    [number](const DraggedTool& t) { return t.number == number; });
    return found == m_tools.end() ? nullptr : &*found;
}

void DraggedTools::pickUp(int number, int touchId, Vec2 finger) {
    const DraggedTool* picked = tool(number);
    if (picked == nullptr) return;
    m_active = number;
    m_finger = touchId;
    m_trail.start(finger);
    // A tool picked while it still flies home stays with the finger.
    if (picked->dragged != nullptr) picked->dragged->stopAllActions();
    // When this is false, the first follow brings the tool to the hand instead.
    m_inHand = !picked->comesOnFirstMove;
    if (m_inHand) {
        bringToHand(*picked);
        follow(finger);
    }
    if (picked->loopSound != nullptr) startSound(picked->loopSound);
}

void DraggedTools::bringToHand(const DraggedTool& picked) {
    if (picked.dragged != nullptr) {
        // A tool that moves whole is its own panel, and scaling that to 0 would hide it in the
        // hand.
        if (picked.panel != picked.dragged && picked.swapsByScale) {
            if (picked.panel != nullptr) {
                // A swap back still pending from flyHome or putHome would otherwise show the panel
                // again while the copy is in the hand.
                cancelScaleLater(picked.panel);
                picked.panel->setScale(0);
            }
            cancelScaleLater(picked.dragged);
            picked.dragged->setScale(picked.draggedScale);
        }
        picked.dragged->setLocalZOrder(picked.draggedZ);
    }
    if (picked.opened != nullptr) {
        cancelScaleLater(picked.opened);
        picked.opened->setScale(1);
    }
}

void DraggedTools::flyHome(int number, float seconds) const {
    const DraggedTool* home = tool(number);
    if (home == nullptr || home->dragged == nullptr) return;
    home->dragged->setLocalZOrder(home->restingZ);
    home->dragged->runAction(backOutMove(seconds, home->rest));
    // The same seconds time the flight and the swap, so the copy hides just as it reaches its
    // rest.
    swapBackAfter(*home, seconds);
}

void DraggedTools::putHome(int number, float seconds) const {
    const DraggedTool* home = tool(number);
    if (home == nullptr || home->dragged == nullptr) return;
    home->dragged->setLocalZOrder(home->restingZ);
    home->dragged->setPosition(home->rest);
    swapBackAfter(*home, seconds);
}

void DraggedTools::swapBackAfter(const DraggedTool& home, float seconds) {
    // For a tool that is its own panel the last scaling to 0 would make it vanish at home.
    if (home.panel != home.dragged) {
        if (home.panel != nullptr) scaleLater(home.panel, seconds, home.panelScale);
        scaleLater(home.dragged, seconds, 0.0f);
    }
    if (home.opened != nullptr) scaleLater(home.opened, seconds, 0.0f);
}

void DraggedTools::follow(Vec2 finger) {
    const DraggedTool* held = activeEntry();
    if (held == nullptr) return;
    // The exchange gives the old value and sets the flag, so this runs once per pick-up at most;
    // pickUp has already set it for a tool that comes at once.
    if (!std::exchange(m_inHand, true)) bringToHand(*held);
    if (held->dragged != nullptr) held->dragged->setPosition(finger + held->grabOffset);
    moveBrush(finger);
}

bool DraggedTools::followFinger(int touchId, Vec2 finger) {
    if (!holdsTool() || isOtherFinger(touchId)) return false;
    follow(finger);
    return true;
}

void DraggedTools::moveBrush(Vec2 finger) {
    const DraggedTool* held = activeEntry();
    if (held != nullptr && held->brush != nullptr) held->brush->setPosition(finger + held->brushOffset);
}

bool DraggedTools::worksAt(Vec2 finger) {
    return m_trail.moveTo(finger);
}

bool DraggedTools::brushTouches(const stage::Node& target) const {
    const DraggedTool* held = activeEntry();
    if (held == nullptr || held->brush == nullptr) return false;
    // Bounding boxes are in the parent's space, so the brush and the target need parents that
    // share one.
    return held->brush->boundingBox().intersectsRect(target.boundingBox());
}

void DraggedTools::letGo() {
    // m_finger stays set, so isOtherFinger keeps turning other fingers away until release.
    m_active = m_noTool;
}

int DraggedTools::release() {
    const int held = m_active;
    m_active = m_noTool;
    m_finger = kNoFinger;
    stopSound();
    // All brushes are parked, not just the active one, because letGo may already have cleared the
    // number that tells which was in use.
    for (const DraggedTool& t : m_tools) {
        if (t.brush != nullptr) t.brush->setPosition(kOffScreen);
    }
    return held;
}

void DraggedTools::startSound(const char* file) {
    // After letGo the old loop may still play; starting another would overwrite its id and leave
    // no way to stop it.
    if (m_soundOn) return;
    m_soundId = stage::engine().audio().playEffect(file, true, 1.0f, 0.0f, 1.0f);
    m_soundOn = true;
}

void DraggedTools::stopSound() {
    if (!m_soundOn) return;
    stage::engine().audio().stopEffect(m_soundId);
    m_soundOn = false;
}

void DraggedTools::onExit() {
    stopSound();
    stage::Node::onExit();
}

// The tool in the hand follows the finger wherever it goes; the others wait to be picked up.
void DraggedTools::declareTouched(LayoutTable& table) const {
    for (const DraggedTool& tool : m_tools) {
        if (tool.number == m_active) continue;
        if (const stage::Sprite* picture = tool.pickedBy(); picture != nullptr)
            table.touched.push_back(picture);
    }
}

bool DraggedTools::hintFor(const DraggedTool& tool, Hint& hint) const {
    const stage::Sprite* grip = tool.pickedBy();
    const stage::Node* layer = parent();
    if (grip == nullptr || layer == nullptr || !isOnScreen(*grip)) return false;
    const ToolWork& work = tool.work;
    // The reach is subtracted because follow adds the offset: with a target at x 300 and a brush
    // offset of 40, the finger has to go to 260.
    const Vec2 reach = work.reach.value_or(tool.brush != nullptr ? tool.brushOffset : tool.grabOffset);
    // Where the finger goes for each thing still to do, in the layer's space.
    std::array<Vec2, kMaxTargets> aims{};
    std::size_t left = 0;
    if (!work.place.isEmpty()) aims[left++] = Vec2{work.place.midX(), work.place.midY()} - reach;
    for (const stage::Sprite* target : work.targets) {
        // Targets beyond the array's room are left out of the hint.
        if (left == aims.size()) break;
        if (target == nullptr || (work.isDone != nullptr && work.isDone(*target))) continue;
        aims[left++] = layer->convertToNodeSpace(screenCentreOf(*target)) - reach;
    }
    // Returning before startDrag leaves the caller's hint untouched.
    if (left == 0) return false;
    const Vec2 from = screenCentreOf(*grip);
    hint.startDrag(from);
    // The nearest thing still to do first, then the nearest to that: a short way round, and a
    // tool that works on one target a drag reaches it without crossing another on the way.
    const bool alone = work.stroke == WorkStroke::OneAtATime || work.stroke == WorkStroke::Hold;
    const std::size_t visits = alone ? 1 : left;
    std::array<bool, kMaxTargets> visited{};
    Vec2 at = layer->convertToNodeSpace(from);
    for (std::size_t v = 0; v < visits; ++v) {
        // The value left means none chosen yet. Starting at x 0 with aims at 50, -20 and 60, the
        // order is -20, 50, 60.
        std::size_t nearest = left;
        for (std::size_t i = 0; i < left; ++i) {
            if (!visited[i] && (nearest == left || at.distance(aims[i]) < at.distance(aims[nearest])))
                nearest = i;
        }
        visited[nearest] = true;
        at = aims[nearest];
        if (work.stroke == WorkStroke::Rub) {
            for (int swing = 0; swing < kRubSwings; ++swing) {
                // Around x 100 the swings go 86, 114, 86 and so on, ending at 114; the add after
                // the loop returns to 100.
                const float side = swing % 2 == 0 ? -kRubSwing : kRubSwing;
                hint.add(screenPointOf(*layer, at + Vec2{side, 0}));
            }
        }
        hint.add(screenPointOf(*layer, at));
    }
    // startDrag has reset the hold to zero, so other strokes lift at once.
    if (work.stroke == WorkStroke::Hold) hint.holdSeconds = work.holdSeconds;
    return true;
}
