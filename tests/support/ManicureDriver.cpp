/*
 * Works the manicure tools by placing the finger so that a tool's hit brush, which sits at a fixed
 * offset from it, lands on the target. Each step picks a tool at its panel, moves over the
 * numbered targets and lifts; m_last carries the finger's place from one call to the next, so pick
 * has to come before any move. Moves cost one frame each. Steps that need repeated contact rub to
 * and fro, and the filing plans a way round the other nails.
 */
#include "tests/support/ManicureDriver.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/Sprite.h"
#include "tests/support/ClearWay.h"
#include "tests/support/ScreenPoint.h"

using stage::Vec2;

namespace {

// Where each tool's hit brush sits from the finger, by tool number.
constexpr std::array<Vec2, ManicureScene::kToolCount + 1> kBrushOffsets{
    {{0, 0}, {-150, 0}, {-200, 85}, {-50, -50}, {0, 30}, {-40, 90}, {-35, 0}}};

// Rubs given to each nail and each cream spot; at one frame a rub, that is 21 and 126 frames.
constexpr int kMovesPerPolish = 21;
constexpr int kMovesPerCreamSpot = 126;

// A rub goes to and fro this far, well inside every target.
constexpr Vec2 kRubAside{3, 0};

}  // namespace

ManicureScene& ManicureDriver::scene() const {
    auto* layer = dynamic_cast<ManicureScene*>(m_headless.runningLayer());
    EXPECT_NE(layer, nullptr) << "no manicure scene is running";
    return *layer;
}

Vec2 ManicureDriver::screenPoint(Vec2 layerPoint) const {
    return screenPointOf(m_headless, scene(), layerPoint);
}

// The inverse of the brush offset: with an offset of (-200, 85), a target at (500, 300) puts the
// finger at (700, 215). A tool number outside the table makes at() throw.
Vec2 ManicureDriver::fingerFor(int tool, const stage::Sprite& target) {
    return target.position() - kBrushOffsets.at(static_cast<std::size_t>(tool));
}

void ManicureDriver::pick(int tool, int finger) {
    const stage::Sprite* panel = scene().toolPanel(tool);
    m_last = stage::HeadlessEngine::worldCentre(*panel);
    m_headless.touchDown(m_last, finger);
}

void ManicureDriver::moveTo(Vec2 layerPoint, int finger) {
    m_headless.step();
    m_last = screenPoint(layerPoint);
    m_headless.touchMove(m_last, finger);
}

void ManicureDriver::moveOver(int tool, const stage::Sprite& target, int finger) {
    moveTo(fingerFor(tool, target), finger);
}

void ManicureDriver::rub(int tool, const stage::Sprite& target, int finger) {
    // The flag flips before it is used and is kept between calls, so rubs in a row on one target
    // never ask for the same point: a finger due at x 550 goes to 553, 550, 553 and so on.
    m_rubAside = !m_rubAside;
    moveTo(fingerFor(tool, target) + (m_rubAside ? kRubAside : Vec2{}), finger);
}

void ManicureDriver::rubOver(int tool, const stage::Sprite& target, int moves, int finger) {
    for (int i = 0; i < moves; ++i) rub(tool, target, finger);
}

// Needs the tool already in the hand, since the way starts from m_last.
void ManicureDriver::bringTo(int tool, const stage::Sprite& target, std::span<stage::Sprite* const> others) {
    std::vector<stage::Rect> avoid;
    for (const stage::Sprite* other : others) {
        // The target itself is no obstacle, and a marker scaled to 0 counts as done and may be
        // crossed.
        if (other != &target && other->scale() != 0.0f) avoid.push_back(other->boundingBox());
    }
    const ManicureScene& layer = scene();
    const stage::Sprite* brush = layer.hitBrush(tool);
    // m_last is in design coordinates, while the sprites' boxes and the way are in the layer's.
    const Vec2 from = layer.convertToNodeSpace(m_last);
    const stage::Rect box = brush->boundingBox();
    // The brush's box as it would lie with the finger at the origin. Taking away the brush's own
    // position makes this hold wherever the brush is now: a box from (280, 190) on a brush at
    // (300, 200) with an offset of (0, 30) starts at (-20, 20).
    const stage::Rect fromFinger{
        box.origin - brush->position() + kBrushOffsets.at(static_cast<std::size_t>(tool)), box.size};
    const std::vector<Vec2> way = clearWay(from, fingerFor(tool, target), fromFinger, target.boundingBox(),
                                           avoid, reachableOf(m_headless, layer));
    // A failure here leaves only this method; the caller goes on to its lift, so the finger does
    // not stay down.
    ASSERT_FALSE(way.empty()) << "no way to the target that misses the others";
    for (const Vec2 stop : way) moveTo(stop);
}

