/*
 * Replaces real files in scratch folders and reads the results back: a replace has to put the
 * whole new content at the target, or fail with a reason and leave what stood there. The writer
 * takes its write function as a parameter, which lets the tests shorten, interrupt or refuse
 * writes. Checks compare the folder's list of names as well as contents, because a forgotten
 * temporary shows only in the list. The last test covers removeLeftovers, which tells the
 * temporaries of ended processes from those of running ones, and so needs a process id of both
 * kinds.
 */
#include "engine/platform/AtomicFileWriter.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/FullDisk.h"
#include "tests/support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

// Iterators cannot turn into bytes, so the braces choose the range constructor: the result holds
// text.size() bytes and no closing zero.
std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(AtomicFileWriter, ReplacesTheTargetAndLeavesNothingElseBehind) {
    ScratchDirectory dir;
    dir.write("picture.png", "the old picture");
    std::string error;
    ASSERT_TRUE(stage::AtomicFileWriter().replace(dir / "picture.png", bytesOf("the new one"), error))
        << error;
    EXPECT_EQ(dir.read("picture.png"), "the new one");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"picture.png"});

    // The same call has to work when there is no old file to replace.
    ASSERT_TRUE(stage::AtomicFileWriter().replace(dir / "fresh.store", bytesOf("first"), error)) << error;
    EXPECT_EQ(dir.read("fresh.store"), "first");
}

TEST(AtomicFileWriter, SmallWritesAndInterruptionsStillWriteEverything) {
    ScratchDirectory dir;
    bool interrupted = false;
    // The lambda refers to the local flag, so the flag has to outlive the writer. The text is 29
    // bytes, so at 3 a call it takes at least ten successful writes after the interrupted one.
    const stage::AtomicFileWriter trickle(
        [&](int fd, const std::uint8_t* bytes, std::size_t count) -> ssize_t {
            // exchange returns the old value, so just the first call fails.
            if (!std::exchange(interrupted, true)) {
                errno = EINTR;
                return -1;
            }
            // A short count is a legal answer from write. A writer that took it for the end would
            // leave "wri" in the file.
            return ::write(fd, bytes, std::min<std::size_t>(count, 3));
        });
    std::string error;
    ASSERT_TRUE(trickle.replace(dir / "settings.store", bytesOf("written three bytes at a time"), error));
    EXPECT_EQ(dir.read("settings.store"), "written three bytes at a time");
}

TEST(AtomicFileWriter, ALinkAtTheTargetIsReplacedNotFollowed) {
    ScratchDirectory outside;
    ScratchDirectory dir;
    outside.write("precious.txt", "not the game's to touch");
    fs::create_symlink(outside / "precious.txt", dir / "imageNameToSave.png");

    std::string error;
    ASSERT_TRUE(stage::AtomicFileWriter().replace(dir / "imageNameToSave.png", bytesOf("picture"), error));
    EXPECT_EQ(outside.read("precious.txt"), "not the game's to touch");
    // Reading the name back would give "picture" through a followed link too, so it takes this
    // check and the one on the outside file to tell the two apart.
    EXPECT_FALSE(fs::is_symlink(dir / "imageNameToSave.png"));
    EXPECT_EQ(dir.read("imageNameToSave.png"), "picture");
}

struct FailedWrite {
    const char* name;
    stage::AtomicFileWriter writer;
    const char* reason;
};

TEST(AtomicFileWriter, AFailedWriteKeepsTheOldFileAndRemovesItsTemporary) {
    // The last case takes 0 bytes and sets no errno. Retrying it for ever would hang, so the
    // writer has to give up and supply a reason itself.
    const FailedWrite cases[] = {
        {"disk full half-way", diskWithRoomFor(4), "No space left on device"},
        {"disk already full", diskWithRoomFor(0), "No space left on device"},
        {"a write that takes nothing",
         stage::AtomicFileWriter([](int, const std::uint8_t*, std::size_t) -> ssize_t { return 0; }),
         "Input/output error"},
    };
    for (const FailedWrite& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory dir;
        dir.write("settings.store", "the old settings");
        std::string error;
        EXPECT_FALSE(c.writer.replace(dir / "settings.store", bytesOf("the new settings"), error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(dir.read("settings.store"), "the old settings");
        EXPECT_EQ(dir.names(), std::vector<std::string>{"settings.store"});
    }
}

TEST(AtomicFileWriter, ATargetThatCannotBeReplacedIsAFailure) {
    ScratchDirectory dir;
    // A file cannot take the place of a folder, so the failure comes at the replacing step, after
    // the temporary was made, and the temporary has to go again.
    fs::create_directory(dir / "taken");
    dir.write("taken/inside", "kept");
    std::string error;
    EXPECT_FALSE(stage::AtomicFileWriter().replace(dir / "taken", bytesOf("x"), error));
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_EQ(dir.read("taken/inside"), "kept");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"taken"});

    // With no parent folder the failure comes earlier, as the different message shows.
    EXPECT_FALSE(stage::AtomicFileWriter().replace(dir / "missing/folder.png", bytesOf("x"), error));
    EXPECT_NE(error.find("cannot create a temporary file"), std::string::npos) << error;
}

// The id of a process that has ended: nothing runs under it any more.
pid_t endedProcess() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and buffered output that the child copied from the test
    // process.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // The id is returned only after waitpid, since an ended child keeps its process entry until it
    // is reaped.
    return child;
}

TEST(AtomicFileWriter, LeftoversOfEndedWritesAreRemovedAndNothingElse) {
    ScratchDirectory outside;
    ScratchDirectory dir;
    outside.write("linked.txt", "someone else's");
    const std::string ended = std::to_string(endedProcess());
    const std::string running = std::to_string(::getpid());
    const std::vector<std::string> leftovers = {
        "settings.store." + ended + "-0.tmp",
        "imageNameToSave.png." + ended + "-17.tmp",
    };
    // Near misses of the pattern target.pid-number.tmp: a running process, no id at all, a letter
    // before the id, a further suffix, no number, and no target name before the id.
    const std::vector<std::string> kept = {
        "settings.store",
        "settings.store." + running + "-3.tmp",  // a write of a process that still runs
        "settings.store.tmp",
        "notes.tmp",
        "settings.store.x" + ended + "-0.tmp",
        "settings.store." + ended + "-0.tmp.bak",
        "settings.store." + ended + "-.tmp",
        "." + ended + "-0.tmp",
    };
    for (const std::string& name : leftovers) dir.write(name, "half a file");
    for (const std::string& name : kept) dir.write(name, "keep me");
    // Named like ours, but a link, a folder and a file in a folder below.
    const std::string link = "settings.store." + ended + "-1.tmp";
    fs::create_symlink(outside / "linked.txt", dir / link);
    const std::string folder = "settings.store." + ended + "-2.tmp";
    dir.write(folder + "/inside", "keep me");
    dir.write("below/settings.store." + ended + "-4.tmp", "keep me");

    // Only the two plain files in leftovers count; the link, the folder and the file one level
    // down match by name and still stay.
    EXPECT_EQ(stage::AtomicFileWriter::removeLeftovers(dir.folder()), 2);
    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {link, folder, "below"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.names(), expected);
    EXPECT_EQ(outside.read("linked.txt"), "someone else's");
    EXPECT_EQ(dir.read(folder + "/inside"), "keep me");
    EXPECT_EQ(dir.read("below/settings.store." + ended + "-4.tmp"), "keep me");
    EXPECT_EQ(stage::AtomicFileWriter::removeLeftovers(dir / "missing"), 0);
}

}  // namespace
