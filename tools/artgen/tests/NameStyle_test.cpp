/*
 * Checks that a name's number is its last run of digits before the extension: RD_Use_1_Item_10.png
 * gives 10, Sparkle_2.mp3 gives 2, and brush.png, with no digits, gives 1.
 */
#include "tools/artgen/NameStyle.h"

#include <gtest/gtest.h>

namespace artgen {
namespace {

TEST(NameStyle, TheNumberIsTheLastNumberOfTheNameWithoutItsExtension) {
    const std::pair<const char*, int> cases[] = {
        {"RD_Use_1_Item_10.png", 10},
        {"Level3.png", 3},
        {"RD_Use_3_Item_0.png", 0},
        {"brush.png", 1},
        {"MV_Hair10.png", 10},
        {"Pedicure_Finger_Hair_Girl5.png", 5},
        {"mp3.png", 3},
        {"Sparkle_2.mp3", 2},
    };
    for (const auto& [name, number] : cases) EXPECT_EQ(NameStyle(name).number(), number) << name;
}

}  // namespace
}  // namespace artgen