void ManicureDriver::lift(int finger) {
    m_headless.touchUp(m_last, finger);
}

void ManicureDriver::wetAllDrops() {
    pick(ManicureScene::kShower);
    // One move, and so one frame, for each drop, all within a single touch. Drops are numbered
    // from 1, as are nails and cream spots.
    for (int n = 1; n <= ManicureTwin::kDrops; ++n) moveOver(ManicureScene::kShower, *scene().drop(n));
    lift();
}

void ManicureDriver::dryAllDrops() {
    pick(ManicureScene::kDryer);
    for (int n = 1; n <= ManicureTwin::kDrops; ++n) moveOver(ManicureScene::kDryer, *scene().drop(n));
    lift();
}

void ManicureDriver::cutAllNails() {
    pick(ManicureScene::kCutter);
    // The nails fall once cut; the places they were at are enough to aim at the others.
    std::array<Vec2, ManicureTwin::kNails> fingers{};
    for (int n = 1; n <= ManicureTwin::kNails; ++n) {
        fingers.at(static_cast<std::size_t>(n - 1)) =
            fingerFor(ManicureScene::kCutter, *scene().brokenNail(n));
    }
    for (const Vec2& at : fingers) moveTo(at);
    lift();
}

// The file works on the first nail it touches: it goes round the others.
void ManicureDriver::fileAllNails() {
    // The markers are gathered once, but bringTo reads their scales anew for each nail, so those
    // done since then drop out of the obstacles.
    std::array<stage::Sprite*, ManicureTwin::kNails> markers{};
    for (int n = 1; n <= ManicureTwin::kNails; ++n)
        markers.at(static_cast<std::size_t>(n - 1)) = scene().fileMarker(n);
    for (int n = 1; n <= ManicureTwin::kNails; ++n) {
        // The file is back in its panel 1.8 s after each nail.
        if (n > 1) m_headless.advance(1.9);
        pick(ManicureScene::kFile);
        bringTo(ManicureScene::kFile, *scene().fileMarker(n), markers);
        lift();
    }
}

void ManicureDriver::wipeAllPolish() {
    pick(ManicureScene::kRemover);
    for (int n = 1; n <= ManicureTwin::kNails; ++n) {
        // The finger stays down from nail to nail, so the move to the next one is itself the first
        // of its rubs.
        rubOver(ManicureScene::kRemover, *scene().oldPolish(n), kMovesPerPolish);
    }
    lift();
}

void ManicureDriver::creamAllSpots() {
    pick(ManicureScene::kMask);
    for (int n = 1; n <= ManicureTwin::kCreamSpots; ++n) {
        rubOver(ManicureScene::kMask, *scene().creamSpot(n), kMovesPerCreamSpot);
    }
    lift();
}

void ManicureDriver::doStep(int tool) {
    switch (tool) {
        case ManicureScene::kShower:
            wetAllDrops();
            break;
        case ManicureScene::kDryer:
            dryAllDrops();
            break;
        case ManicureScene::kCutter:
            cutAllNails();
            break;
        case ManicureScene::kFile:
            fileAllNails();
            break;
        case ManicureScene::kRemover:
            wipeAllPolish();
            break;
        case ManicureScene::kMask:
            creamAllSpots();
            break;
        default:
            ADD_FAILURE() << "no tool " << tool;
    }
}

// Each wait lets the next tools come in before they are picked: 2.0 s for the dryer, then 2.5 s
// for the four after it.
void ManicureDriver::prepareLaterTools() {
    wetAllDrops();
    waitForDryer();
    dryAllDrops();
    waitForLaterTools();
}
