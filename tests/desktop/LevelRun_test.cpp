#include "desktop/LevelRun.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/GameGlobals.h"
#include "desktop/HandFollowing.h"
#include "desktop/LevelMonkey.h"
#include "desktop/SceneDump.h"
#include "desktop/Script.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "menus/LevelTable.h"
#include "tests/support/ScratchDirectory.h"

namespace {

const std::string kPack = VL_BINARY_DIR "/assets";

class QuietLog {
public:
    QuietLog() : m_previous(stage::setLogSink([](std::string_view) {})) {}
    ~QuietLog() { stage::setLogSink(m_previous); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    stage::LogSink m_previous;
};

}  // namespace

TEST(LevelRun, WhatItWritesDownReplaysInTheDriverAsTheSameRun) {
    const QuietLog quiet;
    const ScratchDirectory folder;
    const LevelEntry& level = *findLevel(1);
    // Portrait, where the window's edges lie outside the design area, and drags of every kind.
    LevelRun run(kPack, 768, 1024, 3);
    ASSERT_TRUE(run.openLevel(level.level));
    LevelMonkey monkey(3);
    for (int i = 0; i < 30; ++i) run.play(monkey.next(run, level));
    run.liftFinger();
    const Following following = followTheHand(run, level, {.scene = level.scene, .complete = true}, 600.0);
    ASSERT_TRUE(following.reached()) << following.describe(level.scene);

    // A few frames on, so that the last input has done all it does.
    run.steps(30);
    const std::string dump =
        SceneDump::toJson(run.session().director().runningScene(),
                          {.time = run.seconds(), .whichLevel = whichLevel, .music = Music});

    std::string script;
    for (const ScriptEvent& event : run.script()) script += Script::format(event) + "\n";
    folder.write("run.txt", script);
    char at[32];
    std::snprintf(at, sizeof at, "%.7f", run.seconds());
    const std::string command = "'" VL_DESKTOP_PROGRAM "' --headless --offline --assets '" + kPack +
                                "' --size 768x1024 --seed 3 --script '" + (folder / "run.txt") +
                                "' --dump-at " + at + ":'" + (folder / "dump.json") + "' >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
    // Every node where the run left it, to the frame: the script is the run.
    EXPECT_EQ(folder.read("dump.json"), dump + "\n");
}

TEST(LevelMonkey, StaysInTheLevelWhateverItTouches) {
    const QuietLog quiet;
    // The makeup: a top bar with Menu, a paged side panel, and Next once its steps are done.
    const LevelEntry& level = *findLevel(11);
    LevelRun run(kPack, 1024, 768, 9);
    ASSERT_TRUE(run.openLevel(level.level));
    LevelMonkey monkey(9);
    for (int i = 0; i < 400; ++i) {
        const Gesture gesture = monkey.next(run, level);
        run.play(gesture);
        ASSERT_TRUE(isInLevel(run, level)) << "after " << gesture.what << ", gesture " << i;
    }
}
