/*
 * Checks how a list of program arguments turns into either a DesktopOptions or an error text.
 * CommandLine::parse returns a variant of the two, so a test settles which alternative it holds
 * and then reads that one. The accepting tests compare single fields of the options, and the last
 * test walks a table of refused argument lists and looks for a telling fragment in each message.
 */
#include "desktop/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives the braced lists in the tests a vector to be built as. The views refer to string literals,
// which live as long as the program, so they stay valid after the call.
std::variant<DesktopOptions, std::string> parseArgs(const std::vector<std::string_view>& args) {
    return CommandLine::parse(args);
}

TEST(CommandLine, ReadsEveryHeadlessOption) {
    const auto parsed = parseArgs({"--headless",
                                   "--size",
                                   "1920x1080",
                                   "--offline",
                                   "--seed",
                                   "42",
                                   "--assets",
                                   "/a",
                                   "--writable",
                                   "/w",
                                   "--script",
                                   "s.txt",
                                   "--until",
                                   "10",
                                   "--dump-at",
                                   "0.5:one.json",
                                   "--dump-at",
                                   "3.25:two.json",
                                   "--screenshot-at",
                                   "2:shot.png",
                                   "--events",
                                   "ev.jsonl",
                                   "--draw-every-frame"});
    // The streamed std::get runs only when the assertion fails, and the variant then does hold the
    // error text; on success it would throw.
    ASSERT_TRUE(std::holds_alternative<DesktopOptions>(parsed)) << std::get<std::string>(parsed);
    const auto& o = std::get<DesktopOptions>(parsed);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 1920);
    EXPECT_EQ(o.height, 1080);
    EXPECT_TRUE(o.offline);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.assetDir, "/a");
    EXPECT_EQ(o.writableDir, "/w");
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.until, 10.0);
    // --dump-at is given twice, so the entries must add up in order instead of the later replacing
    // the earlier. From "3.25:two.json" the part before the colon becomes the time and the rest
    // the path.
    ASSERT_EQ(o.dumps.size(), 2u);
    EXPECT_DOUBLE_EQ(o.dumps[1].time, 3.25);
    EXPECT_EQ(o.dumps[1].path, "two.json");
    ASSERT_EQ(o.screenshots.size(), 1u);
    EXPECT_EQ(o.screenshots[0].path, "shot.png");
    EXPECT_EQ(o.eventsPath, "ev.jsonl");
    EXPECT_TRUE(o.drawEveryFrame);
}

TEST(CommandLine, AcceptsTimesUpToADay) {
    // A day is 24 * 60 * 60 = 86400 seconds. The limit itself is accepted, both for --until and
    // before the colon of --dump-at, while 86400.5 is among the refused cases below.
    const auto parsed = parseArgs({"--headless", "--until", "86400", "--dump-at", "86400:last.json"});
    ASSERT_TRUE(std::holds_alternative<DesktopOptions>(parsed)) << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<DesktopOptions>(parsed).until, 86400.0);
}

TEST(CommandLine, DefaultsToAWindowOf1024By768) {
    const auto parsed = parseArgs({});
    ASSERT_TRUE(std::holds_alternative<DesktopOptions>(parsed));
    const auto& o = std::get<DesktopOptions>(parsed);
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.width, 1024);
    EXPECT_EQ(o.height, 768);
    EXPECT_FALSE(o.offline);
    // With no --seed the option stays empty, which keeps "not given" distinct from every number,
    // zero included.
    EXPECT_FALSE(o.seed.has_value());
}

struct RefusedCase {
    std::vector<std::string_view> args;
    // A fragment the error text must contain, not the whole message.
    const char* mentions;
};

TEST(CommandLine, AWindowCanRecordASessionOrPlayAScriptAsADemo) {
    const std::vector<std::string_view> record{"--record", "session.txt"};
    const auto recording = CommandLine::parse(record);
    ASSERT_TRUE(std::holds_alternative<DesktopOptions>(recording));
    EXPECT_EQ(std::get<DesktopOptions>(recording).recordPath, "session.txt");
    const std::vector<std::string_view> demo{"--script", "demo.txt"};
    const auto playing = CommandLine::parse(demo);
    ASSERT_TRUE(std::holds_alternative<DesktopOptions>(playing));
    EXPECT_EQ(std::get<DesktopOptions>(playing).scriptPath, "demo.txt");
    // A script alone must not switch the window off: only --headless does that.
    EXPECT_FALSE(std::get<DesktopOptions>(playing).headless);
}

TEST(CommandLine, TouchPointsReachTheTerminalOnlyWhenAskedInTheWindowOrHeadless) {
    EXPECT_FALSE(std::get<DesktopOptions>(CommandLine::parse({})).logTouches);
    const std::vector<std::string_view> window{"--log-touches"};
    const std::vector<std::string_view> headless{"--headless", "--log-touches"};
    for (const auto* args : {&window, &headless}) {
        const auto parsed = CommandLine::parse(*args);
        ASSERT_TRUE(std::holds_alternative<DesktopOptions>(parsed));
        EXPECT_TRUE(std::get<DesktopOptions>(parsed).logTouches);
    }
}

TEST(CommandLine, RefusesBadArgumentsSayingWhich) {
    // The rows cover malformed values, values out of range (a zero or negative size, a time below
    // 0 or above a day, nan), a missing value, an unknown option, and options that do not fit the
    // mode: --events needs --headless, while --record is refused with it.
    const RefusedCase cases[] = {
        {{"--size", "1920"}, "--size"},
        {{"--size", "0x768"}, "--size"},
        {{"--size", "-5x10"}, "--size"},
        {{"--seed", "many"}, "--seed"},
        {{"--headless", "--until", "-1"}, "--until"},
        {{"--headless", "--until", "1e15"}, "--until"},
        {{"--headless", "--until", "nan"}, "--until"},
        {{"--headless", "--dump-at", "86400.5:f.json"}, "--dump-at"},
        {{"--headless", "--screenshot-at", "1e18:f.png"}, "--screenshot-at"},
        {{"--headless", "--dump-at", "2"}, "--dump-at"},
        {{"--headless", "--dump-at", "x:f.json"}, "--dump-at"},
        {{"--headless", "--screenshot-at", "2:"}, "--screenshot-at"},
        {{"--headless", "--script"}, "--script needs a value"},
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"--events", "e.jsonl"}, "need --headless"},
        {{"--draw-every-frame"}, "need --headless"},
        {{"--headless", "--record", "r.txt"}, "--record"},
    };
    for (const RefusedCase& c : cases) {
        const auto parsed = CommandLine::parse(c.args);
        // An accepted row ends the test here, since reading the error text from a variant that
        // holds options would throw.
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.mentions;
        EXPECT_NE(std::get<std::string>(parsed).find(c.mentions), std::string::npos)
            << std::get<std::string>(parsed);
    }
}

}  // namespace
