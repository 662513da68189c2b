/*
 * Parses a property list held in memory with pugixml and flattens its outer dictionary into key,
 * element name and text, leaving the conversion of values to the caller.
 */
#include "engine/particles/PlistDictionary.h"

#include <pugixml.hpp>

namespace stage {
namespace {

pugi::xml_node findDictionary(const pugi::xml_document& document) {
    if (pugi::xml_node dict = document.child("plist").child("dict")) return dict;
    return document.child("dict");
}

}  // namespace

bool readPlistDictionary(std::span<const std::uint8_t> bytes, std::vector<PlistEntry>& entries,
                         std::string& error) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size());
    if (!parsed) {
        error = std::string("not a readable XML document (") + parsed.description() + ")";
        return false;
    }
    const pugi::xml_node dict = findDictionary(document);
    if (!dict) {
        error = "no <dict> in the property list";
        return false;
    }
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // Whatever element follows the key is its value; after a last key with none, pugixml's
        // null node gives an empty kind and text.
        const pugi::xml_node value = key.next_sibling();
        entries.push_back({key.text().get(), value.name(), value.text().get()});
    }
    return true;
}

}  // namespace stage
