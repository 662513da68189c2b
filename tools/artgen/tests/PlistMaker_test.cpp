/*
 * Checks the property lists from PlistMaker by parsing them again instead of comparing raw text.
 * readDictionary turns the top dictionary into a map and reports broken XML, keys without a value
 * and repeated keys on the way. One test then looks up entries for each particle preset, the other
 * for a file name with characters that XML reserves.
 */
#include "tools/artgen/PlistMaker.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>

#include "tools/artgen/tests/Entries.h"

namespace artgen {
namespace {

struct PlistValue {
    std::string type;
    std::string text;
};

// The top dictionary as key → (element name, text), read with an XML parser.
std::map<std::string, PlistValue> readDictionary(const std::string& xml) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_string(xml.c_str());
    EXPECT_TRUE(parsed) << parsed.description();
    const pugi::xml_node dict = document.child("plist").child("dict");
    EXPECT_TRUE(dict);
    std::map<std::string, PlistValue> values;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // The parser drops whitespace between elements by default, so the sibling right after a
        // key is its value even in indented text.
        const pugi::xml_node value = key.next_sibling();
        EXPECT_TRUE(value && std::string_view(value.name()) != "key")
            << "key without value: " << key.text().get();
        EXPECT_FALSE(values.contains(key.text().get())) << "key given twice: " << key.text().get();
        values[key.text().get()] = {value.name(), value.text().get()};
    }
    return values;
}

TEST(PlistMaker, EveryPresetIsAPropertyListWithAllTheEmitterKeys) {
    for (std::string_view preset : ManifestParser::particlePresets()) {
        SCOPED_TRACE(preset);
        const AssetEntry entry = entries::particle("drier.plist", "brush.png", std::string(preset));
        const auto values = readDictionary(PlistMaker::make(entry));
        for (std::string_view key : PlistMaker::numberKeys()) {
            SCOPED_TRACE(key);
            const auto it = values.find(std::string(key));
            // Asserted, not expected, because the lines below read through the iterator; a missing
            // key ends the whole test, later presets included.
            ASSERT_NE(it, values.end());
            EXPECT_TRUE(it->second.type == "real" || it->second.type == "integer") << it->second.type;
            std::size_t used = 0;
            (void)std::stod(it->second.text, &used);
            // A text such as 1.5x would parse as 1.5 with 3 of its 4 characters used, so the
            // counts differ unless the whole text is a number.
            EXPECT_EQ(used, it->second.text.size()) << it->second.text;
        }
        // Besides the numbers: its name, the blend and the texture.
        EXPECT_EQ(values.size(), PlistMaker::numberKeys().size() + 4);
        EXPECT_EQ(values.at("configName").text, "drier");
        EXPECT_EQ(values.at("textureFileName").type, "string");
        EXPECT_EQ(values.at("textureFileName").text, "brush.png");
        EXPECT_EQ(values.at("blendFuncSource").text, "770");
        EXPECT_EQ(values.at("blendFuncDestination").text, "1");
        EXPECT_GT(std::stod(values.at("maxParticles").text), 0.0);
        EXPECT_GT(std::stod(values.at("particleLifespan").text), 0.0);
    }
}

// The parser turns entities back into characters, so the name must come out as it went in; an
// unescaped angle bracket would open an element.
TEST(PlistMaker, EscapesTheTextureName) {
    const AssetEntry entry = entries::particle("a.plist", "salt & <pepper>.png", "trail");
    EXPECT_EQ(readDictionary(PlistMaker::make(entry)).at("textureFileName").text, "salt & <pepper>.png");
}

}  // namespace
}  // namespace artgen
