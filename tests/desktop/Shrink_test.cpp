/*
 * Checks that shrinkList cuts a failing list down to the items its failure needs, keeping their
 * order. It is given the items, a predicate that says whether a shorter list still fails, and a
 * budget that it counts down as it calls the predicate. The table cases have budget to spare and
 * must reach the exact minimum; the last test cuts the budget short and expects a list that still
 * fails.
 */
#include "desktop/Shrink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace {

using List = std::vector<int>;

bool has(const List& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

List upTo(int count) {
    List list(static_cast<std::size_t>(count));
    std::iota(list.begin(), list.end(), 0);
    return list;
}

struct ShrinkCase {
    std::string name;
    List items;
    std::function<bool(const List&)> stillFails;
    List shrunk;
};

// Faults as a dead end has them: one touch that does it, two far apart that do it together, an
// order that matters, or nothing at all.
std::vector<ShrinkCase> cases() {
    return {
        {.name = "OneItemDoesIt",
         .items = upTo(40),
         .stillFails = [](const List& l) { return has(l, 27); },
         .shrunk = {27}},
        {.name = "TwoItemsFarApartDoItTogether",
         .items = upTo(40),
         .stillFails = [](const List& l) { return has(l, 3) && has(l, 36); },
         .shrunk = {3, 36}},
        {.name = "AnOrderThatMattersIsKept",
         .items = {5, 9, 1, 7, 2},
         .stillFails =
             [](const List& l) {
                 // The second search stops at the 7, so it finds a 9 only if it comes earlier. A 9
                 // that is missing or comes later yields the end of that range, which is seven
                 // itself.
                 const auto seven = std::find(l.begin(), l.end(), 7);
                 return seven != l.end() && std::find(l.begin(), seven, 9) != seven;
             },
         .shrunk = {9, 7}},
        {.name = "NothingIsNeeded",
         .items = upTo(9),
         .stillFails = [](const List&) { return true; },
         .shrunk = {}},
    };
}

class ShrinkList : public testing::TestWithParam<ShrinkCase> {};

}  // namespace

TEST_P(ShrinkList, KeepsOnlyWhatTheFailureNeeds) {
    const ShrinkCase& c = GetParam();
    int budget = 1000;
    EXPECT_EQ(shrinkList(c.items, c.stillFails, budget), c.shrunk);
    // Budget left over shows that shrinking finished by itself and was not cut off.
    EXPECT_GT(budget, 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, ShrinkList, testing::ValuesIn(cases()),
                         [](const auto& named) { return named.param.name; });

TEST(ShrinkList, StopsWhenItsBudgetIsSpentWithWhatStillFails) {
    int calls = 0;
    int budget = 5;
    const List shrunk = shrinkList(
        upTo(64),
        [&calls](const List& l) {
            ++calls;
            return has(l, 10) && has(l, 50);
        },
        budget);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(budget, 0);
    EXPECT_TRUE(has(shrunk, 10) && has(shrunk, 50));
    // Even five calls must remove something.
    EXPECT_LT(shrunk.size(), 64u);
}
