#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace stage {

// One <key> of a property list's dictionary and the element after it: its name ("real",
// "string", "true", ...) and its text.
struct PlistEntry {
    std::string key;
    std::string valueKind;
    std::string valueText;
};

// Reads the dictionary of an XML property list (<plist><dict> or a bare <dict>) into its entries,
// in the file's order. False, with the reason in `error`, for a document that is not XML or holds
// no dictionary. Natively pugixml parses the document; a browser build uses the browser's own
// XML parser.
bool readPlistDictionary(std::span<const std::uint8_t> bytes, std::vector<PlistEntry>& entries,
                         std::string& error);

}  // namespace stage
