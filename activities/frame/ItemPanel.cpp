/*
 * Makes one sprite per category and keeps a parallel counter for each, so that a touch turned into
 * an index by categoryAt() can be handed to cycle(), which advances that counter. The same
 * counters tell findHint() which categories still wait for a first tap. build() has to run first,
 * since it creates the layer and sizes both arrays.
 */
#include "activities/frame/ItemPanel.h"

#include <algorithm>

#include "common/ButtonPress.h"
#include "common/SceneHelpers.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kPressHalfSeconds = 0.1f;
// A button shrunk below this (hidden, or on its way out) is not a target.
constexpr float kSmallestPressable = 0.5f;

}  // namespace

void ItemPanel::build(stage::Node& parent, std::span<const PanelButton> buttons, int itemsPerCategory) {
    auto layer = stage::Layer::create();
    layer->setPosition(0, 0);
    m_layer = layer.get();
    parent.addChild(std::move(layer));
    m_buttons.clear();
    for (const PanelButton& data : buttons) {
        stage::Sprite* button = createSprite(m_layer, data.picture, data.position, 0, 1, 1);
        button->setFlippedX(data.mirrored);
        m_buttons.push_back(button);
    }
    m_items.assign(m_buttons.size(), 0);
    // At least 1, because cycle() takes a remainder by this number.
    m_itemsPerCategory = std::max(1, itemsPerCategory);
    m_current = 0;
}

int ItemPanel::categoryAt(stage::Vec2 point) const {
    // The comparison is exact, so a panel even slightly away from its place takes no tap.
    if (m_layer == nullptr || m_layer->position() != stage::Vec2{0, 0}) return -1;
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        if (isPressableAt(*m_buttons[i], point, kSmallestPressable)) return static_cast<int>(i);
    }
    return -1;
}

int ItemPanel::cycle(int category, float pressedScale) {
    m_current = category;
    button(category)->runAction(pressPulse(pressedScale, kPressHalfSeconds));
    int& shown = m_items.at(slot(category));
    // With 3 items the counter goes 0, 1, 2, 3, then 3 % 3 + 1 = 1; it does not come back to 0, so
    // a category once chosen stays chosen until the next build().
    shown = shown % m_itemsPerCategory + 1;
    return shown;
}

bool ItemPanel::everyCategoryChosen() const {
    return std::all_of(m_items.begin(), m_items.end(), [](int n) { return n > 0; });
}

bool ItemPanel::findHint(Hint& hint) const {
    if (m_layer == nullptr || m_layer->position() != stage::Vec2{0, 0}) return false;
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        const stage::Sprite& button = *m_buttons[i];
        if (m_items[i] == 0 && button.numberOfRunningActions() == 0 && button.scale() > kSmallestPressable &&
            tapOn(hint, button))
            return true;
    }
    return false;
}
