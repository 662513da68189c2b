/*
 * Shows one page of one list by scale alone: layOut() sets every picture to zero and brings back
 * those whose index falls on the current page. place() and show() choose a list and return to page
 * 0, while an arrow tap goes through arrowAt() to turnPage(), which takes the new page from the
 * panel. The panel keeps a page number of its own, so startList() resets both together. Lists have
 * to be filled before place() or show(), because the page count is handed to the panel there.
 */
#include "activities/frame/PagedList.h"

#include <algorithm>
#include <cassert>

#include "common/ButtonPress.h"
#include "common/SceneHelpers.h"
#include "engine/scene/EaseActions.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kArrowPressedScale = 0.9f;

}  // namespace

// The page size is at least 1, since page numbers come from dividing by it.
PagedList::PagedList(int perPage, PageGrowth growth, PanelFit fit)
    : m_perPage(std::max(1, perPage)), m_growth(growth), m_fit(fit) {}

void PagedList::addList() {
    m_lists.emplace_back();
}

void PagedList::add(stage::Sprite* picture, int number) {
    assert(!m_lists.empty() && "addList() before add()");
    // Where asserts are compiled out, a first list is started here, so that back() is not called
    // on an empty vector.
    if (m_lists.empty()) addList();
    m_lists.back().push_back({picture, number});
}

int PagedList::count(int list) const {
    if (list < 0 || list >= listCount()) return 0;
    return static_cast<int>(m_lists[static_cast<std::size_t>(list)].size());
}

int PagedList::pageCount(int list) const {
    // Rounds up: 7 pictures at 3 a page give (7 + 2) / 3 = 3 pages. An empty or unknown list still
    // counts as one page.
    return std::max(1, (count(list) + m_perPage - 1) / m_perPage);
}

const PagedList::Entry& PagedList::entry(int list, int index) const {
    return m_lists.at(static_cast<std::size_t>(list)).at(static_cast<std::size_t>(index));
}

stage::Sprite* PagedList::picture(int list, int index) const {
    return entry(list, index).picture;
}

int PagedList::number(int list, int index) const {
    return entry(list, index).number;
}

float PagedList::fittedScale(int list, int index) const {
    return ::fittedScale(*picture(list, index), m_fit);
}

stage::Sprite* PagedList::previousArrow() const {
    return m_panel != nullptr ? m_panel->previousArrow() : nullptr;
}

stage::Sprite* PagedList::nextArrow() const {
    return m_panel != nullptr ? m_panel->nextArrow() : nullptr;
}

void PagedList::place(int list) {
    startList(list);
    layOut(false);
}

void PagedList::show(int list) {
    startList(list);
    layOut(true);
}

void PagedList::startList(int list) {
    // The inner max keeps the upper bound at 0 when there are no lists, as std::clamp needs its
    // bounds in order.
    m_list = std::clamp(list, 0, std::max(0, listCount() - 1));
    m_page = 0;
    if (m_panel != nullptr) m_panel->setPages(pageCount(m_list), PageTurn::StopAtEnds);
}

void PagedList::layOut(bool grow) {
    for (int l = 0; l < listCount(); ++l) {
        for (int i = 0; i < count(l); ++i) {
            stage::Sprite* shown = picture(l, i);
            // A growth still running would go on writing the scale after it is set to zero below.
            if (grow) shown->stopAllActions();
            shown->setScale(0.0f);
            if (l != m_list || i / m_perPage != m_page) continue;
            if (!grow) {
                shown->setScale(fittedScale(l, i));
                continue;
            }
            auto scale = stage::ScaleTo::create(m_growth.seconds, fittedScale(l, i));
            if (m_growth.easeOut) {
                shown->runAction(stage::EaseElasticOut::create(std::move(scale), m_growth.period));
            } else {
                shown->runAction(stage::EaseElasticIn::create(std::move(scale), m_growth.period));
            }
        }
    }
}

int PagedList::arrowAt(stage::Vec2 world) const {
    if (m_panel == nullptr) return 0;
    const int step = m_panel->arrowAt(world);
    const stage::Sprite* arrow = step < 0 ? previousArrow() : nextArrow();
    // The panel's own test does not look at a running pulse, so it is checked here; otherwise a
    // quick second tap would turn another page.
    if (step == 0 || arrow == nullptr || arrow->numberOfRunningActions() > 0) return 0;
    return step;
}

void PagedList::turnPage(int step) {
    if (m_panel == nullptr || step == 0) return;
    TapButton();
    m_page = m_panel->turn(step, kArrowPressedScale);
    layOut(true);
}

int PagedList::pictureAt(stage::Vec2 world, float smallestScale) const {
    for (int i = 0; i < count(m_list); ++i) {
        const stage::Sprite& shown = *picture(m_list, i);
        if (isPressableAt(shown, shown.parent()->convertToNodeSpace(world), smallestScale)) return i;
    }
    return -1;
}

bool PagedList::findHintTowards(Hint& hint, int index, float smallestScale) const {
    if (index < 0 || index >= count(m_list)) return false;
    const int page = index / m_perPage;
    if (page == m_page) {
        const stage::Sprite& shown = *picture(m_list, index);
        return shown.numberOfRunningActions() == 0 && shown.scaleX() > smallestScale && tapOn(hint, shown);
    }
    return m_panel != nullptr && m_panel->findHintTowards(hint, page);
}

bool PagedList::findHintOnPage(Hint& hint, float smallestScale) const {
    const int first = m_page * m_perPage;
    // The last page may be short: with 7 pictures at 3 a page, page 2 runs from index 6 up to 7,
    // not 9.
    for (int i = first; i < std::min(first + m_perPage, count(m_list)); ++i) {
        if (findHintTowards(hint, i, smallestScale)) return true;
    }
    return false;
}
