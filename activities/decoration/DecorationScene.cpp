#include "activities/decoration/DecorationScene.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <string>

#include "common/SceneHelpers.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using stage::Vec2;

namespace {

// A pressed button shrinks and springs back; while it does, it ignores further taps.
constexpr float kPressedScale = 0.8f;
constexpr float kPressHalf = 0.1f;
// A button shrunk below this (hidden, or on its way out) is not a target.
constexpr float kSmallestPressable = 0.5f;

std::string formatPicture(const char* pattern, int first, int second = 0) {
    char name[96];
    std::snprintf(name, sizeof name, pattern, first, second);
    return name;
}

}  // namespace

DecorationScene::DecorationScene(const FrameConfig& frame, const DecorationData& data)
    : ActivityFrame(frame), m_data(data) {
    assert(m_data.buttonPositions.size() <= static_cast<std::size_t>(kMaxCategories));
}

void DecorationScene::addDecoration(int index, stage::Node* parent, const char* picture, Vec2 position,
                                    unsigned z, std::uint8_t opacity) {
    stage::Sprite* sprite = createSprite(parent, picture, position, z, 1, 1);
    sprite->setOpacity(opacity);
    m_decorations.at(static_cast<std::size_t>(index)) = sprite;
}

void DecorationScene::CreateBottomPanel() {
    auto panel = stage::Layer::create();
    panel->setPosition(0, 0);
    m_panel = panel.get();
    addChild(std::move(panel));
    for (int i = 0; i < categoryCount(); ++i) {
        const Vec2 at = m_data.buttonPositions[static_cast<std::size_t>(i)];
        m_buttons.at(static_cast<std::size_t>(i)) =
            createSprite(m_panel, formatPicture(m_data.buttonPattern, i + 1), at, 0, 1, 1);
    }
}

bool DecorationScene::onTouchBegan(stage::Touch& touch) {
    // A touch swallowed by the busy guard ends here; a tap on a top-bar button still goes on to
    // the category buttons.
    const bool busy = isBusy();
    handleFrameTouch(touch);
    if (!busy) tapCategoryAt(m_touchPoint);
    return true;
}

void DecorationScene::tapCategoryAt(Vec2 point) {
    if (m_panel->positionX() != 0.0f) return;
    for (int i = 0; i < categoryCount(); ++i) {
        if (canPress(*m_buttons.at(static_cast<std::size_t>(i)), point)) {
            decorate(i);
            return;
        }
    }
}

bool DecorationScene::canPress(const stage::Sprite& button, Vec2 point) const {
    return button.boundingBox().containsPoint(point) && button.numberOfRunningActions() == 0 &&
           button.scale() > kSmallestPressable;
}

void DecorationScene::decorate(int index) {
    const auto slot = static_cast<std::size_t>(index);
    TapItem();
    m_currentCategory = index;
    m_buttons.at(slot)->runAction(stage::Sequence::create(stage::ScaleTo::create(kPressHalf, kPressedScale),
                                                          stage::ScaleTo::create(kPressHalf, 1.0f)));
    setParticle(this, sparklePoint(index), false);
    int& item = m_itemNumbers.at(slot);
    item = item % m_data.itemsPerCategory + 1;
    stage::Sprite* shown = m_decorations.at(slot);
    shown->setOpacity(255);
    shown->setTexture(formatPicture(m_data.itemPattern, index + 1, item));
    if (decoratedCategories() == categoryCount()) showCompletionOnce();
}

int DecorationScene::decoratedCategories() const {
    return static_cast<int>(
        std::count_if(m_itemNumbers.begin(), m_itemNumbers.end(), [](int n) { return n > 0; }));
}
