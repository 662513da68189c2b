/*
 * Hands pictures to ScreenshotWriter and reads the files back after finish has returned or the
 * writer has been destroyed, the two points by which they must be on disk. A file that cannot be
 * written must not cost the ones after it.
 */
#include "desktop/ScreenshotWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ScratchDirectory.h"

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(ScreenshotWriter, WritesEveryFileInTheOrderGiven) {
    ScratchDirectory dir;
    ScreenshotWriter writer;
    // The same file twice: the later picture is what stays.
    writer.write(dir / "a.png", bytesOf("first"));
    writer.write(dir / "b.png", bytesOf("second"));
    writer.write(dir / "a.png", bytesOf("third"));
    EXPECT_TRUE(writer.finish().empty());
    EXPECT_EQ(dir.read("a.png"), "third");
    EXPECT_EQ(dir.read("b.png"), "second");
}

TEST(ScreenshotWriter, TellsOnceOfEachFileItCouldNotWrite) {
    ScratchDirectory dir;
    ScreenshotWriter writer;
    writer.write(dir / "missing/folder.png", bytesOf("lost"));
    writer.write(dir / "kept.png", bytesOf("kept"));
    const std::vector<std::string> failures = writer.finish();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].rfind(dir / "missing/folder.png: ", 0), 0u) << failures[0];
    EXPECT_EQ(dir.read("kept.png"), "kept");
    // The first finish handed the failure over, so a second one has nothing left to tell.
    EXPECT_TRUE(writer.finish().empty());
}

TEST(ScreenshotWriter, WritesWhatIsLeftWhenItGoes) {
    ScratchDirectory dir;
    {
        // The inner scope destroys the writer, with no call to finish, before the file is read.
        ScreenshotWriter writer;
        writer.write(dir / "last.png", bytesOf("last"));
    }
    EXPECT_EQ(dir.read("last.png"), "last");
}

}  // namespace
