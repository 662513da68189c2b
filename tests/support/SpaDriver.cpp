/*
 * Plays the spa by working out, for each tool, where the finger must be for the tool to meet a
 * drop or an eye. The page's tools are grouped into steps, and each step is played by the kind of
 * its first tool: swept over the drops, wiped, laid on the eyes or held still. Picking, moving and
 * lifting share the last screen point, so a pick comes first. Waits after a step or a page turn
 * let the panel change before the next pick.
 */
#include "tests/support/SpaDriver.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/Sprite.h"
#include "tests/support/ScreenPoint.h"

using stage::Vec2;

namespace {

// Where each tool works, from its in-hand picture: the shower's spray lands below-left of it
// (its wet square reaches 60 to 140 left of the picture's middle), the towel wipes round it,
// the steamer steams above it.
constexpr Vec2 kShowerFromDrop{65, 25};
constexpr Vec2 kTowelFromDrop{0, 5};
constexpr Vec2 kSteamerFromDrop{0, -20};
// A towel pass can meet a dripping drop at the very frame it has shrunk to nothing.
constexpr int kTowelPasses = 3;
// A step begun and left: the tool over the first drops only.
constexpr std::size_t kFewDrops = 8;

}  // namespace

SpaScene& SpaDriver::scene() const {
    auto* layer = dynamic_cast<SpaScene*>(m_headless.runningLayer());
    EXPECT_NE(layer, nullptr) << "no spa scene is running";
    return *layer;
}

Vec2 SpaDriver::screenPoint(Vec2 layerPoint) const {
    return screenPointOf(m_headless, scene(), layerPoint);
}

// The in-hand picture stands at the finger plus adjustPosition, so that grab is taken off the
// place where the picture should be. For a shower and a drop at (400, 300), the picture goes to
// (465, 325), and the finger to that less the grab. An unknown tool fails the test and gives the
// drop's own place.
Vec2 SpaDriver::fingerFor(int tool, Vec2 home) const {
    const SpaScene& s = scene();
    const SpaTool* row = s.tool(tool);
    EXPECT_NE(row, nullptr) << "no tool " << tool;
    if (row == nullptr) return home;
    const Vec2 grab = s.adjustPosition();
    switch (row->kind) {
        case SpaToolKind::Brush: {
            if (!row->headAtCorner) return home - grab;
            const stage::Size size = s.inHand(tool)->contentSize();
            // The brush's head is 25 units in from two edges of its picture, not at the middle.
            // For a 100 by 80 picture the head is (-25, 15) from the middle, so the finger shifts
            // by (25, -15) to bring it onto the drop.
            return home - grab - Vec2{25 - size.width * 0.5f, size.height * 0.5f - 25};
        }
        case SpaToolKind::Shower:
            return home + kShowerFromDrop - grab;
        case SpaToolKind::Steamer:
            return home + kSteamerFromDrop - grab;
        case SpaToolKind::Towel:
            return home + kTowelFromDrop - grab;
        default:
            return home - grab;
    }
}

void SpaDriver::pick(int tool, int finger) {
    m_last = stage::HeadlessEngine::worldCentre(*scene().panelTool(tool));
    m_headless.touchDown(m_last, finger);
}

void SpaDriver::moveTo(Vec2 layerPoint, int finger) {
    m_headless.step();
    m_last = screenPoint(layerPoint);
    m_headless.touchMove(m_last, finger);
}

void SpaDriver::lift(int finger) {
    m_headless.touchUp(m_last, finger);
}

void SpaDriver::turn(int direction) {
    const PagedSidePanel& panel = scene().sidePanel();
    m_headless.tap(
        stage::HeadlessEngine::worldCentre(direction < 0 ? *panel.previousArrow() : *panel.nextArrow()));
    m_headless.advance(1.05);
}

void SpaDriver::turnTo(int page) {
    // Turns only forward, so an earlier page is reached by going past the last one. The bound on
    // turns makes a panel that is stuck fail the check below instead of looping for ever.
    for (int turns = 0; scene().page() != page && turns < SpaScene::kPages; ++turns) turn(1);
    EXPECT_EQ(scene().page(), page);
}

void SpaDriver::sweep(int tool) {
    for (const Vec2& home : scene().twin().dropHome) moveTo(fingerFor(tool, home));
    // Ends 3 units off on both axes, because the finger already rests on the last drop's place.
    moveTo(fingerFor(tool, scene().twin().dropHome.back()) + Vec2{3, 3});
}

void SpaDriver::coverFace(int tool) {
    pick(tool);
    sweep(tool);
    lift();
}

