#pragma once

#include <charconv>

namespace stage {

// Floating-point std::from_chars and shortest std::to_chars, which some standard libraries (the
// browser build's libc++) still lack: there the C library stands in behind the same rules, so a
// text reads as the same number everywhere. A number has no leading blanks, no '+' and no hex
// prefix; reading stops where the number does.
std::from_chars_result readNumber(const char* first, const char* last, float& value);
std::from_chars_result readNumber(const char* first, const char* last, double& value);

// The shortest text that reads back to exactly `value`.
std::to_chars_result writeShortest(char* first, char* last, float value);

}  // namespace stage
