#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/core/Random.h"
#include "tests/support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

// Keys that would break a naive line or markup format, plus ordinary ones.
const std::vector<std::string> kAwkwardKeys = {
    "sound",       "music volume", "line\nbreak",           "carriage\rreturn", "tab\tand=equals",
    "100%",        "%41",          "<x a=\"1\">&amp;",      "ünïcødé",          "",
    "bool k true", "end",          "velvetlantern-store 1",
};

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
        store.setFloatForKey("not a number", std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE(store.flush());
    }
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
        EXPECT_EQ(bitsOf(reopened.getFloatForKey(floatKey(i), 42.0f)), bitsOf(kFloats[i]));
    }
    EXPECT_TRUE(std::isnan(reopened.getFloatForKey("not a number")));
}

TEST(KeyValueStore, ValueOfTheOtherTypeGivesTheDefault) {
    ScratchDirectory dir;
    stage::KeyValueStore store(dir / "settings.store");
    store.setFloatForKey("volume", 0.5f);
    store.setBoolForKey("muted", true);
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
    EXPECT_FALSE(fs::exists(dir / "settings.store"));
}

// A saved file holding values that differ from the defaults the checks ask with.
class KeyValueStoreDamagedFile : public ::testing::Test {
protected:
    void SetUp() override {
        stage::KeyValueStore store(m_path);
        store.setBoolForKey("sound", true);
        store.setFloatForKey("volume", 0.5f);
        store.setBoolForKey("with space", true);
        ASSERT_TRUE(store.flush());
        m_good = m_dir.read("settings.store");
    }

    // Opens the store over `contents` and checks that it fell back to the defaults, saying so once.
    void expectDefaultsFrom(const std::string& contents) {
        m_dir.write("settings.store", contents);
        LogCapture log;
        const stage::KeyValueStore store(m_path);
        EXPECT_EQ(log.countTagged("store"), 1);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_FALSE(store.getBoolForKey("sound", false));
        EXPECT_EQ(store.getFloatForKey("volume", -1.0f), -1.0f);
        EXPECT_FALSE(store.getBoolForKey("with space", false));
    }

    ScratchDirectory m_dir;
    std::string m_path = m_dir / "settings.store";
    std::string m_good;
};

TEST_F(KeyValueStoreDamagedFile, RandomBytesGiveDefaults) {
    stage::Random random(20240611);
    for (int round = 0; round < 8; ++round) {
        std::string noise(static_cast<std::size_t>(random.uniformInt(1, 600)), '\0');
        for (char& c : noise) c = static_cast<char>(random.uniformInt(0, 255));
        SCOPED_TRACE(round);
        expectDefaultsFrom(noise);
    }
}

TEST_F(KeyValueStoreDamagedFile, EveryTruncationGivesDefaults) {
    for (std::size_t length = 0; length < m_good.size(); ++length) {
        SCOPED_TRACE(length);
        expectDefaultsFrom(m_good.substr(0, length));
    }
}

TEST_F(KeyValueStoreDamagedFile, MalformedLinesGiveDefaults) {
    const std::string header = "velvetlantern-store 1\n";
    const std::vector<std::string> documents = {
        header + "bool sound maybe\nend\n",
        header + "int sound 1\nend\n",
        header + "float volume 0.5x\nend\n",
        header + "float volume 1e39\nend\n",
        header + "float volume\nend\n",
        header + "bool so%4 true\nend\n",
        header + "bool so%zzund true\nend\n",
        header + "bool sound true\nend\nbool sound false\n",
        "velvetlantern-store 2\nbool sound true\nend\n",
        "bool sound true\nend\n",
    };
    for (const std::string& document : documents) {
        SCOPED_TRACE(document);
        expectDefaultsFrom(document);
    }
}

TEST_F(KeyValueStoreDamagedFile, NextFlushReplacesADamagedFile) {
    m_dir.write("settings.store", m_good.substr(0, m_good.size() / 2));
    {
        LogCapture log;
        stage::KeyValueStore store(m_path);
        store.setFloatForKey("fresh", 2.0f);
        ASSERT_TRUE(store.flush());
    }
    LogCapture log;
    const stage::KeyValueStore reopened(m_path);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(reopened.getFloatForKey("fresh"), 2.0f);
    EXPECT_FALSE(reopened.getBoolForKey("sound", false));
}

TEST(KeyValueStore, SuccessfulFlushLeavesNoTemporaryFile) {
    ScratchDirectory dir;
    const std::string path = dir / "settings.store";
    dir.write("settings.store.tmp", "left over from a crash mid-flush");
    stage::KeyValueStore store(path);
    store.setBoolForKey("sound", true);
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_TRUE(stage::KeyValueStore(path).getBoolForKey("sound"));
}

struct FlushFailure {
    const char* name;
    void (*sabotage)(const std::string& path);
};

const FlushFailure kFlushFailures[] = {
    {"temporary name taken by a directory",
     [](const std::string& path) { fs::create_directory(path + ".tmp"); }},
    {"disk full", [](const std::string& path) { fs::create_symlink("/dev/full", path + ".tmp"); }},
};

TEST(KeyValueStore, FailedFlushReturnsFalseAndKeepsTheOldFile) {
    for (const FlushFailure& failure : kFlushFailures) {
        SCOPED_TRACE(failure.name);
        ScratchDirectory dir;
        const std::string path = dir / "settings.store";
        stage::KeyValueStore store(path);
        store.setBoolForKey("sound", true);
        ASSERT_TRUE(store.flush());
        const std::string before = dir.read("settings.store");

        store.setBoolForKey("sound", false);
        store.setFloatForKey("volume", 0.5f);
        failure.sabotage(path);
        LogCapture log;
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(log.countTagged("store"), 1);
        EXPECT_EQ(dir.read("settings.store"), before);
        EXPECT_TRUE(stage::KeyValueStore(path).getBoolForKey("sound", false));
    }
}

TEST(KeyValueStore, FlushOntoADirectoryFailsWithoutLeavingATemporaryFile) {
    ScratchDirectory dir;
    const std::string path = dir / "settings.store";
    fs::create_directory(path);
    LogCapture log;
    stage::KeyValueStore store(path);
    log.clear();
    store.setBoolForKey("sound", true);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(log.countTagged("store"), 1);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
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
    store.setBoolForKey("sound", true);
    store.setFloatForKey("volume", 0.25f);

    const std::vector<std::pair<std::string, stage::KeyValueStore::Value>> expected = {
        {"sound", true}, {"sound", true}, {"volume", 0.25f}};
    EXPECT_EQ(heard, expected);
}

}  // namespace
