/*
 * Holds the vocabulary tables, the shipped manifest and the manifest's opening comment against
 * each other. The comment is cut into a set of plain words in which the tables' names are looked
 * up, so a name added to a table without a mention there fails. The other tests check that shape
 * names are distinct and that the shipped manifest parses without errors.
 */
#include "tools/artgen/Vocabulary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "tools/artgen/ManifestParser.h"
#include "tools/artgen/tests/Drawing.h"

namespace artgen {
namespace {

using drawing::kShippedManifest;
using drawing::readFile;

// The words of the comment block that opens the manifest, where the vocabulary is told.
std::set<std::string> documentedWords() {
    std::istringstream header(readFile(kShippedManifest / "common.txt"));
    std::set<std::string> words;
    const std::regex word("[A-Za-z][A-Za-z0-9]*");
    // Blank lines do not end the header; the first line with text but no leading # does, so later
    // comments are not counted.
    for (std::string line; std::getline(header, line) && (line.empty() || line[0] == '#');) {
        for (std::sregex_iterator it(line.begin(), line.end(), word), end; it != end; ++it)
            words.insert(it->str());
    }
    return words;
}

TEST(Vocabulary, TheManifestsHeaderTellsEveryShapeSceneBodyAndKey) {
    const std::set<std::string> words = documentedWords();
    ASSERT_FALSE(words.empty()) << "no header in " << (kShippedManifest / "common.txt");
    // The match is case-sensitive and on whole words; a name containing anything but letters and
    // digits would not be found, as the pattern splits there.
    const auto expect = [&words](std::string_view name, std::string_view what) {
        EXPECT_TRUE(words.contains(std::string(name)))
            << what << " '" << name << "' is not told in common.txt";
    };
    for (const ShapeInfo& shape : Vocabulary::shapes()) {
        expect(shape.name, "shape");
        for (const KeySpec& key : shape.keys) {
            expect(key.name, "key");
            for (std::string_view w : key.words) expect(w, "word");
        }
    }
    for (const ShapeInfo& scene : Vocabulary::scenes()) expect(scene.name, "scene");
    for (const BodyKindInfo& kind : Vocabulary::bodyKinds()) {
        expect(kind.name, "body kind");
        for (const KeySpec& key : kind.keys) expect(key.name, "key");
    }
    for (const KeySpec& key : Vocabulary::pictureKeys()) expect(key.name, "key");
}

TEST(Vocabulary, NamesAreUniqueAcrossTheFamilies) {
    std::set<std::string_view> names;
    for (const ShapeInfo& shape : Vocabulary::shapes())
        EXPECT_TRUE(names.insert(shape.name).second) << shape.name;
    // Compares addresses: the lookup has to return the table's own element, not an equal copy.
    for (const ShapeInfo& shape : Vocabulary::shapes()) EXPECT_EQ(Vocabulary::shape(shape.name), &shape);
}

TEST(Vocabulary, TheShippedManifestReadsWithoutAMistake) {
    const Manifest manifest = ManifestParser::parse(drawing::shippedManifest());
    for (const ManifestError& error : manifest.errors) ADD_FAILURE() << error.message;
    // Keeps a nearly empty parse from passing merely because it reports no errors.
    EXPECT_GT(manifest.entries.size(), 100u);
}

}  // namespace
}  // namespace artgen
