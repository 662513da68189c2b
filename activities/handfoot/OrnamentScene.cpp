/*
 * Builds one or more scaled copies of a picture, each carrying one ornament per category, and
 * swaps those ornaments as the player taps the category buttons. A tap goes from onTouchBegan to
 * chooseOrnament, which asks the panel for the next item, puts its picture on every copy, sparkles
 * and then checks for completion. The panel keeps the choice for each category, while the layers
 * hold just the sprites that show it. init builds both, so it must succeed before touches arrive.
 */
#include "activities/handfoot/OrnamentScene.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "activities/frame/Vocabulary.h"
#include "common/LayoutTable.h"
#include "common/PictureName.h"
#include "common/SceneHelpers.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using stage::Vec2;

namespace {

constexpr float kPressedScale = 0.65f;

}  // namespace

// The data is copied, but its spans and picture names still point at the caller's storage, which
// must outlive the scene: taps read the ornament pattern and the sparkle points.
OrnamentScene::OrnamentScene(const FrameConfig& frame, const OrnamentData& data)
    : ActivityFrame(frame), m_data(data) {}

bool OrnamentScene::init() {
    if (!ActivityFrame::init()) return false;
    createSpriteBG(this, "HO_bg.png", designCentre(), 0, 1, 1);
    CreateHand();
    CreateBottomPanel();
    CreateTopBar();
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
        // The raw pointer is taken before the move below empties the owning one.
        layer.node = node.get();
        addChild(std::move(node));

        layer.picture = createSprite(layer.node, m_data.picture, m_data.picturePosition, 0, 1, 1);
        layer.picture->setAnchorPoint(m_data.pictureAnchor);
        // The ornaments are placed for landscape alone: they keep their places on the picture.
        const Vec2 pictureShift = m_data.picturePosition.get() - m_data.picturePosition.landscape;
        for (int c = 0; c < kCategories; ++c) {
            const OrnamentSlot& slot = m_data.ornaments.at(static_cast<std::size_t>(c));
            // Categories count from 0 in code and from 1 in picture names, so c = 2 starts with
            // category 3, item 1.
            stage::Sprite* ornament = createSprite(layer.node, pictureName(m_data.ornamentPattern, c + 1, 1),
                                                   slot.position + pictureShift, slot.z, 1, 1);
            ornament->setOpacity(slot.opacity);
            layer.ornaments.at(static_cast<std::size_t>(c)) = ornament;
        }
        m_layers.push_back(layer);
    }
}

void OrnamentScene::CreateBottomPanel() {
    m_panel.build(*this, m_data.buttons, kItemsPerCategory);
}

bool OrnamentScene::onTouchBegan(stage::Touch& touch) {
    // A tap on a top-bar button still goes on to what lies under it.
    if (handleFrameTouch(touch) == FrameTouch::Swallowed) return true;
    const int category = m_panel.categoryAt(m_touchPoint);
    if (category >= 0) chooseOrnament(category);
    return true;
}

void OrnamentScene::chooseOrnament(int category) {
    TapItem();
    const int item = m_panel.cycle(category, kPressedScale);
    const std::string file = pictureName(m_data.ornamentPattern, category + 1, item);
    for (PictureLayer& layer : m_layers) {
        stage::Sprite* ornament = layer.ornaments.at(static_cast<std::size_t>(category));
        // A slot may start at any opacity, even 0, so the first choice has to make the ornament
        // show.
        ornament->setOpacity(kOpaque);
        ornament->setTexture(file);
    }
    sparkle(category);
    if (m_panel.everyCategoryChosen()) showCompletionOnce();
}

void OrnamentScene::sparkle(int category) {
    if (!m_data.sparklePoints.empty()) {
        setParticle(this, m_data.sparklePoints[static_cast<std::size_t>(category)], false);
        return;
    }
    for (const PictureLayer& layer : m_layers) {
        // An ornament's position is in its own moved and scaled layer, so it passes through world
        // space to reach the scene's.
        const Vec2 where = layer.node->convertToWorldSpace(
            layer.ornaments.at(static_cast<std::size_t>(category))->position());
        setParticle(this, convertToNodeSpace(where), false);
    }
}

void OrnamentScene::declareLayout(LayoutTable& table) const {
    ActivityFrame::declareLayout(table);
    for (int c = 0; c < m_panel.categoryCount(); ++c) table.touched.push_back(m_panel.button(c));
}
