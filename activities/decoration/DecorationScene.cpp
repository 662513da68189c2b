/*
 * Runs a scene decorated by tapping category buttons: a tap cycles that category's item and puts
 * its picture on the category's sprite. One zero-based index links button, item and sprite, so
 * addDecoration must have filled a category's slot before its button can be tapped.
 */
#include "activities/decoration/DecorationScene.h"

#include <cassert>
#include <vector>

#include "activities/frame/Vocabulary.h"
#include "common/LayoutTable.h"
#include "common/PictureName.h"
#include "common/SceneHelpers.h"
#include "engine/scene/Sprite.h"

using stage::Vec2;

namespace {

constexpr float kPressedScale = 0.8f;

}  // namespace

DecorationScene::DecorationScene(const FrameConfig& frame, const DecorationData& data)
    : ActivityFrame(frame), m_data(data) {
    assert(m_data.buttonPositions.size() <= static_cast<std::size_t>(kMaxCategories));
}

void DecorationScene::addDecoration(int index, stage::Node* parent, const char* picture, Vec2 position,
                                    unsigned z, std::uint8_t opacity) {
    stage::Sprite* sprite = createSprite(parent, picture, position, z, 1, 1);
    // decorate makes the sprite opaque, so one added with opacity 0 stays hidden until its
    // category is first tapped.
    sprite->setOpacity(opacity);
    m_decorations.at(static_cast<std::size_t>(index)) = sprite;
}

void DecorationScene::CreateBottomPanel() {
    std::vector<PanelButton> buttons;
    for (std::size_t i = 0; i < m_data.buttonPositions.size(); ++i) {
        // Picture numbers start at 1: button 0 takes picture 1.
        buttons.push_back(
            {pictureName(m_data.buttonPattern, static_cast<int>(i) + 1), m_data.buttonPositions[i]});
    }
    m_panel.build(*this, buttons, m_data.itemsPerCategory);
}

bool DecorationScene::onTouchBegan(stage::Touch& touch) {
    // A tap on a top-bar button still goes on to the category buttons.
    if (handleFrameTouch(touch) == FrameTouch::Swallowed) return true;
    const int category = m_panel.categoryAt(m_touchPoint);
    // A negative category means no button was hit; the touch is still claimed.
    if (category >= 0) decorate(category);
    return true;
}

void DecorationScene::decorate(int index) {
    TapItem();
    const int item = m_panel.cycle(index, kPressedScale);
    setParticle(this, sparklePoint(index), false);
    stage::Sprite* shown = m_decorations.at(static_cast<std::size_t>(index));
    shown->setOpacity(kOpaque);
    // Only the category is shifted by one: index 2 with item 4 asks for picture (3, 4).
    shown->setTexture(pictureName(m_data.itemPattern, index + 1, item));
    // Later taps reach this again once every category is chosen, hence the once-only call.
    if (m_panel.everyCategoryChosen()) showCompletionOnce();
}

void DecorationScene::declareLayout(LayoutTable& table) const {
    ActivityFrame::declareLayout(table);
    for (int c = 0; c < m_panel.categoryCount(); ++c) table.touched.push_back(m_panel.button(c));
}
