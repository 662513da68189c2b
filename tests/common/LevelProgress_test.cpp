#include "common/LevelProgress.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/harness/HeadlessEngine.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Engine.h"
#include "tests/support/GameBoot.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using stage::HeadlessEngine;

HeadlessEngine::Options inFolder(const ScratchDirectory& folder) {
    HeadlessEngine::Options options = packOptions();
    options.writablePath = folder.folder();
    return options;
}

}  // namespace

// A settings file written before levels were marked holds only the store's two keys: it loads as
// it is, marks nothing, and keeps both keys once a level is marked in it.
TEST(LevelProgress, ASettingsFileFromBeforeTheMarksLoadsAndKeepsItsKeys) {
    const ScratchDirectory folder;
    folder.write("settings.store",
                 "velvetlantern-store 1\nfloat AdScaleRatio 1\nbool isTrakingPermissionShown true\nend\n");
    {
        HeadlessEngine headless(inFolder(folder));
        for (int level = 1; level <= 18; ++level) EXPECT_FALSE(isLevelDone(level)) << level;
        markLevelDone(5);
        EXPECT_TRUE(isLevelDone(5));
        EXPECT_FALSE(isLevelDone(6));
    }
    const stage::KeyValueStore reread(folder / "settings.store");
    EXPECT_EQ(reread.fileState(), stage::KeyValueStore::FileState::Complete);
    EXPECT_TRUE(reread.getBoolForKey("isTrakingPermissionShown"));
    EXPECT_FLOAT_EQ(reread.getFloatForKey("AdScaleRatio"), 1.0f);
    EXPECT_TRUE(reread.getBoolForKey("LevelDone5"));
}

// Marked once, a level stays marked from one launch to the next; marking it again writes nothing.
TEST(LevelProgress, AMarkIsWrittenOnceAndLastsAcrossLaunches) {
    const ScratchDirectory folder;
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(testing::Message() << "launch " << launch);
        HeadlessEngine headless(inFolder(folder));
        int writes = 0;
        headless.engine().store().setObserver(
            [&writes](const std::string&, const stage::KeyValueStore::Value&) { ++writes; });
        EXPECT_EQ(isLevelDone(12), launch == 2);
        markLevelDone(12);
        markLevelDone(12);
        EXPECT_EQ(writes, launch == 1 ? 1 : 0);
        EXPECT_TRUE(isLevelDone(12));
    }
}
