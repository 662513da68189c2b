#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "activities/frame/ActivityFrame.h"
#include "activities/frame/ItemPanel.h"
#include "common/Layout.h"
#include "engine/core/Vec2.h"

namespace stage {
class Node;
class Sprite;
class Touch;
}  // namespace stage

// The category buttons of a decoration scene and the pictures they cycle through.
struct DecorationData {
    // "%d" patterns: the category number (1-based), then the picture number.
    const char* itemPattern;
    const char* buttonPattern;
    int itemsPerCategory;
    // One button per category, in the order the taps test them.
    std::span<const OrientedPoint> buttonPositions;
};

// A scene decorated by tapping category buttons: each tap shows the next picture of its
// category on the scene, wrapping round after the last one, and the activity is complete once
// every category has been tapped. The scene builds its own decoration sprites (one per
// category) through addDecoration(); this class owns the panel and the taps.
class DecorationScene : public ActivityFrame {
public:
    static constexpr int kMaxCategories = 5;

    void declareLayout(LayoutTable& table) const override;
    bool onTouchBegan(stage::Touch& touch) override;

    [[nodiscard]] const ItemPanel& itemPanel() const { return m_panel; }
    [[nodiscard]] stage::Sprite* decoration(int index) const {
        return m_decorations.at(static_cast<std::size_t>(index));
    }

protected:
    DecorationScene(const FrameConfig& frame, const DecorationData& data);

    bool findActivityHint(Hint& hint) const override { return m_panel.findHint(hint); }

    // The category buttons in a plain layer at (0, 0).
    void CreateBottomPanel();
    // Builds the decoration sprite of category `index`.
    void addDecoration(int index, stage::Node* parent, const char* picture, stage::Vec2 position, unsigned z,
                       std::uint8_t opacity);
    // Where a tap on category `index` sparkles, in the layer's space.
    [[nodiscard]] virtual stage::Vec2 sparklePoint(int index) const = 0;

private:
    void decorate(int index);

    DecorationData m_data;
    ItemPanel m_panel;
    std::array<stage::Sprite*, kMaxCategories> m_decorations{};
};
