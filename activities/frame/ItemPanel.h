#pragma once

#include <span>
#include <string>
#include <vector>

#include "activities/frame/Hint.h"
#include "common/Layout.h"
#include "engine/core/Vec2.h"

namespace stage {
class Node;
class Sprite;
}  // namespace stage

// A category button of an item panel.
struct PanelButton {
    std::string picture;
    OrientedPoint position;
    bool mirrored = false;
};

// A panel of category buttons, each offering numbered item pictures (from "%d" name patterns,
// counted from 1): a tap on a button presses it and moves its category on to its next item,
// wrapping round to the first after the last, or picks a given item. It remembers the item each
// category shows (0 before its first tap) and the category tapped last. The scene decides what
// the item changes on the character.
class ItemPanel {
public:
    ItemPanel() = default;

    // Builds the buttons in a plain layer of their own at the origin of `parent`.
    void build(stage::Node& parent, std::span<const PanelButton> buttons, int itemsPerCategory);

    [[nodiscard]] stage::Node* layer() const { return m_layer; }
    [[nodiscard]] int categoryCount() const { return static_cast<int>(m_buttons.size()); }
    [[nodiscard]] stage::Sprite* button(int category) const { return m_buttons.at(slot(category)); }

    // The first category whose button holds `point` and can be pressed now: the panel rests at
    // its place, the button is not shrunk away and is not still answering a tap. -1 for none.
    [[nodiscard]] int categoryAt(stage::Vec2 point) const;

    // A tap on the button of `category`: it pulses down to `pressedScale` and back in 0.2 s, the
    // category becomes the current one and shows its next item. Returns that item.
    int cycle(int category, float pressedScale);

    // The item `category` shows, 1-based; 0 before its first tap.
    [[nodiscard]] int item(int category) const { return m_items.at(slot(category)); }
    // The category of the last tap, 0 before the first.
    [[nodiscard]] int currentCategory() const { return m_current; }
    [[nodiscard]] bool everyCategoryChosen() const;
    // A tap on the first category not chosen yet whose button can be pressed; false when every
    // category has been chosen or none can be pressed now.
    bool findHint(Hint& hint) const;

private:
    [[nodiscard]] static std::size_t slot(int category) { return static_cast<std::size_t>(category); }

    stage::Node* m_layer = nullptr;
    std::vector<stage::Sprite*> m_buttons;
    std::vector<int> m_items;
    int m_itemsPerCategory = 1;
    int m_current = 0;
};
