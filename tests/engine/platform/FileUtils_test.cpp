#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "tests/support/ScratchDirectory.h"

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string textOf(const std::optional<std::vector<std::uint8_t>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

// Two asset folders, "first" and "second", both holding shared.txt; each also has a file of its own.
class FileUtilsSearch : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir.write("first/shared.txt", "from first");
        m_dir.write("first/only-first.txt", "first alone");
        m_dir.write("second/shared.txt", "from second");
        m_dir.write("second/sub/only-second.txt", "second alone");
    }

    ScratchDirectory m_dir;
    stage::FileUtils m_files;
};

TEST_F(FileUtilsSearch, SearchPathsAreNormalisedToEndInASlash) {
    m_files.setSearchPaths({m_dir / "first", m_dir / "second/"});
    EXPECT_EQ(m_files.searchPaths(), (std::vector<std::string>{m_dir / "first/", m_dir / "second/"}));
}

TEST_F(FileUtilsSearch, EarlierSearchPathWins) {
    m_files.setSearchPaths({m_dir / "first", m_dir / "second"});
    EXPECT_EQ(m_files.fullPathForFilename("shared.txt"), m_dir / "first/shared.txt");
    EXPECT_EQ(textOf(m_files.readFile("shared.txt")), "from first");
    EXPECT_EQ(textOf(m_files.readFile("sub/only-second.txt")), "second alone");

    m_files.setSearchPaths({m_dir / "second", m_dir / "first"});
    EXPECT_EQ(textOf(m_files.readFile("shared.txt")), "from second");
    EXPECT_EQ(textOf(m_files.readFile("only-first.txt")), "first alone");
}

TEST_F(FileUtilsSearch, MissingFilesAndDirectoriesAreNotFound) {
    m_files.setSearchPaths({m_dir / "first", m_dir / "second"});
    for (const std::string name : {"absent.txt", "sub", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(m_files.fullPathForFilename(name), "");
        EXPECT_FALSE(m_files.isFileExist(name));
        EXPECT_FALSE(m_files.readFile(name).has_value());
    }
}

TEST_F(FileUtilsSearch, AbsoluteNamesBypassTheSearchPath) {
    m_files.setSearchPaths({m_dir / "first"});
    const std::string absolute = m_dir / "second/shared.txt";
    EXPECT_EQ(m_files.fullPathForFilename(absolute), absolute);
    EXPECT_EQ(textOf(m_files.readFile(absolute)), "from second");
    EXPECT_EQ(m_files.fullPathForFilename(m_dir / "second/absent.txt"), "");
}

TEST_F(FileUtilsSearch, MemoryFilesShadowTheDiskButHaveNoPath) {
    m_files.setSearchPaths({m_dir / "first"});
    m_files.addMemoryFile("shared.txt", bytesOf("from memory"));
    m_files.addMemoryFile("memory-only.txt", bytesOf("nowhere on disk"));

    EXPECT_EQ(textOf(m_files.readFile("shared.txt")), "from memory");
    EXPECT_EQ(m_files.fullPathForFilename("shared.txt"), m_dir / "first/shared.txt");
    EXPECT_TRUE(m_files.isFileExist("memory-only.txt"));
    EXPECT_EQ(textOf(m_files.readFile("memory-only.txt")), "nowhere on disk");
    EXPECT_EQ(m_files.fullPathForFilename("memory-only.txt"), "");
}

TEST_F(FileUtilsSearch, NamesWithParentSegmentsAreRejectedOnce) {
    // secret.txt sits beside the asset folders; all but the last name would reach it if allowed.
    m_dir.write("secret.txt", "not an asset");
    m_files.setSearchPaths({m_dir / "first", m_dir / "second/sub"});
    m_files.addMemoryFile("../secret.txt", bytesOf("smuggled"));
    const std::vector<std::string> names = {
        "../secret.txt", "../../secret.txt", "sub/../../secret.txt", m_dir / "first/../secret.txt", "..",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(m_files.fullPathForFilename(name), "");
        EXPECT_FALSE(m_files.isFileExist(name));
        EXPECT_FALSE(m_files.readFile(name).has_value());
        EXPECT_EQ(log.countTagged("files"), 3);  // one line for each of the three calls
    }
}

TEST_F(FileUtilsSearch, DotsInsideASegmentAreAllowed) {
    m_dir.write("first/a..b.txt", "dots");
    m_dir.write("first/..hidden/x.txt", "hidden");
    m_files.setSearchPaths({m_dir / "first"});
    LogCapture log;
    EXPECT_EQ(textOf(m_files.readFile("a..b.txt")), "dots");
    EXPECT_EQ(textOf(m_files.readFile("..hidden/x.txt")), "hidden");
    EXPECT_TRUE(log.lines().empty());
}

TEST(FileUtils, WritablePathIsCreatedWithATrailingSlash) {
    ScratchDirectory dir;
    stage::FileUtils files;
    LogCapture log;
    files.setWritablePath(dir / "save/deep/er");
    EXPECT_EQ(files.writablePath(), dir / "save/deep/er/");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "save/deep/er"));
    EXPECT_TRUE(log.lines().empty());
}

TEST(FileUtils, UncreatableWritablePathLogsOnce) {
    ScratchDirectory dir;
    dir.write("plain-file", "in the way");
    stage::FileUtils files;
    LogCapture log;
    files.setWritablePath(dir / "plain-file/save");
    EXPECT_EQ(files.writablePath(), dir / "plain-file/save/");
    EXPECT_EQ(log.countTagged("files"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
