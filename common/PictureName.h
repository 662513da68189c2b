#pragma once

#include <string>

// The file that a "%d" pattern names for 1-based numbers: "MV_Hair%d.png" with 3 is
// "MV_Hair3.png", "MDV_Use_%d_Item_%d.png" with 1 and 2 is "MDV_Use_1_Item_2.png".
[[nodiscard]] std::string pictureName(const char* pattern, int number);
[[nodiscard]] std::string pictureName(const char* pattern, int first, int second);
