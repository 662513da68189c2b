/*
 * Saves settings through stage::KeyValueStore and opens them again, from whole files and from
 * files that were cut, garbled, oversized or written by a process that was killed. A set changes
 * the store in memory, flush starts a write in the background, and sync waits for it and tells
 * whether it worked. A test that looks at the file therefore calls sync first or closes the store.
 * Opening reads the file, and fileState tells how that went, with one log line under "store" for a
 * bad file and none for a whole or missing one. Log captures start just before the step whose
 * messages count.
 */
#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/core/Random.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

// Keys that would break a naive line or markup format, plus ordinary ones.
const std::vector<std::string> kAwkwardKeys = {
    "sound",       "music volume", "line\nbreak",           "carriage\rreturn", "tab\tand=equals",
    "100%",        "%41",          "<x a=\"1\">&amp;",      "ünïcødé",          "",
    "bool k true", "end",          "velvetlantern-store 1",
};

// The ends of the float range, the smallest normal and denormal values, numbers that need many
// digits, and the signed zero and infinities: each has to come back from its text form bit for
// bit.
const std::vector<float> kFloats = {
    1.0f,
    1.17549435e-38f,
    std::numeric_limits<float>::denorm_min(),
    0.1f,
    -0.0f,
    0.75f,
    3.14159274f,
    -123456.789f,
    std::numeric_limits<float>::max(),
    std::numeric_limits<float>::lowest(),
    std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(),
};

