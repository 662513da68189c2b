#include "activities/handfoot/OrnamentScene.h"

#include <algorithm>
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
constexpr float kPressedScale = 0.65f;
constexpr float kPressHalf = 0.1f;
// A button shrunk below this is not a target.
constexpr float kSmallestPressable = 0.5f;

std::string ornamentPicture(const char* pattern, int category, int item) {
    char name[96];
    std::snprintf(name, sizeof name, pattern, category, item);
    return name;
}

}  // namespace

OrnamentScene::OrnamentScene(const FrameConfig& frame, const OrnamentData& data)
    : ActivityFrame(frame), m_data(data) {}

bool OrnamentScene::init() {
    if (!ActivityFrame::init()) return false;
    createSpriteBG(this, "HO_bg.png", designCentre(), 0, 1, 1);
    CreateHand();
    CreateBottomPanel();
    CreateTopBar();
    m_selectedCategory = 0;
    scheduleTouchRegistration();
    return true;
}

void OrnamentScene::CreateHand() {
    for (const PictureLayerData& layerData : m_data.layers) {
        auto node = stage::Layer::create();
        node->setContentSize(designArea());
        node->setIgnoreAnchorPointForPosition(false);
        node->setAnchorPoint(m_data.layerAnchor);
        node->setPosition(layerData.position);
        node->setScale(layerData.scaleX, layerData.scaleY);
        PictureLayer layer;
        layer.node = node.get();
        addChild(std::move(node));

        layer.picture = createSprite(layer.node, m_data.picture, m_data.picturePosition, 0, 1, 1);
        layer.picture->setAnchorPoint(m_data.pictureAnchor);
        for (int c = 0; c < kCategories; ++c) {
            const OrnamentSlot& slot = m_data.ornaments.at(static_cast<std::size_t>(c));
            stage::Sprite* ornament = createSprite(
                layer.node, ornamentPicture(m_data.ornamentPattern, c + 1, 1), slot.position, slot.z, 1, 1);
            ornament->setOpacity(slot.opacity);
            layer.ornaments.at(static_cast<std::size_t>(c)) = ornament;
        }
        m_layers.push_back(layer);
    }
}

void OrnamentScene::CreateBottomPanel() {
    auto panel = stage::Layer::create();
    panel->setPosition(0, 0);
    m_panel = panel.get();
    addChild(std::move(panel));
    for (int c = 0; c < kCategories; ++c) {
        const OrnamentButton& data = m_data.buttons.at(static_cast<std::size_t>(c));
        stage::Sprite* button = createSprite(m_panel, data.picture, data.position, 0, 1, 1);
        button->setFlippedX(data.mirrored);
        m_buttons.at(static_cast<std::size_t>(c)) = button;
    }
}

bool OrnamentScene::onTouchBegan(stage::Touch& touch) {
    if (handleFrameTouch(touch)) return true;
    if (m_panel->positionY() != 0.0f) return true;
    for (int c = 0; c < kCategories; ++c) {
        if (canPress(*m_buttons.at(static_cast<std::size_t>(c)), m_touchPoint)) {
            chooseOrnament(c);
            break;
        }
    }
    return true;
}

bool OrnamentScene::canPress(const stage::Sprite& button, Vec2 point) const {
    return button.boundingBox().containsPoint(point) && button.numberOfRunningActions() == 0 &&
           button.scale() > kSmallestPressable;
}

void OrnamentScene::chooseOrnament(int category) {
    const auto index = static_cast<std::size_t>(category);
    TapItem();
    m_selectedCategory = category;
    m_buttons.at(index)->runAction(stage::Sequence::create(stage::ScaleTo::create(kPressHalf, kPressedScale),
                                                           stage::ScaleTo::create(kPressHalf, 1.0f)));
    int& item = m_itemNumbers.at(index);
    item = item % kItemsPerCategory + 1;
    const std::string file = ornamentPicture(m_data.ornamentPattern, category + 1, item);
    for (PictureLayer& layer : m_layers) {
        stage::Sprite* ornament = layer.ornaments.at(index);
        ornament->setOpacity(255);
        ornament->setTexture(file);
    }
    sparkle(category);
    if (everyCategoryChosen()) showCompletionOnce();
}

void OrnamentScene::sparkle(int category) {
    if (!m_data.sparklePoints.empty()) {
        setParticle(this, m_data.sparklePoints[static_cast<std::size_t>(category)], false);
        return;
    }
    for (const PictureLayer& layer : m_layers) {
        const Vec2 where = layer.node->convertToWorldSpace(
            layer.ornaments.at(static_cast<std::size_t>(category))->position());
        setParticle(this, convertToNodeSpace(where), false);
    }
}

bool OrnamentScene::everyCategoryChosen() const {
    return std::all_of(m_itemNumbers.begin(), m_itemNumbers.end(), [](int n) { return n > 0; });
}
