/*
 * Drives the styling scene's two paged columns, tools and items, through taps. Choosing a category
 * pages the tool column and taps its tool, which decides the list that pickItem then searches, so
 * the category has to come first. Taps that start an animation are followed by settle, so that the
 * next position is read from a column at rest.
 */
#include "tests/support/StylingDriver.h"

#include <gtest/gtest.h>

#include "activities/frame/PagedList.h"
#include "engine/scene/Sprite.h"

StylingScene& StylingDriver::scene() const {
    auto* layer = dynamic_cast<StylingScene*>(m_headless.runningLayer());
    EXPECT_NE(layer, nullptr) << "no styling scene is running";
    return *layer;
}

void StylingDriver::turnPage(const PagedList& column, int step) {
    const stage::Sprite* arrow = step > 0 ? column.nextArrow() : column.previousArrow();
    ASSERT_NE(arrow, nullptr) << "the column has no arrows";
    m_headless.tap(stage::HeadlessEngine::worldCentre(*arrow));
    settle();
}

void StylingDriver::pageTo(const PagedList& column, int page) {
    // The direction is worked out again on every try, and ten tries at most keep a column that
    // does not turn from looping for ever.
    for (int tries = 0; column.page() != page && tries < 10; ++tries)
        turnPage(column, page > column.page() ? 1 : -1);
    ASSERT_EQ(column.page(), page);
}

void StylingDriver::pickCategory(int c) {
    const PagedList& tools = scene().tools();
    // Whole division gives the page: entry 7 with 3 entries to a page is on page 2, counting from
    // 0.
    pageTo(tools, scene().toolEntry(c) / tools.perPage());
    m_headless.tap(stage::HeadlessEngine::worldCentre(*scene().tool(c)));
    settle();
}

void StylingDriver::pickItem(int number) {
    const PagedList& items = scene().items();
    const int list = items.shownList();
    for (int index = 0; index < items.count(list); ++index) {
        // The picture number and the place in the list are separate: the number finds the item,
        // the index gives its page and picture.
        if (items.number(list, index) != number) continue;
        pageTo(items, index / items.perPage());
        m_headless.tap(stage::HeadlessEngine::worldCentre(*items.picture(list, index)));
        settle();
        return;
    }
    ADD_FAILURE() << "category " << list << " has no item " << number;
}

void StylingDriver::choose(int c, int number) {
    pickCategory(c);
    pickItem(number);
}

void StylingDriver::chooseEveryCategory() {
    for (int c = 0; c < scene().categoryCount(); ++c) choose(c, 1);
}

void StylingDriver::tapSwitch() {
    ASSERT_NE(scene().layerSwitch(), nullptr);
    m_headless.tap(stage::HeadlessEngine::worldCentre(*scene().layerSwitch()));
    settle();
}
