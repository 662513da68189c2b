#pragma once

#include "activities/frame/Hint.h"
#include "common/LayoutTable.h"
#include "engine/core/Vec2.h"

namespace stage {
class Node;
class Sprite;
}  // namespace stage

// Which screen edge a side panel stands at; its two halves mirror each other about its axis.
enum class PanelEdge { Left, Right };
// What an arrow does at the last page: wraps round to the first, or stops there and dims.
enum class PageTurn { WrapRound, StopAtEnds };

// The vertical panel of tools or items at the side of the styling and spa scenes: one
// "SidePanel.png" and its mirrored copy as one panel, two "Side_Panel_Next.png" arrows at its
// ends that step through its pages, and the page on show. What a page shows is the scene's own.
class PagedSidePanel {
public:
    // The picture of both arrows, by which a player who looks for a page arrow knows one.
    static constexpr const char* kArrowPicture = "Side_Panel_Next.png";

    // Builds the panel as a child of `parent`: anchored on its axis at `position`, the half that
    // faces the screen's middle mirrored, at `scale`.
    void build(stage::Node& parent, PanelEdge edge, stage::Vec2 position, int z, float scale);
    // The arrows, children of `arrowParent` (the panel itself, or the scene): the previous one
    // points up at `previousAt`, the next one down at `nextAt`.
    void addArrows(stage::Node& arrowParent, stage::Vec2 previousAt, stage::Vec2 nextAt, int z);
    // The number of pages and what happens past the last; shows page 0.
    void setPages(int count, PageTurn turn);

    [[nodiscard]] stage::Sprite* panel() const { return m_panel; }
    [[nodiscard]] stage::Sprite* previousArrow() const { return m_previous; }
    [[nodiscard]] stage::Sprite* nextArrow() const { return m_next; }
    [[nodiscard]] int page() const { return m_page; }
    [[nodiscard]] int pageCount() const { return m_count; }
    // The whole board, both halves, in the panel's own space: what its pictures stand on.
    [[nodiscard]] PictureArea board() const;

    // A point of the world in the panel's own space, where its pictures are placed and hit.
    [[nodiscard]] stage::Vec2 toPanelSpace(stage::Vec2 worldPoint) const;
    // The arrow under a world point that can turn the page: -1 the previous, +1 the next, 0 none.
    [[nodiscard]] int arrowAt(stage::Vec2 worldPoint) const;
    // Turns one page in `direction` (-1 or +1), the arrow pulsing to `pressedScale` and back in
    // 0.4 s; returns the page now on show.
    int turn(int direction, float pressedScale);

    // A tap on the arrow that leads towards `page` (the shorter way round on a panel that wraps,
    // the next arrow when both ways are as long). False when that page is on show, or when the
    // arrow cannot take a tap now: dimmed at an end, still pulsing from the last tap, or off the
    // screen.
    bool findHintTowards(Hint& hint, int page) const;

private:
    void dimArrowsAtEnds();

    stage::Sprite* m_panel = nullptr;
    PanelEdge m_edge = PanelEdge::Left;
    stage::Sprite* m_previous = nullptr;
    stage::Sprite* m_next = nullptr;
    int m_page = 0;
    int m_count = 1;
    PageTurn m_turn = PageTurn::WrapRound;
};

// The box a panel picture is fitted into: `across` units wide when the picture is at least as
// wide as tall, else `high` units tall.
struct PanelFit {
    float across;
    float high;
};

// The scale that fits a panel picture into `fit`; 1 for a picture without size (a missing
// file), which no scale could fit.
[[nodiscard]] float fittedScale(const stage::Node& picture, PanelFit fit);
// The scale at which a panel picture's larger side measures `side` units.
[[nodiscard]] float fittedScale(const stage::Node& picture, float side = 150.0f);