// Comparing bits tells apart what == does not: -0.0f equals 0.0f, but their bit patterns differ in
// the sign.
std::uint32_t bitsOf(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

std::string floatKey(std::size_t index) {
    return "float " + std::to_string(index);
}

TEST(KeyValueStore, ValuesSurviveAReopen) {
    ScratchDirectory dir;
    const std::string path = dir / "settings.store";
    {
        stage::KeyValueStore store(path);
        for (std::size_t i = 0; i < kAwkwardKeys.size(); ++i)
            store.setBoolForKey(kAwkwardKeys[i], i % 2 == 0);
        for (std::size_t i = 0; i < kFloats.size(); ++i) store.setFloatForKey(floatKey(i), kFloats[i]);
        // NaN stays out of kFloats because it is checked with isnan, not by its exact bits.
        store.setFloatForKey("not a number", std::numeric_limits<float>::quiet_NaN());
        store.flush();
        ASSERT_TRUE(store.sync());
    }
    // Starts after the save, so that only messages from reopening are caught.
    LogCapture log;
    const stage::KeyValueStore reopened(path);
    EXPECT_TRUE(log.lines().empty());
    for (std::size_t i = 0; i < kAwkwardKeys.size(); ++i) {
        SCOPED_TRACE(kAwkwardKeys[i]);
        // Ask with the opposite default, so that a lost key cannot pass.
        const bool expected = i % 2 == 0;
        EXPECT_EQ(reopened.getBoolForKey(kAwkwardKeys[i], !expected), expected);
    }
    for (std::size_t i = 0; i < kFloats.size(); ++i) {
        SCOPED_TRACE(kFloats[i]);
        // The default 42 is not among the saved values, so a lost key fails here.
        EXPECT_EQ(bitsOf(reopened.getFloatForKey(floatKey(i), 42.0f)), bitsOf(kFloats[i]));
    }
    EXPECT_TRUE(std::isnan(reopened.getFloatForKey("not a number")));
}

TEST(KeyValueStore, ValueOfTheOtherTypeGivesTheDefault) {
    ScratchDirectory dir;
    stage::KeyValueStore store(dir / "settings.store");
    store.setFloatForKey("volume", 0.5f);
    store.setBoolForKey("muted", true);
    // A value of the other type is not converted: the default comes back, as the next line shows
    // with -1, where a converted true would give 1.
    EXPECT_TRUE(store.getBoolForKey("volume", true));
    EXPECT_EQ(store.getFloatForKey("muted", -1.0f), -1.0f);

    store.setBoolForKey("volume", false);  // a set replaces the type as well
    EXPECT_EQ(store.getFloatForKey("volume", -1.0f), -1.0f);
    EXPECT_FALSE(store.getBoolForKey("volume", true));
}

TEST(KeyValueStore, MissingFileGivesDefaultsSilently) {
    ScratchDirectory dir;
    LogCapture log;
    const stage::KeyValueStore store(dir / "settings.store");
    EXPECT_TRUE(store.getBoolForKey("sound", true));
    EXPECT_EQ(store.getFloatForKey("volume", 0.25f), 0.25f);
    EXPECT_TRUE(log.lines().empty());
    // Opening and asking must not create the file; only a flush may.
    EXPECT_FALSE(fs::exists(dir / "settings.store"));
}

// A saved file holding values that differ from the defaults the checks ask with.
class KeyValueStoreDamagedFile : public ::testing::Test {
protected:
    // Saves through the store itself, so the tests damage a document exactly as the store writes
    // it. The local store is closed before a test body runs.
    void SetUp() override {
        stage::KeyValueStore store(m_path);
        store.setBoolForKey("sound", true);
        store.setFloatForKey("volume", 0.5f);
        store.setBoolForKey("with space", true);
        store.flush();
        ASSERT_TRUE(store.sync());
        m_good = m_dir.read("settings.store");
    }

    // What a store opened over `contents` holds of the three settings, "-" for a default.
    std::string keptFrom(const std::string& contents, stage::KeyValueStore::FileState* state) {
        // Overwrites the saved file, so calls do not build on each other.
        m_dir.write("settings.store", contents);
        LogCapture log;
        const stage::KeyValueStore store(m_path);
        *state = store.fileState();
        // Exactly one message is required, so this helper suits only bad documents: a complete one
        // logs nothing and would fail here.
        EXPECT_EQ(log.countTagged("store"), 1);
        EXPECT_EQ(log.lines().size(), 1u);
        std::string kept;
        // The defaults differ from the saved values, so a name in the result proves that the
        // setting came from the file. With volume lost, for example, the result is "sound -
        // space".
        kept += store.getBoolForKey("sound", false) ? "sound " : "- ";
        kept += store.getFloatForKey("volume", -1.0f) == 0.5f ? "volume " : "- ";
        kept += store.getBoolForKey("with space", false) ? "space" : "-";
        return kept;
    }

    ScratchDirectory m_dir;
    // Built from m_dir, so it has to be declared after it.
    std::string m_path = m_dir / "settings.store";
    std::string m_good;
};

using FileState = stage::KeyValueStore::FileState;

TEST_F(KeyValueStoreDamagedFile, RandomBytesGiveDefaults) {
    // The fixed seed repeats the same noise on each run, so a failing round can be run again.
    stage::Random random(20240611);
    for (int round = 0; round < 8; ++round) {
        std::string noise(static_cast<std::size_t>(random.uniformInt(1, 600)), '\0');
        for (char& c : noise) c = static_cast<char>(random.uniformInt(0, 255));
        SCOPED_TRACE(round);
        FileState state{};
        EXPECT_EQ(keptFrom(noise, &state), "- - -");
        // Noise may be judged bad in more than one way, so only Complete is ruled out.
        EXPECT_NE(state, FileState::Complete);
    }
}

TEST_F(KeyValueStoreDamagedFile, ACutFileKeepsEverySettingBeforeTheCut) {
    // Pins the exact text first, because the offsets below rely on the order of its lines. A space
    // inside a key is written as %20, since a plain space separates the fields.
    ASSERT_EQ(m_good,
              "velvetlantern-store 1\nbool sound true\nfloat volume 0.5\nbool with%20space true\nend\n");
    const std::size_t volumeLine = m_good.find("float");
    const std::size_t spaceLine = m_good.find("bool with");
    const std::size_t endLine = m_good.find("end\n");
    // A line counts only with its line break: "float volume 0.5" cut after "0." must not read as 0.
    for (std::size_t length = 0; length < m_good.size(); ++length) {
        // The lines start at 0, 22, 38, 55 and 78, and the whole is 82 bytes. A cut at 54 leaves
        // "float volume 0.5" without its line break, so volume is lost; at 55 it counts. From 78
        // to 81 all three settings are there, yet the state is still CutShort, because "end" and
        // its line break are not complete.
        SCOPED_TRACE(length);
        const std::string expected = length < volumeLine  ? "- - -"
                                     : length < spaceLine ? "sound - -"
                                     : length < endLine   ? "sound volume -"
                                                          : "sound volume space";
        FileState state{};
        EXPECT_EQ(keptFrom(m_good.substr(0, length), &state), expected);
        EXPECT_EQ(state, FileState::CutShort);
    }
}

TEST_F(KeyValueStoreDamagedFile, BadLinesAreSkippedAndTheRestKept) {
    const std::string header = "velvetlantern-store 1\n";
    const std::string good = "float volume 0.5\nbool with%20space true\n";
    struct Case {
        std::string document;
        const char* kept;
    };
    // A bad line costs only itself: "0.5x" after a good volume leaves 0.5 in place, and the broken
    // escapes %4 and %zz drop just their own line. 1e39 is beyond the largest float, about 3.4e38,
    // and is dropped, not turned into infinity. Nothing after "end" is read, so the later false
    // does not undo sound. A header with another number, or none at all, does not stop the
    // settings from being read.
    const Case cases[] = {
        {header + "bool sound maybe\n" + good + "end\n", "- volume space"},
        {header + "int sound 1\n" + good + "end\n", "- volume space"},
        {header + good + "float volume 0.5x\nend\n", "- volume space"},
        {header + "bool sound true\nfloat volume 1e39\nbool with%20space true\nend\n", "sound - space"},
        {header + "float volume\n" + good + "end\n", "- volume space"},
        {header + "bool so%4 true\n" + good + "end\n", "- volume space"},
        {header + "bool so%zzund true\n" + good + "end\n", "- volume space"},
        {header + "bool sound true\nend\nbool sound false\n", "sound - -"},
        {"velvetlantern-store 2\nbool sound true\nend\n", "sound - -"},
        {"bool sound true\n" + good + "end\n", "sound volume space"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        FileState state{};
        EXPECT_EQ(keptFrom(c.document, &state), c.kept);
        // Every case is Damaged, including those that end properly with "end".
        EXPECT_EQ(state, FileState::Damaged);
    }
}

TEST_F(KeyValueStoreDamagedFile, AnOversizedFileIsRefusedUnreadForTheDefaults) {
    // Good settings first, then 100 MB of nothing: too big to be the game's own file.
    m_dir.write("settings.store", m_good);
    // Growing a file this way fills it with zero bytes, so the good settings still stand at its
    // start.
    fs::resize_file(m_path, std::uintmax_t{100} << 20);
    LogCapture log;
    const stage::KeyValueStore store(m_path);
    EXPECT_EQ(store.fileState(), FileState::Refused);
    EXPECT_EQ(log.countTagged("store"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
    // The file does say that sound is true, so getting the default proves that nothing was taken
    // from it.
    EXPECT_FALSE(store.getBoolForKey("sound", false));
}

// The counterpart of keptFrom, which insists on one message.
TEST_F(KeyValueStoreDamagedFile, ACompleteFileIsReadSilently) {
    LogCapture log;
    const stage::KeyValueStore store(m_path);
    EXPECT_EQ(store.fileState(), FileState::Complete);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(KeyValueStoreDamagedFile, NextFlushReplacesADamagedFile) {
    // Half of 82 bytes is 41: the sound line ends at 38 and is whole, while only "flo" is left of
    // the volume line.
    m_dir.write("settings.store", m_good.substr(0, m_good.size() / 2));
    {
        LogCapture log;
        stage::KeyValueStore store(m_path);
        store.setFloatForKey("fresh", 2.0f);
        // The flush writes all that the store holds, the setting rescued from the cut file along
        // with the new one, and ends the document properly again.
        store.flush();
        ASSERT_TRUE(store.sync());
    }
    LogCapture log;
    const stage::KeyValueStore reopened(m_path);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(reopened.fileState(), FileState::Complete);
    EXPECT_EQ(reopened.getFloatForKey("fresh"), 2.0f);
    EXPECT_TRUE(reopened.getBoolForKey("sound", false)) << "kept from before the cut, and saved again";
    // Volume fell to the cut and nobody set it again, so it stays at the default.
    EXPECT_EQ(reopened.getFloatForKey("volume", -1.0f), -1.0f);
}

TEST(KeyValueStore, SuccessfulFlushLeavesNoTemporaryFile) {
    ScratchDirectory dir;
    const std::string path = dir / "settings.store";
    stage::KeyValueStore store(path);
    store.setBoolForKey("sound", true);
    store.flush();
    ASSERT_TRUE(store.sync());
    // A second flush with nothing changed has to succeed as well.
    store.flush();
    ASSERT_TRUE(store.sync());
    EXPECT_EQ(dir.names(), std::vector<std::string>{"settings.store"});
    EXPECT_TRUE(stage::KeyValueStore(path).getBoolForKey("sound"));
}

TEST(KeyValueStore, LinksInTheFolderNeverRedirectAFlush) {
    // The link stands once at the target and once at a name that a temporary file might be
    // expected to have. In neither case may the flush write through it.
    for (const char* linkName : {"settings.store", "settings.store.tmp"}) {
        SCOPED_TRACE(linkName);
        ScratchDirectory outside;
        ScratchDirectory dir;
        outside.write("elsewhere.txt", "someone else's file");
        fs::create_symlink(outside / "elsewhere.txt", dir / linkName);
        LogCapture log;
        stage::KeyValueStore store(dir / "settings.store");
        store.setBoolForKey("sound", true);
        store.flush();
        ASSERT_TRUE(store.sync());
        EXPECT_EQ(outside.read("elsewhere.txt"), "someone else's file");
        // For the first name this shows that the link itself was replaced by a plain file.
        EXPECT_FALSE(fs::is_symlink(dir / "settings.store"));
        EXPECT_TRUE(stage::KeyValueStore(dir / "settings.store").getBoolForKey("sound"));
    }
}

TEST(KeyValueStore, AFlushOntoAFullDiskFailsAndKeepsTheOldFile) {
    ScratchDirectory dir;
    const std::string path = dir / "settings.store";
    {
        stage::KeyValueStore store(path);
        store.setBoolForKey("sound", true);
        store.flush();
        ASSERT_TRUE(store.sync());
    }
    const std::string before = dir.read("settings.store");
    // Room for the header only.
    stage::KeyValueStore store(path, diskWithRoomFor(10));
    store.setBoolForKey("sound", false);
    store.setFloatForKey("volume", 0.5f);
    // Starts after the store is open, so the one message counted below belongs to the failed
    // flush.
    LogCapture log;
    store.flush();
    EXPECT_FALSE(store.sync());
    // Counted after sync, because the write runs in the background and may fail after flush has
    // returned.
    EXPECT_EQ(log.countTagged("store"), 1);
    EXPECT_EQ(dir.read("settings.store"), before);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"settings.store"});
    // The store in memory now holds false, so the check opens a new one to see what the disk kept.
    EXPECT_TRUE(stage::KeyValueStore(path).getBoolForKey("sound", false));
}

TEST(KeyValueStore, FlushOntoADirectoryFailsWithoutLeavingATemporaryFile) {
    ScratchDirectory dir;
    const std::string path = dir / "settings.store";
    fs::create_directory(path);
    LogCapture log;
    stage::KeyValueStore store(path);
    // Opening over a folder may leave messages of its own; they are cleared so that only the
    // failed write is counted.
    log.clear();
    store.setBoolForKey("sound", true);
    store.flush();
    EXPECT_FALSE(store.sync());
    EXPECT_EQ(log.countTagged("store"), 1);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"settings.store"});
    EXPECT_TRUE(fs::is_directory(path));
}

TEST(KeyValueStore, ObserverHearsEverySet) {
    ScratchDirectory dir;
    stage::KeyValueStore store(dir / "settings.store");
    std::vector<std::pair<std::string, stage::KeyValueStore::Value>> heard;
    store.setObserver([&](const std::string& key, const stage::KeyValueStore::Value& value) {
        heard.emplace_back(key, value);
    });
    store.setBoolForKey("sound", true);
    // The same value again is still reported: the observer hears sets, not changes.
    store.setBoolForKey("sound", true);
    store.setFloatForKey("volume", 0.25f);

    const std::vector<std::pair<std::string, stage::KeyValueStore::Value>> expected = {
        {"sound", true}, {"sound", true}, {"volume", 0.25f}};
    EXPECT_EQ(heard, expected);
}

TEST(KeyValueStore, ClosingTheStoreWritesItsLastFlush) {
    ScratchDirectory dir;
    const std::string path = dir / "settings.store";
    {
        stage::KeyValueStore store(path);
        store.setFloatForKey("volume", 0.5f);
        store.flush();
        // There is no sync here, so closing has to finish the work, and the value of the second
        // flush has to be the one that stays.
        store.setFloatForKey("volume", 0.25f);
        store.flush();
    }
    EXPECT_EQ(stage::KeyValueStore(path).getFloatForKey("volume"), 0.25f);
}

// A child process that flushes a store over and over, each flush giving every key the same new
// value, and tells through a pipe each time a flush is synced. Killed when it goes.
class FlushingChild {
public:
    // Many keys make a long document, which gives a kill more time to land in the middle of a
    // write.
    static constexpr int kKeys = 2000;

    explicit FlushingChild(const std::string& path) {
        int fds[2];
        // Both members stay -1, so waitForSyncs fails on its first read and the destructor touches
        // nothing.
        if (::pipe(fds) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            // Never returns, so the child cannot run on into the rest of the test.
            flushForEver(path, fds[1]);
        }
        ::close(fds[1]);
        // The parent has closed its copy of the writing end, so once the child is gone a read
        // returns 0 and does not wait for ever.
        m_synced = fds[0];
    }
    ~FlushingChild() {
        // The test for a positive id matters: kill with -1 would signal every process the user may
        // signal. Waiting for the child afterwards means that it writes no more and that its id
        // counts as ended when leftovers are removed.
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_synced >= 0) ::close(m_synced);
    }
    // A copy would kill the same process and close the same descriptor a second time.
    FlushingChild(const FlushingChild&) = delete;
    FlushingChild& operator=(const FlushingChild&) = delete;

    // Waits until the child has synced `count` more flushes.
    bool waitForSyncs(int count) {
        char c = 0;
        for (int i = 0; i < count; ++i) {
            // Blocks until a byte comes; 0 means that the child has ended, and -1 that there is no
            // pipe.
            if (::read(m_synced, &c, 1) != 1) return false;
        }
        return true;
    }

private:
    [[noreturn]] static void flushForEver(const std::string& path, int synced) {
        stage::KeyValueStore store(path);
        // Every key gets the round number, so values from two flushes in one file would show.
        // Rounds 0, 3, 6 and so on are synced and reported, so four reports mean that round 9 has
        // reached the disk.
        for (int round = 0;; ++round) {
            for (int key = 0; key < kKeys; ++key)
                store.setFloatForKey("key " + std::to_string(key), static_cast<float>(round));
            store.flush();
            // The other flushes are killed wherever the writer's thread happens to be.
            if (round % 3 != 0) continue;
            const char c = 's';
            // Exiting closes the pipe, which is how the parent learns of a failed write.
            if (!store.sync() || ::write(synced, &c, 1) != 1) ::_exit(1);
        }
    }

    pid_t m_pid = -1;
    int m_synced = -1;
};

