/*
 * Runs file lookup and reading against real files in a scratch folder, so each expectation rests
 * on what the disk holds. Lookup by name goes through a FileUtils object, whose search paths and
 * memory files decide which bytes a name gives. The free function readFileWithin takes a path
 * instead and applies the limits itself. Refusals are told apart by an error text when the caller
 * passes one, and by a count of "files" log lines otherwise, which is why several tests hold a
 * LogCapture while they read.
 */
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "tests/support/ScratchDirectory.h"

namespace {

// The braces pick the iterator-range constructor, since string iterators do not convert to bytes.
// No terminator is added: "GIF89a" becomes six bytes.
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
        // Same name as in first but other contents, so the text read back tells which folder
        // answered.
        m_dir.write("second/shared.txt", "from second");
        m_dir.write("second/sub/only-second.txt", "second alone");
    }

    ScratchDirectory m_dir;
    stage::FileUtils m_files;
};

TEST_F(FileUtilsSearch, SearchPathsAreNormalisedToEndInASlash) {
    // One path comes without the slash and one with it; both must end in exactly one.
    m_files.setSearchPaths({m_dir / "first", m_dir / "second/"});
    EXPECT_EQ(m_files.searchPaths(), (std::vector<std::string>{m_dir / "first/", m_dir / "second/"}));
}

TEST_F(FileUtilsSearch, EarlierSearchPathWins) {
    m_files.setSearchPaths({m_dir / "first", m_dir / "second"});
    EXPECT_EQ(m_files.fullPathForFilename("shared.txt"), m_dir / "first/shared.txt");
    EXPECT_EQ(textOf(m_files.readFile("shared.txt")), "from first");
    // The first folder has no sub/only-second.txt, so the lookup has to go on to the next path
    // with the whole relative name.
    EXPECT_EQ(textOf(m_files.readFile("sub/only-second.txt")), "second alone");

    // A second call replaces the list. If it appended, first would still be searched before second
    // and the next check would fail.
    m_files.setSearchPaths({m_dir / "second", m_dir / "first"});
    EXPECT_EQ(textOf(m_files.readFile("shared.txt")), "from second");
    EXPECT_EQ(textOf(m_files.readFile("only-first.txt")), "first alone");
}

