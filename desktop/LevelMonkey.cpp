#include "desktop/LevelMonkey.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "activities/frame/ActivityFrame.h"
#include "activities/frame/Hint.h"
#include "activities/frame/PagedSidePanel.h"
#include "desktop/HandFollowing.h"
#include "desktop/LevelRun.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "menus/LevelTable.h"

using Kind = ScriptEvent::Kind;
using stage::Vec2;

namespace {

// Tries at a point away from the buttons that leave the level before settling for the middle.
constexpr int kDownTries = 8;
// How far a shaky finger strays from the hand's path, in design units.
constexpr float kShake = 6.0f;

bool hits(const stage::Node* button, const ActivityFrame& frame, Vec2 point) {
    return button != nullptr && button->scale() > 0.0f &&
           button->boundingBox().containsPoint(frame.convertToNodeSpace(point));
}

void collectArrows(const stage::Node& node, std::vector<const stage::Node*>& arrows) {
    for (const auto& child : node.children()) {
        const auto* sprite = dynamic_cast<const stage::Sprite*>(child.get());
        if (sprite != nullptr && sprite->fileName() == PagedSidePanel::kArrowPicture && isOnScreen(*sprite))
            arrows.push_back(sprite);
        collectArrows(*child, arrows);
    }
}

}  // namespace

bool leavesTheLevel(LevelRun& run, const LevelEntry& level, Vec2 point) {
    const ActivityFrame* frame = run.activity();
    if (frame == nullptr) return false;
    return hits(frame->menuButton(), *frame, point) || hits(frame->retryButton(), *frame, point) ||
           (frame->typeName() == lastSceneOf(level) && hits(frame->nextButton(), *frame, point));
}

LevelMonkey::LevelMonkey(std::uint64_t seed)
    : m_random(seed),
      // Each prefix has a temper of its own: some follow the hand most of the time and get deep
      // into the level before they stray, others hardly ever, and finish little of what they start.
      m_handShare(0.15f + 0.6f * m_random.uniform()),
      m_wholeShare(0.3f + 0.6f * m_random.uniform()) {}

Gesture LevelMonkey::next(LevelRun& run, const LevelEntry& level) {
    if (m_leading > 0) {
        --m_leading;
        Hint hint;
        const ActivityFrame* frame = run.activity();
        // Nothing to show yet (a tool still works, the next is on its way): the finger waits.
        if (frame == nullptr || !frame->findHint(hint) || leavesTheLevel(run, level, hint.points[0]))
            return wait(6);
        return gestureOf(hint);
    }
    // A child who stops part-way through something does something else next.
    const bool stray = std::exchange(m_strayNext, false) || m_random.uniform() >= m_handShare;
    Gesture gesture = stray ? strayGesture(run, level) : handsAction(run, level);
    // Mostly a few frames before the finger does the next thing; now and then a longer wait.
    gesture.framesAfter +=
        m_random.uniform() < 0.98f ? m_random.uniformInt(1, 8) : m_random.uniformInt(60, 240);
    return gesture;
}

Gesture LevelMonkey::strayGesture(LevelRun& run, const LevelEntry& level) {
    const float roll = m_random.uniform();
    if (roll < 0.23f) return tap(run, level);
    if (roll < 0.41f) return drag(run, level);
    if (roll < 0.47f) return secondTouch(run, level);
    if (roll < 0.53f) return loneTouch(run);
    Gesture gesture;
    if (roll < 0.59f) {
        gesture.what = "the back key";
        gesture.add(0, Kind::KeyBack);
    } else if (roll < 0.64f) {
        gesture.what = "a trip to the background";
        gesture.add(0, Kind::Background);
        gesture.add(m_random.uniformInt(0, 30), Kind::Foreground);
    } else if (roll < 0.89f) {
        gesture = pageArrow(run, level);
    } else {
        // Long enough, now and then, for the hand to show and for what runs by itself to end.
        gesture = wait(m_random.uniformInt(60, 480));
    }
    return gesture;
}

Gesture LevelMonkey::tap(LevelRun& run, const LevelEntry& level) {
    Gesture gesture;
    gesture.what = "a tap";
    const Vec2 at = downPoint(run, level);
    gesture.add(0, Kind::Down, at);
    gesture.add(m_random.uniformInt(0, 6), Kind::Up, at);
    return gesture;
}

