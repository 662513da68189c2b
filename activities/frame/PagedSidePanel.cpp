/*
 * Builds a panel from two copies of one picture and tracks which page is on show; callers find an
 * arrow with arrowAt() and pass its direction to turn(), which moves the page and returns it. An
 * arrow's opacity doubles as state: dimArrowsAtEnds() dims the one that leads nowhere, and both
 * arrowAt() and findHintTowards() refuse a dimmed arrow. addArrows() and setPages() can come in
 * either order, as each refreshes the dimming.
 */
#include "activities/frame/PagedSidePanel.h"

#include <algorithm>
#include <utility>

#include "activities/frame/Vocabulary.h"
#include "common/ButtonPress.h"
#include "common/SceneHelpers.h"
#include "engine/scene/Sprite.h"

using stage::Vec2;

namespace {

constexpr const char* kPanelPicture = "SidePanel.png";
constexpr float kArrowUp = -90.0f;
constexpr float kArrowDown = 90.0f;
constexpr float kPulseHalfSeconds = 0.2f;

}  // namespace

void PagedSidePanel::build(stage::Node& parent, PanelEdge edge, Vec2 position, int z, float scale) {
    m_edge = edge;
    const bool left = edge == PanelEdge::Left;
    m_panel = createSprite(&parent, kPanelPicture, position, static_cast<unsigned>(z), scale, scale);
    m_panel->setAnchorPoint({left ? 0.0f : 1.0f, 0.5f});
    m_panel->setFlippedX(left);
    const stage::Size size = m_panel->contentSize();
    // The other half stands beyond the axis, facing the first.
    stage::Sprite* half =
        createSprite(m_panel, kPanelPicture, {left ? 0.0f : size.width, size.height * 0.5f}, 0, 1, 1);
    // At the left edge the axis is the first half's left side, so this half reaches left from x =
    // 0. At the right edge the axis is the first half's right side, so this one starts at its
    // width and reaches right.
    half->setAnchorPoint({left ? 1.0f : 0.0f, 0.5f});
    half->setFlippedX(!left);
}

PictureArea PagedSidePanel::board() const {
    const stage::Size size = m_panel->contentSize();
    // Coordinates count from the first half's left side: with a width of 200 the board runs from
    // -200 to 200 at the left edge, and from 0 to 400 at the right.
    const float from = m_edge == PanelEdge::Left ? -size.width : 0.0f;
    return {m_panel, {from, 0, size.width * 2.0f, size.height}};
}

void PagedSidePanel::addArrows(stage::Node& arrowParent, Vec2 previousAt, Vec2 nextAt, int z) {
    const auto zOrder = static_cast<unsigned>(z);
    m_previous = createSprite(&arrowParent, kArrowPicture, previousAt, zOrder, 1, 1);
    m_previous->setRotation(kArrowUp);
    m_next = createSprite(&arrowParent, kArrowPicture, nextAt, zOrder, 1, 1);
    m_next->setRotation(kArrowDown);
    dimArrowsAtEnds();
}

void PagedSidePanel::setPages(int count, PageTurn turn) {
    m_count = std::max(count, 1);
    m_turn = turn;
    m_page = 0;
    dimArrowsAtEnds();
}

Vec2 PagedSidePanel::toPanelSpace(Vec2 worldPoint) const {
    return m_panel->convertToNodeSpace(worldPoint);
}

int PagedSidePanel::arrowAt(Vec2 worldPoint) const {
    for (const auto& [arrow, direction] : {std::pair{m_previous, -1}, std::pair{m_next, 1}}) {
        if (arrow == nullptr || arrow->opacity() == kDimmed) continue;
        const stage::Node* parent = arrow->parent();
        const Vec2 local = parent != nullptr ? parent->convertToNodeSpace(worldPoint) : worldPoint;
        if (arrow->boundingBox().containsPoint(local)) return direction;
    }
    return 0;
}

int PagedSidePanel::turn(int direction, float pressedScale) {
    stage::Sprite* arrow = direction < 0 ? m_previous : m_next;
    // While this pulse runs, findHintTowards() does not point at the arrow.
    if (arrow != nullptr) arrow->runAction(pressPulse(pressedScale, kPulseHalfSeconds));
    const int next = m_page + (direction < 0 ? -1 : 1);
    if (m_turn == PageTurn::WrapRound) {
        // Adding the count keeps the remainder from going negative: one back from page 0 of 4 is
        // (-1 + 4) % 4 = 3.
        m_page = (next + m_count) % m_count;
    } else {
        m_page = std::clamp(next, 0, m_count - 1);
    }
    dimArrowsAtEnds();
    return m_page;
}

bool PagedSidePanel::findHintTowards(Hint& hint, int page) const {
    if (page < 0 || page >= m_count || page == m_page) return false;
    int direction = page > m_page ? 1 : -1;
    if (m_turn == PageTurn::WrapRound) {
        // From page 4 to page 1 of 5 this is (1 - 4 + 5) % 5 = 2 steps forwards against 3
        // backwards, so the next arrow is chosen.
        const int forwards = (page - m_page + m_count) % m_count;
        direction = forwards <= m_count - forwards ? 1 : -1;
    }
    const stage::Sprite* arrow = direction < 0 ? m_previous : m_next;
    return arrow != nullptr && arrow->opacity() != kDimmed && arrow->numberOfRunningActions() == 0 &&
           tapOn(hint, *arrow);
}

void PagedSidePanel::dimArrowsAtEnds() {
    if (m_turn == PageTurn::WrapRound) return;
    // With a single page this test and the one below both hold, so both arrows are dimmed.
    if (m_previous != nullptr) m_previous->setOpacity(m_page == 0 ? kDimmed : kIdleOpacity);
    if (m_next != nullptr) m_next->setOpacity(m_page == m_count - 1 ? kDimmed : kIdleOpacity);
}

float fittedScale(const stage::Node& picture, PanelFit fit) {
    const stage::Size size = picture.contentSize();
    // The negated comparisons catch NaN as well as zero, before either side is used as a divisor.
    if (!(size.width > 0.0f) || !(size.height > 0.0f)) return 1.0f;
    // Only the longer side decides: a picture of 300 by 200 with 150 across gives 0.5.
    return size.width >= size.height ? fit.across / size.width : fit.high / size.height;
}

float fittedScale(const stage::Node& picture, float side) {
    return fittedScale(picture, PanelFit{side, side});
}