TEST_F(FileUtilsSearch, MissingFilesAndDirectoriesAreNotFound) {
    m_files.setSearchPaths({m_dir / "first", m_dir / "second"});
    // "sub" exists, but as a folder under second, and an empty name appended to a search path
    // names the search folder itself. Both must count as missing even though something is on the
    // disk there.
    for (const std::string name : {"absent.txt", "sub", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(m_files.fullPathForFilename(name), "");
        EXPECT_FALSE(m_files.isFileExist(name));
        EXPECT_FALSE(m_files.readFile(name).has_value());
    }
}

TEST_F(FileUtilsSearch, AbsoluteNamesBypassTheSearchPath) {
    m_files.setSearchPaths({m_dir / "first"});
    // The second folder is not on the search path, so only the absolute name can lead to this
    // file.
    const std::string absolute = m_dir / "second/shared.txt";
    EXPECT_EQ(m_files.fullPathForFilename(absolute), absolute);
    EXPECT_EQ(textOf(m_files.readFile(absolute)), "from second");
    // An absolute name is still checked for existence: an absent file gives "", not the name
    // handed back.
    EXPECT_EQ(m_files.fullPathForFilename(m_dir / "second/absent.txt"), "");
}

TEST_F(FileUtilsSearch, MemoryFilesShadowTheDiskButHaveNoPath) {
    m_files.setSearchPaths({m_dir / "first"});
    m_files.addMemoryFile("shared.txt", bytesOf("from memory"));
    m_files.addMemoryFile("memory-only.txt", bytesOf("nowhere on disk"));

    EXPECT_EQ(textOf(m_files.readFile("shared.txt")), "from memory");
    // The path lookup skips memory files, so for a shadowed name it points to disk contents that
    // differ from what readFile returns.
    EXPECT_EQ(m_files.fullPathForFilename("shared.txt"), m_dir / "first/shared.txt");
    // A file can exist and still have no path, so an empty fullPathForFilename does not mean that
    // readFile will fail.
    EXPECT_TRUE(m_files.isFileExist("memory-only.txt"));
    EXPECT_EQ(textOf(m_files.readFile("memory-only.txt")), "nowhere on disk");
    EXPECT_EQ(m_files.fullPathForFilename("memory-only.txt"), "");
}

TEST_F(FileUtilsSearch, NamesWithParentSegmentsAreRejectedOnce) {
    // secret.txt sits beside the asset folders; all but the last name would reach it if allowed.
    m_dir.write("secret.txt", "not an asset");
    m_files.setSearchPaths({m_dir / "first", m_dir / "second/sub"});
    // Registered under a forbidden name on purpose: the name must be refused before memory files
    // are consulted, or this entry would be returned.
    m_files.addMemoryFile("../secret.txt", bytesOf("smuggled"));
    const std::vector<std::string> names = {
        "../secret.txt", "../../secret.txt", "sub/../../secret.txt", m_dir / "first/../secret.txt", "..",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // A new capture for each name starts the count at zero, so the three lines belong to this
        // name alone.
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
    // Only a whole segment equal to ".." is refused. The empty log shows that neither of these
    // names was reported as one.
    LogCapture log;
    EXPECT_EQ(textOf(m_files.readFile("a..b.txt")), "dots");
    EXPECT_EQ(textOf(m_files.readFile("..hidden/x.txt")), "hidden");
    EXPECT_TRUE(log.lines().empty());
}

// What a caller asks of a file before it is read: a picture's signature and a modest size.
const stage::ReadLimits kPictureLimits{64, "\x89PNG"};

TEST_F(FileUtilsSearch, FilesAreCheckedBeforeTheyAreReadWhole) {
    m_dir.write("first/picture.png", "\x89PNG and the rest of a picture");
    m_dir.write("first/gif.png", "GIF89a pretending to be a picture");
    // Holds two of the four signature bytes, so the comparison must cope with a file shorter than
    // the signature.
    m_dir.write("first/short.png", "\x89P");
    // Four signature bytes and 100 fillers make 104, so the signature is right and only the size
    // can fail.
    m_dir.write("first/long.png", "\x89PNG" + std::string(100, 'x'));
    // Sparse: a file that claims 3 GiB without taking the disk space.
    m_dir.write("first/huge.png", "");
    // The cast widens the shift: 3 << 30 is 3221225472, too large for a 32-bit int. The file is
    // all zeros and so lacks the signature too, yet the expected reason is the size, which fixes
    // the order of the checks.
    std::filesystem::resize_file(m_dir / "first/huge.png", std::uintmax_t{3} << 30);
    ASSERT_EQ(::mkfifo((m_dir / "first/pipe.png").c_str(), 0600), 0);
    m_files.setSearchPaths({m_dir / "first"});
    m_files.addMemoryFile("memory-gif.png", bytesOf("GIF89a"));

    struct Case {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {"gif.png", "not the kind of file expected"},
        {"short.png", "not the kind of file expected"},
        {"long.png", "104 bytes, more than the 64 allowed"},
        {"huge.png", "3221225472 bytes, more than the 64 allowed"},
        {"pipe.png", "not found"},  // not a regular file, so never opened
        {"memory-gif.png", "not the kind of file expected"},
        {"absent.png", "not found"},
    };
    LogCapture log;
    // One string serves all the reads, so each refusal has to overwrite what the one before it
    // left.
    std::string error;
    EXPECT_EQ(textOf(m_files.readFile("picture.png", kPictureLimits, error)),
              "\x89PNG and the rest of a picture");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(m_files.readFile(c.name, kPictureLimits, error).has_value());
        EXPECT_EQ(error, c.reason);
    }
    EXPECT_TRUE(log.lines().empty()) << "the caller reports, under its own tag";
}

TEST(FileUtils, ReadingAPathRefusesWhatIsNotARegularFile) {
    ScratchDirectory dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");
    // The explicit std::string gives the braced list a single element type, which its deduction
    // needs.
    for (const std::string& path : {dir / "pipe", dir / "folder", std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        std::string error;
        // A FIFO with no writer would block a plain open for ever; /dev/zero never ends.
        EXPECT_FALSE(stage::readFileWithin(path, {}, error).has_value());
        EXPECT_EQ(error, "not a regular file");
    }
}

TEST(FileUtils, ReadsFilesOfEverySizeWhole) {
    ScratchDirectory dir;
    // Covers an empty file, a single byte, one byte under 4096, and 3 MiB.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4095}, std::size_t{3} << 20}) {
        SCOPED_TRACE(size);
        std::string text(size, 'x');
        // Breaks up the run of 'x': 997 % 26 is 9, so the marks go a, j, s, b and on. Blocks put
        // back in the wrong order would then change the text, though not its length.
        for (std::size_t i = 0; i < size; i += 997) text[i] = static_cast<char>('a' + i % 26);
        dir.write("file.bin", text);
        std::string error;
        EXPECT_EQ(textOf(stage::readFileWithin(dir / "file.bin", {}, error)), text) << error;
    }
}

TEST(FileUtils, AFileLongerThanItMeasuresIsReadWholeAndStillWithinTheLimit) {
    // The kernel's own files measure 0 bytes and hold more.
    std::string error;
    const auto status = stage::readFileWithin("/proc/self/status", {}, error);
    ASSERT_TRUE(status.has_value()) << error;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(textOf(status).rfind("Name:", 0), 0u);
    EXPECT_EQ(status->back(), '\n');
    // The measured size of 0 passes the limit, so the limit has to hold during the read as well.
    // The reported 65 is the limit plus one byte, not the full length.
    EXPECT_FALSE(stage::readFileWithin("/proc/self/status", {64, ""}, error).has_value());
    EXPECT_EQ(error, "65 bytes, more than the 64 allowed");
}

TEST_F(FileUtilsSearch, TheDefaultReadRefusesAHugeFileWithOneLine) {
    // One byte over the default limit, the smallest size that must be refused.
    std::filesystem::resize_file(m_dir / "first/shared.txt", stage::kDefaultMaxFileBytes + 1);
    m_files.setSearchPaths({m_dir / "first"});
    LogCapture log;
    EXPECT_FALSE(m_files.readFile("shared.txt").has_value());
    EXPECT_EQ(log.countTagged("files"), 1);
    // Together with the tagged count this rules out a second line from another module.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(FileUtils, WritablePathIsCreatedWithATrailingSlash) {
    ScratchDirectory dir;
    stage::FileUtils files;
    LogCapture log;
    // None of the three nested folders exists yet, so one call has to create the whole chain.
    files.setWritablePath(dir / "save/deep/er");
    EXPECT_EQ(files.writablePath(), dir / "save/deep/er/");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "save/deep/er"));
    EXPECT_TRUE(log.lines().empty());
}

TEST(FileUtils, UncreatableWritablePathLogsOnce) {
    ScratchDirectory dir;
    // A regular file cannot hold entries, so creating a folder beneath it fails whatever the
    // user's permissions are.
    dir.write("plain-file", "in the way");
    stage::FileUtils files;
    LogCapture log;
    files.setWritablePath(dir / "plain-file/save");
    // The path is stored even though the folder could not be made; the log line is the only sign
    // of failure here.
    EXPECT_EQ(files.writablePath(), dir / "plain-file/save/");
    EXPECT_EQ(log.countTagged("files"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