TEST(KeyValueStore, AKillAtAnyMomentLeavesTheOldFileOrTheNewOneWhole) {
    ScratchDirectory dir;
    const std::string path = dir / "settings.store";
    // Each child opens the file that the one before it left, and each is allowed one more sync, so
    // the kills fall at different points.
    for (int kill = 1; kill <= 12; ++kill) {
        SCOPED_TRACE(kill);
        {
            FlushingChild child(path);
            // At least one sync is awaited, so a whole file exists before the first kill. The
            // child is killed at the end of this block, before the file is read.
            ASSERT_TRUE(child.waitForSyncs(kill));
        }
        LogCapture log;
        const stage::KeyValueStore reopened(path);
        EXPECT_EQ(reopened.fileState(), FileState::Complete);
        EXPECT_TRUE(log.lines().empty());
        // One flush's settings, never a mix of two.
        const float value = reopened.getFloatForKey("key 0", -1.0f);
        // Rounds count from 0, so a negative value could only be the default of a missing key.
        EXPECT_GE(value, 0.0f);
        int others = 0;
        for (int key = 1; key < FlushingChild::kKeys; ++key)
            others += reopened.getFloatForKey("key " + std::to_string(key), -1.0f) != value ? 1 : 0;
        // Keys that differ from the first are counted, so a mixed file gives one failure instead
        // of up to 1999.
        EXPECT_EQ(others, 0);
    }
    // What the killed writes left behind goes at the next start.
    stage::AtomicFileWriter::removeLeftovers(dir.folder());
    // All twelve children have ended and been reaped by now, so none of their temporaries may be
    // spared as the work of a running process.
    EXPECT_EQ(dir.names(), std::vector<std::string>{"settings.store"});
}

}  // namespace
