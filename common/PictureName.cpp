#include "common/PictureName.h"

#include <cstdio>

namespace {

// Longer than any name of the pack; a longer result is cut, never written past.
constexpr std::size_t kLongestName = 128;

}  // namespace

std::string pictureName(const char* pattern, int number) {
    char name[kLongestName];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

std::string pictureName(const char* pattern, int first, int second) {
    char name[kLongestName];
    std::snprintf(name, sizeof name, pattern, first, second);
    return name;
}
