#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "activities/frame/ActivityFrame.h"
#include "activities/frame/ItemPanel.h"
#include "common/Layout.h"
#include "engine/core/Vec2.h"

namespace stage {
class Node;
class Sprite;
class Touch;
}  // namespace stage

// One layer the size of the design area that carries the picture and its ornaments, hung by
// its anchor from `position`.
struct PictureLayerData {
    OrientedPoint position;
    float scaleX;
    float scaleY;
};

// Where an ornament of one category sits in a picture layer, and how it starts.
struct OrnamentSlot {
    stage::Vec2 position;
    unsigned z;
    std::uint8_t opacity;
};

// What tells the hand scene from the leg scene.
struct OrnamentData {
    std::span<const PictureLayerData> layers;
    stage::Vec2 layerAnchor;
    const char* picture;
    OrientedPoint picturePosition;
    stage::Vec2 pictureAnchor;
    // "%d" pattern of the ornaments: the category (1-3), then the item (1-10).
    const char* ornamentPattern;
    std::array<OrnamentSlot, 3> ornaments;
    std::array<PanelButton, 3> buttons;
    // One sparkle point per category in the layer's space; when empty, every updated ornament
    // sparkles where it is.
    std::span<const stage::Vec2> sparklePoints;
};

// The bride dressed with ornaments: three category buttons, each tap putting the next of ten
// ornaments of its category on every picture layer, cycling. The activity is complete once
// every category has been chosen.
class OrnamentScene : public ActivityFrame {
public:
    static constexpr int kCategories = 3;
    static constexpr int kItemsPerCategory = 10;

    bool init() override;
    void declareLayout(LayoutTable& table) const override;
    bool onTouchBegan(stage::Touch& touch) override;

    [[nodiscard]] const ItemPanel& itemPanel() const { return m_panel; }
    [[nodiscard]] int pictureLayerCount() const { return static_cast<int>(m_layers.size()); }
    [[nodiscard]] stage::Node* pictureLayer(int layer) const {
        return m_layers.at(static_cast<std::size_t>(layer)).node;
    }
    [[nodiscard]] stage::Sprite* picture(int layer) const {
        return m_layers.at(static_cast<std::size_t>(layer)).picture;
    }
    [[nodiscard]] stage::Sprite* ornament(int layer, int category) const {
        return m_layers.at(static_cast<std::size_t>(layer)).ornaments.at(static_cast<std::size_t>(category));
    }

protected:
    OrnamentScene(const FrameConfig& frame, const OrnamentData& data);

    bool findActivityHint(Hint& hint) const override { return m_panel.findHint(hint); }

private:
    struct PictureLayer {
        stage::Node* node = nullptr;
        stage::Sprite* picture = nullptr;
        std::array<stage::Sprite*, kCategories> ornaments{};
    };

    // The picture layers with the picture and the ornaments.
    void CreateHand();
    // The panel layer with the three category buttons.
    void CreateBottomPanel();

    void chooseOrnament(int category);
    void sparkle(int category);

    OrnamentData m_data;
    std::vector<PictureLayer> m_layers;
    ItemPanel m_panel;
};
