/*
 * Builds one small manifest into a temporary folder and checks the result both as the builder
 * reports it and as it stands on disk. The tests share the fixture's build(), which parses the
 * manifest anew each time, so runs differ only in the target folder, the worker count and what a
 * test put in the folder beforehand.
 */
#include "tools/artgen/PackBuilder.h"

#include <gtest/gtest.h>

#include "tools/artgen/tests/TempFolder.h"

namespace artgen {
namespace {

// Ten lines but nine files: the body line makes none and only gives Level1.png a face to draw on.
// A line added here changes the counts by kind and the total of 9 below.
const char* const kSmallPack =
    "picture star1.png 32x32 star\n"
    "picture MS_play.png 220x120 button icon=play label=Play\n"
    "body f face centre=150,240 size=160,200 who=groom\n"
    "picture Level1.png 300x480 face body=f at=150,240\n"
    "background LS_Bg.png 1024x768 festive\n"
    "sound TapItem.mp3 tap\n"
    "sound \"Mask Apply.mp3\" rub\n"
    "music music.mp3 seconds=2.4\n"
    "speech Say_Level1.mp3 \"Wash her hands with the shower!\"\n"
    "particle ToolCompletion.plist texture=star1.png preset=trail\n";

class PackBuilderTest : public ::testing::Test {
protected:
    // Checks the parse with EXPECT because gtest's ASSERT macros need a function returning void;
    // the build therefore runs even after a parse error.
    PackResult build(const std::filesystem::path& into, int workers) const {
        const Manifest manifest = ManifestParser::parse(kSmallPack);
        EXPECT_TRUE(manifest.errors.empty());
        return PackBuilder(into, VL_ARTGEN_FONT, workers).build(manifest.entries, manifest.bodies);
    }
    TempFolder folder;
};

TEST_F(PackBuilderTest, MakesEveryEntryAndCountsThemByKind) {
    const PackResult result = build(folder.path(), 2);
    EXPECT_TRUE(result.failures.empty());
    EXPECT_EQ(result.made[static_cast<std::size_t>(AssetKind::Picture)], 3);
    EXPECT_EQ(result.made[static_cast<std::size_t>(AssetKind::Background)], 1);
    EXPECT_EQ(result.made[static_cast<std::size_t>(AssetKind::Sound)], 2);
    EXPECT_EQ(result.made[static_cast<std::size_t>(AssetKind::Music)], 1);
    EXPECT_EQ(result.made[static_cast<std::size_t>(AssetKind::Particle)], 1);
    EXPECT_EQ(result.made[static_cast<std::size_t>(AssetKind::Speech)], 1);
    // A sentence takes a second or two to say: far more than an encoder's empty frames.
    EXPECT_GT(std::filesystem::file_size(folder / "Say_Level1.mp3"), 8000u);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "Mask Apply.mp3"));
    for (const auto& item : std::filesystem::directory_iterator(folder.path()))
        EXPECT_NE(item.path().extension(), ".part") << "left behind: " << item.path();
}

TEST_F(PackBuilderTest, GivesTheSameBytesWhateverTheNumberOfWorkers) {
    // ASSERT stops the test here on a failed build, before directory_iterator could throw on a
    // missing folder.
    ASSERT_TRUE(build(folder / "one", 1).failures.empty());
    ASSERT_TRUE(build(folder / "four", 4).failures.empty());
    int compared = 0;
    for (const auto& item : std::filesystem::directory_iterator(folder / "one")) {
        const std::string name = item.path().filename().string();
        SCOPED_TRACE(name);
        EXPECT_EQ(folder.read("one/" + name), folder.read("four/" + name));
        ++compared;
    }
    // Guards against a loop that compared nothing: 3 pictures, 1 background, 2 sounds, 1 music, 1
    // particle and 1 speech.
    EXPECT_EQ(compared, 9);
}

TEST_F(PackBuilderTest, RemovesPackFilesTheManifestNoLongerNames) {
    // These must exist before the build, which removes the two with pack extensions and leaves the
    // .txt.
    folder.write("Old_Item.png", "stale");
    folder.write("gone.mp3", "stale");
    folder.write("readme.txt", "kept: not a pack file");
    const PackResult result = build(folder.path(), 2);
    EXPECT_EQ(result.removedStale, 2);
    EXPECT_FALSE(std::filesystem::exists(folder / "Old_Item.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "gone.mp3"));
    EXPECT_TRUE(std::filesystem::exists(folder / "readme.txt"));
    EXPECT_TRUE(std::filesystem::exists(folder / "MS_play.png"));
}

TEST_F(PackBuilderTest, ReportsAFolderThatCannotBeMade) {
    // A regular file as parent makes creating the folder fail whatever the user's permissions.
    folder.write("file", "a file where the folder should go");
    const PackResult result = build(folder / "file" / "assets", 2);
    // Must be ASSERT, since the next line reads failures[0].
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_NE(result.failures[0].find("cannot create"), std::string::npos);
    EXPECT_EQ(result.total(), 0);
}

}  // namespace
}  // namespace artgen