Gesture LevelMonkey::drag(LevelRun& run, const LevelEntry& level) {
    Gesture gesture;
    gesture.what = "a drag";
    const Vec2 start = downPoint(run, level);
    gesture.add(0, Kind::Down, start);
    const auto width = static_cast<float>(run.width());
    const auto height = static_cast<float>(run.height());
    // The walk goes in the window's pixels, as the soak's monkey walks.
    const Vec2 startPixel = run.session().director().convertToUI(start);
    Vec2 at = startPixel;
    const int moves = m_random.uniformInt(1, 60);
    for (int move = 0; move < moves; ++move) {
        if (m_random.uniform() < 0.8f) {
            // Mostly a short way on from where the finger is, never past the window's edges.
            at = {std::clamp(at.x + m_random.symmetric() * 40.0f, 0.0f, width),
                  std::clamp(at.y + m_random.symmetric() * 40.0f, 0.0f, height)};
        } else {
            at = anywhere(run);
        }
        gesture.add(1, Kind::Move, run.designPoint(at));
    }
    gesture.add(0, m_random.uniform() < 0.9f ? Kind::Up : Kind::Cancel, run.designPoint(at));
    return gesture;
}

Gesture LevelMonkey::secondTouch(LevelRun& run, const LevelEntry& level) {
    Gesture gesture;
    gesture.what = "a second finger while one is down";
    gesture.add(0, Kind::Down, downPoint(run, level));
    // The second one stays down: whatever comes next lifts it, or takes over from it.
    gesture.add(m_random.uniformInt(0, 3), Kind::Down, downPoint(run, level));
    return gesture;
}

Gesture LevelMonkey::loneTouch(LevelRun& run) {
    Gesture gesture;
    gesture.what = "a lift, move or cancel";
    constexpr Kind kLone[] = {Kind::Up, Kind::Move, Kind::Cancel};
    gesture.add(0, kLone[m_random.uniformInt(0, 2)], run.designPoint(anywhere(run)));
    return gesture;
}

Gesture LevelMonkey::pageArrow(LevelRun& run, const LevelEntry& level) {
    std::vector<const stage::Node*> arrows;
    if (const ActivityFrame* frame = run.activity()) collectArrows(*frame, arrows);
    if (arrows.empty()) return tap(run, level);
    Gesture gesture;
    gesture.what = "a page arrow";
    const Vec2 at = screenCentreOf(
        *arrows[static_cast<std::size_t>(m_random.uniformInt(0, static_cast<int>(arrows.size()) - 1))]);
    gesture.add(0, Kind::Down, at);
    gesture.add(m_random.uniformInt(0, 6), Kind::Up, at);
    return gesture;
}

Gesture LevelMonkey::handsAction(LevelRun& run, const LevelEntry& level) {
    const ActivityFrame* frame = run.activity();
    Hint hint;
    if (frame == nullptr || !frame->findHint(hint) || leavesTheLevel(run, level, hint.points[0])) {
        return wait(m_random.uniformInt(1, 30));
    }
    const bool whole = m_random.uniform() < m_wholeShare;
    m_strayNext = !whole;
    const bool shaky = m_random.uniform() < 0.5f;
    Gesture gesture = gestureOf(hint, whole ? 1.0f : 0.05f + 0.9f * m_random.uniform());
    for (Gesture::Input& input : gesture.inputs) {
        if (shaky && input.kind == Kind::Move)
            input.point = input.point + Vec2{m_random.symmetric(), m_random.symmetric()} * kShake;
    }
    // A finger that slips off the glass is cancelled rather than lifted, now and then.
    if (!whole && m_random.uniform() < 0.2f && !gesture.inputs.empty())
        gesture.inputs.back().kind = Kind::Cancel;
    if (shaky) gesture.what = "shakily, " + gesture.what;
    return gesture;
}

Gesture LevelMonkey::wait(int frames) {
    Gesture gesture;
    gesture.what = "a wait";
    gesture.framesAfter = frames;
    return gesture;
}

Vec2 LevelMonkey::anywhere(const LevelRun& run) {
    return {coordinate(static_cast<float>(run.width())), coordinate(static_cast<float>(run.height()))};
}

Vec2 LevelMonkey::downPoint(LevelRun& run, const LevelEntry& level) {
    for (int i = 0; i < kDownTries; ++i) {
        const Vec2 at = run.designPoint(anywhere(run));
        if (!leavesTheLevel(run, level, at)) return at;
    }
    return run.designPoint({static_cast<float>(run.width()) * 0.5f, static_cast<float>(run.height()) * 0.5f});
}

float LevelMonkey::coordinate(float extent) {
    const float roll = m_random.uniform();
    if (roll < 0.05f) return 0.0f;
    if (roll < 0.10f) return extent;
    return m_random.uniform() * extent;
}
