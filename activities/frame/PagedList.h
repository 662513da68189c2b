#pragma once

#include <vector>

#include "activities/frame/Hint.h"
#include "activities/frame/PagedSidePanel.h"
#include "engine/core/Vec2.h"

namespace stage {
class Sprite;
}

// How the pictures of a page come in: they grow from nothing to their fitted scale in `seconds`
// with an elastic swing of `period`, easing out (overshooting at the end) or in.
struct PageGrowth {
    float seconds;
    float period;
    bool easeOut;
};

// Pictures shown a few at a time in the slots of a paged side panel, whose arrows stop at the
// ends. It holds one or more lists (a column of tools is one list; the items of each category
// are one list each, sharing the slots and the arrows); one page of one list is on show and
// every other picture is shrunk to nothing, so that it can be neither seen nor hit.
class PagedList {
public:
    PagedList(int perPage, PageGrowth growth, PanelFit fit);

    // The panel whose arrows page the list; a list without one never pages.
    void setPanel(PagedSidePanel& panel) { m_panel = &panel; }
    // Starts a new list; add() fills the list started last.
    void addList();
    // `number` is the picture's own 1-based number in its list's file-name pattern.
    void add(stage::Sprite* picture, int number);

    [[nodiscard]] int perPage() const { return m_perPage; }
    [[nodiscard]] int listCount() const { return static_cast<int>(m_lists.size()); }
    [[nodiscard]] int count(int list) const;
    [[nodiscard]] int pageCount(int list) const;
    [[nodiscard]] stage::Sprite* picture(int list, int index) const;
    [[nodiscard]] int number(int list, int index) const;
    // The scale that fits the picture as it is now into the list's box.
    [[nodiscard]] float fittedScale(int list, int index) const;
    [[nodiscard]] stage::Sprite* previousArrow() const;
    [[nodiscard]] stage::Sprite* nextArrow() const;

    [[nodiscard]] int shownList() const { return m_list; }
    [[nodiscard]] int page() const { return m_page; }

    // The first page of `list` at once, as a column is built: its pictures at their fitted scale,
    // every other picture at scale 0, the arrows dimmed at the ends.
    void place(int list);
    // The same, but every picture stops what it was doing and the page's pictures grow in.
    void show(int list);

    // +1 when the next arrow takes a tap at `world`, -1 for the previous one, 0 for neither. An
    // arrow takes a tap when it is bright and not still answering the last one.
    [[nodiscard]] int arrowAt(stage::Vec2 world) const;
    // A tap on an arrow (`step` from arrowAt()): its press pulse, and the page it leads to grows in.
    void turnPage(int step);
    // The first picture of the shown list that takes a tap at `world` (it is on show, at rest
    // and larger than `smallestScale`); -1 for none.
    [[nodiscard]] int pictureAt(stage::Vec2 world, float smallestScale) const;

    // A tap that leads to picture `index` of the shown list: on the picture when its page is on
    // show, else on the arrow towards its page. False when neither takes a tap now.
    bool findHintTowards(Hint& hint, int index, float smallestScale) const;
    // A tap on the first picture of the page on show that takes one; false for none.
    bool findHintOnPage(Hint& hint, float smallestScale) const;

private:
    struct Entry {
        stage::Sprite* picture;
        int number;
    };

    [[nodiscard]] const Entry& entry(int list, int index) const;
    void startList(int list);
    void layOut(bool grow);

    int m_perPage;
    PageGrowth m_growth;
    PanelFit m_fit;
    PagedSidePanel* m_panel = nullptr;
    std::vector<std::vector<Entry>> m_lists;
    int m_list = 0;
    int m_page = 0;
};
