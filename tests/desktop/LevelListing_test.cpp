/*
 * Splits levelListing() into lines and holds each against the levelTable() row of the same index,
 * so a missing, extra or reordered row fails.
 */
#include "desktop/LevelListing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "menus/LevelTable.h"

TEST(LevelListing, ListsEveryRowOfTheLevelTableInOrder) {
    std::istringstream lines(levelListing());
    std::vector<std::string> listed;
    for (std::string line; std::getline(lines, line);) listed.push_back(line);
    const auto table = levelTable();
    // The loop indexes listed by table row, so a count mismatch has to end the test here.
    ASSERT_EQ(listed.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const LevelEntry& entry = table[i];
        const std::string& line = listed[i];
        SCOPED_TRACE(line);
        // atoi stops at the first non-digit, so the level number has to open the line.
        EXPECT_EQ(std::atoi(line.c_str()), entry.level);
        EXPECT_NE(line.find(std::string(entry.scene)), std::string::npos);
        EXPECT_EQ(line.find("then") != std::string::npos, !entry.handsOverTo.empty());
        EXPECT_EQ(line.find("no scene yet") != std::string::npos, entry.create == nullptr);
    }
}
