// The soak's finisher on the generated pack, and on a pack that makes a level impossible.

#include "desktop/Finisher.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "tests/support/LinkedPack.h"
#include "tests/support/ScratchDirectory.h"

namespace {

// The macro has to expand to a string literal, since it is joined with "/assets" at compile time.
const std::string kPack = VL_BINARY_DIR "/assets";

// Silences the log during the run and puts the earlier sink back afterwards, so other tests keep
// theirs. The options come by value, so a test can change its own copy and run again.
Finisher::Report finish(Finisher::Options options) {
    const stage::LogSink previous = stage::setLogSink([](std::string_view) {});
    Finisher::Report report = Finisher(std::move(options)).run();
    stage::setLogSink(previous);
    return report;
}

// Runs the real program headless on a script, with its events written to `events`.
int replay(const std::string& pack, const std::string& script, const Finisher::DeadEnd& dead,
           const std::string& events) {
    // Window size and seed come from the dead end, because the script is only expected to play out
    // the same way under the conditions it was found in. The quotes keep paths with spaces whole
    // for the shell.
    const std::string command = "'" VL_DESKTOP_PROGRAM "' --headless --offline --assets '" + pack +
                                "' --size " + std::to_string(dead.window.width) + "x" +
                                std::to_string(dead.window.height) + " --seed " + std::to_string(dead.seed) +
                                " --script '" + script + "' --until 60 --events '" + events +
                                "' >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    // The exit status is only defined when the program ended by itself; a signal gives -1, which
    // no caller takes for success.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace

TEST(Finisher, FindsNoDeadEndWhereTheHandLeadsThroughAndPlaysTheSameForTheSameSeed) {
    const ScratchDirectory scripts;
    Finisher::Options options;
    options.assetDir = kPack;
    options.seed = 5;
    options.prefixes = 2;
    // Tools dragged over a hand, and items picked from a paged panel.
    options.levels = {1, 12};
    options.scriptDir = scripts.path().string();
    const Finisher::Report first = finish(options);
    EXPECT_EQ(first.scenes, 2);
    // The report counts prefixes over the whole run, which comes to 8, not the 2 set in the
    // options.
    EXPECT_EQ(first.prefixes, 2u * 2u * 2u);
    EXPECT_EQ(first.leftTheLevel, 0u);
    // front() is evaluated only when the assertion fails, and then the list is not empty.
    EXPECT_TRUE(first.deadEnds.empty()) << first.deadEnds.front().why;
    EXPECT_GT(first.gestures, 0u);
    EXPECT_GT(first.longestFinish, 0.0);

    // The same options must repeat the run exactly, down to the seconds played; another seed must
    // lead to a different number of gestures.
    const Finisher::Report again = finish(options);
    EXPECT_EQ(again.gestures, first.gestures);
    EXPECT_EQ(again.hints, first.hints);
    EXPECT_DOUBLE_EQ(again.secondsPlayed, first.secondsPlayed);
    options.seed = 6;
    EXPECT_NE(finish(options).gestures, first.gestures);
}

TEST(Finisher, ALevelThePackMakesImpossibleIsADeadEndWithAScriptTheDriverReplaysToIt) {
    const ScratchDirectory pack;
    const ScratchDirectory scripts;
    linkPack(kPack, pack, {"PV_Girl_Nail_Color_1.png"});
    Finisher::Options options;
    options.assetDir = pack.path().string();
    options.prefixes = 1;
    options.levels = {3};
    // A single window and a single prefix leave one dead end for each scene, which is what the
    // count of two below relies on.
    options.windows = {{.width = 1024, .height = 768}};
    options.scriptDir = scripts.path().string();
    const Finisher::Report report = finish(options);
    // Both the soak and the pedicure it hands over to: neither leads to the celebration.
    ASSERT_EQ(report.deadEnds.size(), 2u);
    for (const Finisher::DeadEnd& dead : report.deadEnds) {
        EXPECT_EQ(dead.level, 3);
        EXPECT_EQ(dead.prefix, 0) << "the hand does not lead through even from the start";
        EXPECT_NE(dead.why.find("did not reach Pedicure_Girl"), std::string::npos) << dead.why;
        EXPECT_TRUE(dead.replays) << dead.scriptPath;
        // The scene's name keeps the two replays from writing to the same file.
        const std::string events = scripts / ("events-" + dead.scene + ".jsonl");
        ASSERT_EQ(replay(options.assetDir, dead.scriptPath, dead, events), 0) << dead.scriptPath;
        const std::string log = scripts.read("events-" + dead.scene + ".jsonl");
        // An exit status of 0 only says that the program ran through. The log must also name
        // Pedicure_Girl, to show that the replay got there, and must lack LevelDone3.
        EXPECT_NE(log.find(R"("name":"Pedicure_Girl")"), std::string::npos);
        EXPECT_EQ(log.find("LevelDone3"), std::string::npos) << "the level was finished";
    }
    // The order matters too: the scene that starts the level comes before the one it hands over
    // to.
    EXPECT_EQ(report.deadEnds[0].scene, "Pedicure_Leg_Part_Girl");
    EXPECT_EQ(report.deadEnds[1].scene, "Pedicure_Girl");
}
