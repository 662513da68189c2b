/*
 * Drives the browser's runner through whole game sessions and checks the event lines it hands to a
 * callback. A test fills in options, starts a runner, then moves it on by fast playback or by
 * frame times. The lines gather in the fixture's vector, and log lines are filtered out before
 * comparing. The game's state is global, so the fixture resets it before and after each of its
 * tests. A last table checks how a script's end time is read from its text.
 */
#include "web/BrowserRunner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/GameGlobals.h"
#include "desktop/CommandLine.h"
#include "desktop/HeadlessDriver.h"
#include "tests/support/ScratchDirectory.h"

namespace {

const std::string kPack = VL_BINARY_DIR "/assets/";
const std::string kScript = VL_SOURCE_DIR "/playthroughs/02-hand-ornaments.txt";

// The callback keeps a reference to lines, so the vector has to outlive the runner; m_lines does,
// as the runners are locals of the tests.
BrowserRunner::Options options(const ScratchDirectory& folder, std::vector<std::string>& lines) {
    BrowserRunner::Options o;
    o.assetDir = kPack;
    o.writableDir = folder.folder();
    o.offline = true;
    o.events = [&lines](const std::string& line) { lines.push_back(line); };
    return o;
}

bool isLogLine(const std::string& line) {
    return line.find("\"kind\":\"log\"") != std::string::npos;
}

std::vector<std::string> withoutLogLines(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        if (!isLogLine(line)) kept.push_back(line);
    }
    return kept;
}

std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class BrowserRunnerTest : public ::testing::Test {
protected:
    BrowserRunnerTest() { resetGameGlobals(); }
    ~BrowserRunnerTest() override { resetGameGlobals(); }

    ScratchDirectory m_folder;
    std::vector<std::string> m_lines;
};

TEST_F(BrowserRunnerTest, AFastScriptGivesTheHeadlessDriversEventLines) {
    {
        BrowserRunner::Options o = options(m_folder, m_lines);
        o.scriptPath = kScript;
        o.fast = true;
        BrowserRunner runner(std::move(o));
        ASSERT_EQ(runner.start(), std::nullopt);
        while (!runner.runFast(1000)) {
        }
        // To the script's "# until 18.9" line, not only to its last event.
        EXPECT_EQ(runner.session().frames(), HeadlessDriver::frameAt(18.9));
    }
    // The runner is gone by now. The driver has to start from equally fresh globals, or the two
    // runs could differ for reasons outside the script.
    resetGameGlobals();

    ScratchDirectory driverFolder;
    DesktopOptions driver;
    driver.headless = true;
    driver.offline = true;
    driver.assetDir = kPack;
    driver.scriptPath = kScript;
    driver.until = 18.9;
    driver.eventsPath = driverFolder.folder() + "events.jsonl";
    ASSERT_EQ(HeadlessDriver(driver).run(), 0);

    const std::vector<std::string> expected = withoutLogLines(linesOf(driver.eventsPath));
    // linesOf gives an empty list for a file it cannot open, and two empty lists would be equal,
    // so this proves there is something to compare.
    ASSERT_GT(expected.size(), 20u);
    EXPECT_EQ(withoutLogLines(m_lines), expected);
}

TEST_F(BrowserRunnerTest, RealTimeBecomesWholeStepsAndAStallIsNotCaughtUp) {
    BrowserRunner runner(options(m_folder, m_lines));
    ASSERT_EQ(runner.start(), std::nullopt);
    struct Frame {
        double seconds;
        int steps;
    };
    // A 60 Hz display with jittery timestamps, a 120 Hz one, then a stall of half a second.
    const Frame frames[] = {{1 / 60.0, 1},
                            {0.9 / 60, 1},
                            {1.1 / 60, 1},
                            {1 / 60.0, 1},
                            {1 / 120.0, 0},
                            {1 / 120.0, 1},
                            {0.5, BrowserRunner::kMostStepsPerFrame},
                            {1 / 60.0, 1}};
    // One runner takes all rows in turn, so leftover time carries on. Counted in steps of 1/60 s,
    // the second row brings the sum to 1.9 and two steps are expected by then, so rounding down is
    // not enough; the fifth brings it to 4.5 and the total stays at 4. The stall is worth 30
    // steps, yet the row after it gives just one.
    for (const Frame& frame : frames) EXPECT_EQ(runner.advance(frame.seconds), frame.steps) << frame.seconds;
}

TEST_F(BrowserRunnerTest, AHiddenPageIsTheGamesBackgroundAndTakesNoTouch) {
    BrowserRunner runner(options(m_folder, m_lines));
    ASSERT_EQ(runner.start(), std::nullopt);
    runner.advance(1 / 60.0);
    // Drops the lines of the start and the first step, so that the first one left comes from
    // hiding the page.
    m_lines.clear();
    runner.pageHidden(true);
    EXPECT_EQ(runner.advance(1.0), 0);
    runner.pointer(BrowserRunner::PointerPhase::Down, 1, {100, 100});
    runner.pageHidden(false);
    const std::vector<std::string> lines = withoutLogLines(m_lines);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("pauseBackgroundMusic"), std::string::npos) << lines.front();
    bool resumed = false;
    for (const std::string& line : lines)
        resumed = resumed || line.find("resumeBackgroundMusic") != std::string::npos;
    EXPECT_TRUE(resumed);
    // Shown again, the game goes on from where it was, without catching up the hidden second.
    EXPECT_EQ(runner.advance(1 / 60.0), 1);
}

TEST_F(BrowserRunnerTest, AScriptThatCannotBePlayedIsRefusedBeforeItStarts) {
    // The down line has one coordinate where two are needed. The temporary stream closes at the
    // end of this statement, so the text is written before start() reads it.
    std::ofstream(m_folder.folder() + "bad.txt") << "1.0 down 10\n";
    BrowserRunner::Options o = options(m_folder, m_lines);
    o.scriptPath = m_folder.folder() + "bad.txt";
    BrowserRunner runner(std::move(o));
    const std::optional<std::string> problem = runner.start();
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("bad.txt:1"), std::string::npos) << *problem;
}

TEST(ScriptUntil, ReadsTheUntilLine) {
    struct Case {
        const char* text;
        std::optional<double> until;
    };
    // The line may stand below others, but a missing space after the hash, a word for the number,
    // or a value of 90000 gives nothing.
    const Case cases[] = {
        {"# until 18.9\n1.0 down 1 2\n", 18.9},
        {"# size 768x1024\n# expect completions 1\n# until 406.8\n", 406.8},
        {"1.0 down 1 2\n", std::nullopt},
        {"#until 5\n# until soon\n", std::nullopt},
        {"# until 90000\n", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(scriptUntil(c.text), c.until) << c.text;
}

}  // namespace
