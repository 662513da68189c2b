#include "activities/frame/PagedList.h"

#include <algorithm>
#include <cassert>

#include "common/ButtonPress.h"
#include "common/SceneHelpers.h"
#include "engine/scene/EaseActions.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr std::uint8_t kBrightArrowOpacity = 255;

bool takesTap(const stage::Sprite* arrow, stage::Vec2 world) {
    if (arrow == nullptr || arrow->opacity() != kBrightArrowOpacity) return false;
    return isPressableAt(*arrow, arrow->parent()->convertToNodeSpace(world), 0.0f);
}

}  // namespace

PagedList::PagedList(int perPage, PageGrowth growth, PanelFit fit)
    : m_perPage(std::max(1, perPage)), m_growth(growth), m_fit(fit) {}

void PagedList::setArrows(stage::Sprite* previous, stage::Sprite* next) {
    m_previous = previous;
    m_next = next;
}

void PagedList::addList() {
    m_lists.emplace_back();
}

void PagedList::add(stage::Sprite* picture, int number) {
    assert(!m_lists.empty() && "addList() before add()");
    if (m_lists.empty()) addList();
    m_lists.back().push_back({picture, number});
}

int PagedList::count(int list) const {
    if (list < 0 || list >= listCount()) return 0;
    return static_cast<int>(m_lists[static_cast<std::size_t>(list)].size());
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

bool PagedList::onPage(int list, int index) const {
    return list == m_list && index / m_perPage == m_page;
}

void PagedList::place(int list, int page) {
    layOut(list, page, false);
}

void PagedList::show(int list, int page) {
    layOut(list, page, true);
}

void PagedList::layOut(int list, int page, bool grow) {
    m_list = std::clamp(list, 0, std::max(0, listCount() - 1));
    const int lastPage = std::max(0, (count(m_list) - 1) / m_perPage);
    m_page = std::clamp(page, 0, lastPage);
    for (int l = 0; l < listCount(); ++l) {
        for (int i = 0; i < count(l); ++i) {
            stage::Sprite* shown = picture(l, i);
            if (grow) shown->stopAllActions();
            shown->setScale(0.0f);
            if (!onPage(l, i)) continue;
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
    if (m_previous != nullptr) m_previous->setOpacity(m_page == 0 ? kDimArrowOpacity : kBrightArrowOpacity);
    if (m_next != nullptr) m_next->setOpacity(m_page == lastPage ? kDimArrowOpacity : kBrightArrowOpacity);
}

int PagedList::arrowAt(stage::Vec2 world) const {
    if (takesTap(m_next, world)) return 1;
    if (takesTap(m_previous, world)) return -1;
    return 0;
}

void PagedList::turnPage(int step) {
    stage::Sprite* arrow = step > 0 ? m_next : m_previous;
    if (arrow == nullptr) return;
    TapButton();
    arrow->runAction(pressPulse());
    show(m_list, m_page + step);
}

int PagedList::pictureAt(stage::Vec2 world, float smallestScale) const {
    for (int i = 0; i < count(m_list); ++i) {
        const stage::Sprite& shown = *picture(m_list, i);
        if (isPressableAt(shown, shown.parent()->convertToNodeSpace(world), smallestScale)) return i;
    }
    return -1;
}
