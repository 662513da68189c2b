/*
 * Reads and writes floating-point numbers through <charconv> where the library's feature macro
 * says it can. Otherwise both readNumber() overloads share readWith(), which holds strtof and
 * strtod to the from_chars rules, and writeShortest() tries growing precisions.
 */
#include "engine/core/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace stage {

#if defined(__cpp_lib_to_chars)

std::from_chars_result readNumber(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

std::from_chars_result readNumber(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

std::to_chars_result writeShortest(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}

#else

namespace {

// The end of the hex prefix's "0" when the text starts with one (std::from_chars reads "0x1p3"
// as 0 and stops at the 'x'), else `last`.
const char* beforeHexPrefix(const char* first, const char* last) {
    // The sign is stepped over first, so "-0x1p3" is cut to "-0".
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return p + 1;
    return last;
}

template <class Number, class Convert>
std::from_chars_result readWith(const char* first, const char* last, Number& value, Convert convert) {
    // strtof and strtod would accept a leading blank or '+'. Testing for an empty range first
    // keeps *first valid.
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)) != 0)
        return {first, std::errc::invalid_argument};
    // The C functions need a terminating null, which the caller's range may not have.
    const std::string text(first, beforeHexPrefix(first, last));
    char* end = nullptr;
    // A successful conversion leaves errno alone, so an older ERANGE would look like this one's.
    errno = 0;
    const Number read = convert(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    // `end` points into the copy; its offset gives the place in the caller's text.
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

}  // namespace

std::from_chars_result readNumber(const char* first, const char* last, float& value) {
    return readWith(first, last, value, [](const char* text, char** end) { return std::strtof(text, end); });
}

std::from_chars_result readNumber(const char* first, const char* last, double& value) {
    return readWith(first, last, value, [](const char* text, char** end) { return std::strtod(text, end); });
}

std::to_chars_result writeShortest(char* first, char* last, float value) {
    char text[48];
    // Nine significant digits always read back to the same float; fewer often do.
    for (int digits = 1; digits <= 9; ++digits) {
        // For 0.25f one digit gives "0.2", another float; two give "0.25" and the loop stops.
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        // NaN equals nothing, itself included, so the second test ends its loop at once.
        if (std::strtof(text, nullptr) == value || value != value) break;
    }
    const std::size_t length = std::strlen(text);
    // Without room for the whole text nothing is written; no null is added either way.
    if (static_cast<std::size_t>(last - first) < length) return {last, std::errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, std::errc()};
}

#endif

}  // namespace stage
