#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace stage {

using StoreValue = std::variant<bool, float>;
using StoreValues = std::map<std::string, StoreValue>;

// The settings file read back: every good line, and what was wrong with the rest.
struct StoreDocument {
    StoreValues values;  // a key given twice keeps its later value
    int badLines = 0;    // lines that are not settings, a missing or wrong header included
    // The end marker closed the file, with nothing after it; false for a file cut short.
    bool complete = false;
};

// The settings file's text, one setting a line between a header and an end marker:
//
//   velvetlantern-store 1
//   bool sound%20on true
//   float music 0.75
//   end
//
// Keys are percent-escaped so that spaces and line breaks in them cannot break a line apart.
// Floats are written in their shortest form that reads back to the same bits. The end marker
// lets a file cut short be told apart from a complete one; a last line without its line break
// is taken as cut, never as a setting, since it may have lost its last digits.
[[nodiscard]] std::string writeStoreDocument(const StoreValues& values);
[[nodiscard]] StoreDocument readStoreDocument(std::string_view text);

}  // namespace stage
