/*
 * Runs the generator's command line inside the test process, with string streams in place of the
 * console and a temporary folder for its files. The tests fix the exit codes: 0 for success, 1
 * when the input cannot be read or holds mistakes, and 2 with the usage text for bad arguments.
 * They also check that a manifest with mistakes leaves no output behind.
 */
#include "tools/artgen/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "tools/artgen/Vocabulary.h"
#include "tools/artgen/tests/TempFolder.h"

namespace artgen {
namespace {

class CommandLineTest : public ::testing::Test {
protected:
    // The program name fills the first place, as it does in argv. The views point into the
    // by-value parameter, which lives until the call returns. Text in out and err adds up over
    // several runs in one test.
    int run(std::vector<std::string> arguments) {
        std::vector<std::string_view> views{"vl_artgen"};
        for (const std::string& argument : arguments) views.emplace_back(argument);
        return CommandLine::run(views, out, err);
    }
    TempFolder folder;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(CommandLineTest, MalformedManifestFailsNamingTheLineAndWritesNothing) {
    folder.write("manifest.txt", "# menus\npicture MS_play.png 220x120 tick\nsound TapItem.mp3 bang\n");
    const std::string manifest = (folder / "manifest.txt").string();
    EXPECT_EQ(run({manifest, (folder / "assets").string(), "--stamp", (folder / "stamp").string()}), 1);
    EXPECT_NE(err.str().find(manifest + ":3: unknown sound style 'bang'"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(folder / "assets"));
    EXPECT_FALSE(std::filesystem::exists(folder / "stamp"));
}

TEST_F(CommandLineTest, GoodManifestMakesThePackThenTheStamp) {
    folder.write("manifest.txt",
                 "picture MS_play.png 220x120 button icon=play\nsound \"Vacum Cleaner.mp3\" hum\n");
    EXPECT_EQ(run({(folder / "manifest.txt").string(), (folder / "assets").string(), "--stamp",
                   (folder / "stamp").string(), "--jobs", "2"}),
              0)
        << err.str();
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "assets" / "MS_play.png"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "assets" / "Vacum Cleaner.mp3"));
    // The stamp lists the files made, one to a line, in the order of the manifest.
    EXPECT_EQ(folder.read("stamp"), "MS_play.png\nVacum Cleaner.mp3\n");
    EXPECT_NE(out.str().find("2 files"), std::string::npos) << out.str();
}

TEST_F(CommandLineTest, AFolderOfManifestsIsOnePackWithMistakesNamedInTheirOwnFile) {
    folder.write("pack/a.txt", "picture star1.png 32x32 star\n# spa\n");
    folder.write("pack/b.txt", "particle Spark.plist texture=star1.png preset=burst\nsound Tap.mp3 bang");
    // Its text would be a malformed line if it were read, so the second run's success also shows
    // that this file is passed over.
    folder.write("pack/notes.md", "not a manifest");
    const std::string pack = (folder / "pack").string();
    EXPECT_EQ(run({pack, (folder / "assets").string()}), 1);
    EXPECT_NE(err.str().find((folder / "pack" / "b.txt").string() + ":2: unknown sound style 'bang'"),
              std::string::npos)
        << err.str();

    folder.write("pack/b.txt", "particle Spark.plist texture=star1.png preset=burst\n");
    // Clears the first run's messages, so a failure below prints just those of the second.
    err.str("");
    EXPECT_EQ(run({pack, (folder / "assets").string()}), 0) << err.str();
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "assets" / "Spark.plist"));
}

TEST_F(CommandLineTest, DrawsEveryShapeAndSceneOfTheVocabulary) {
    EXPECT_EQ(run({"--vocabulary", (folder / "vocabulary").string(), "--jobs", "4"}), 0) << err.str();
    for (const ShapeInfo& shape : Vocabulary::shapes())
        EXPECT_TRUE(
            std::filesystem::is_regular_file(folder / "vocabulary" / (std::string(shape.name) + ".png")))
            << shape.name;
    // Scene files carry a prefix, which keeps a scene and a shape of the same name from sharing a
    // file.
    for (const ShapeInfo& scene : Vocabulary::scenes())
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / "vocabulary" /
                                                     ("scene-" + std::string(scene.name) + ".png")));
    EXPECT_EQ(run({"--vocabulary"}), 2);
}

TEST_F(CommandLineTest, RejectsBadArgumentsWithTheUsage) {
    folder.write("manifest.txt", "picture MS_play.png 220x120 tick\n");
    const std::string manifest = (folder / "manifest.txt").string();
    // In order: nothing at all, no output folder, one argument too many, zero jobs, jobs that are
    // not a number, an unknown option, and an option without its value.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {manifest},
        {manifest, "a", "b"},
        {manifest, "a", "--jobs", "0"},
        {manifest, "a", "--jobs", "many"},
        {manifest, "a", "--colour"},
        {manifest, "a", "--stamp"},
    };
    for (const auto& arguments : cases) {
        // Without this the usage text of an earlier case would satisfy the check for a later one.
        err.str("");
        EXPECT_EQ(run(arguments), 2);
        EXPECT_NE(err.str().find("usage: vl_artgen"), std::string::npos);
    }
    // These arguments are well formed and just name a missing file, so the result is 1 and not the
    // usage code 2.
    EXPECT_EQ(run({(folder / "missing.txt").string(), "a"}), 1);
    EXPECT_NE(err.str().find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace artgen