void SpaDriver::towelFace(int tool) {
    pick(tool);
    // The step can finish in the middle of a pass, after which the tool is no longer active; both
    // loops check this before going on, so no moves are made without it.
    for (int pass = 0; pass < kTowelPasses && scene().activeTool() == tool; ++pass) {
        for (int i = 0; i < SpaTwin::kDrops && scene().activeTool() == tool; ++i) {
            const stage::Sprite* drop = scene().drop(i);
            // Only drops at full opacity are visited, so a later pass goes just to those an
            // earlier one missed, and a pass that finds none takes no frames.
            if (drop->opacity() == 255)
                moveTo(fingerFor(tool, scene().twin().dropHome[static_cast<std::size_t>(i)]));
        }
    }
    lift();
}

void SpaDriver::placeOnEyes(int first, int second) {
    for (int eye = 0; eye < 2; ++eye) {
        pick(eye == 0 ? first : second);
        // Puts the picture, not the finger, on the eye patch.
        moveTo(scene().eyePatch(eye)->position() - scene().adjustPosition());
        lift();
    }
}

void SpaDriver::holdOverFace(int tool) {
    pick(tool);
    moveTo(fingerFor(tool, scene().twin().dropHome[0]));
    // The finger stays down and still over the first drop for the whole wait; lifting it earlier
    // would cut the hold short.
    m_headless.advance(5.1);
    lift();
}

// Tools 1 brush, 2 slice, 3 slice and 4 towel on one page give {1}, {2, 3}, {4}. A pair is closed
// once made, so a third slice starts a new step, and a tool of another kind in between on the same
// page leaves the first slice alone. Tools of other pages are passed over without breaking a pair.
std::vector<std::vector<int>> SpaDriver::pageSteps() const {
    std::vector<std::vector<int>> steps;
    const SpaTool* pairing = nullptr;
    for (const SpaTool& tool : scene().twin().tools) {
        if (tool.page != scene().page()) continue;
        // A slice or a pad and the next one of its kind go on the two eyes as one step.
        const bool eyeCover = tool.kind == SpaToolKind::Slice || tool.kind == SpaToolKind::Pad;
        if (pairing != nullptr && pairing->kind == tool.kind) {
            steps.back().push_back(tool.number);
            pairing = nullptr;
            continue;
        }
        steps.push_back({tool.number});
        pairing = eyeCover ? &tool : nullptr;
    }
    return steps;
}

void SpaDriver::doStep(const std::vector<int>& step) {
    const SpaToolKind kind = scene().tool(step.front())->kind;
    switch (kind) {
        case SpaToolKind::Brush:
        case SpaToolKind::Shower:
            coverFace(step.front());
            break;
        case SpaToolKind::Towel:
            towelFace(step.front());
            break;
        case SpaToolKind::Slice:
        case SpaToolKind::Pad:
            // An eye cover without its partner fails the test and is not placed.
            EXPECT_EQ(step.size(), 2u) << "tool " << step.front() << " has no pair";
            if (step.size() == 2) placeOnEyes(step[0], step[1]);
            break;
        case SpaToolKind::Steamer:
        case SpaToolKind::Puff:
            holdOverFace(step.front());
            break;
    }
    // A held tool hands nothing over; any other step waits out its change of the panel.
    if (kind == SpaToolKind::Steamer || kind == SpaToolKind::Puff) {
        m_headless.advance(0.6);
    } else {
        settle();
    }
}

void SpaDriver::beginStep(const std::vector<int>& step) {
    const int tool = step.front();
    pick(tool);
    const SpaToolKind kind = scene().tool(tool)->kind;
    if (kind == SpaToolKind::Slice || kind == SpaToolKind::Pad) {
        moveTo(scene().eyePatch(0)->position() - scene().adjustPosition());
    } else {
        // A steamer or a puff passes over the drops in eight frames here, against the 5.1 s it is
        // held for in a whole step.
        for (std::size_t i = 0; i < kFewDrops; ++i) moveTo(fingerFor(tool, scene().twin().dropHome[i]));
    }
    lift();
    m_headless.advance(0.6);
}

void SpaDriver::doSteps(std::size_t count) {
    // The list is taken once, before the first step; a count beyond its end plays all of it.
    const std::vector<std::vector<int>> steps = pageSteps();
    for (std::size_t i = 0; i < count && i < steps.size(); ++i) doStep(steps[i]);
}

void SpaDriver::doPage() {
    doSteps(pageSteps().size());
}

void SpaDriver::completeAll() {
    // The starting page is kept, as the page on show changes in the loop. With three pages and a
    // start at 2 the order would be 2, 0, 1, and the first round needs no turn.
    const int start = scene().page();
    for (int n = 0; n < SpaScene::kPages; ++n) {
        turnTo((start + n) % SpaScene::kPages);
        doPage();
    }
}
