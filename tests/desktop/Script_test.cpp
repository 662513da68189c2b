/*
 * Runs Script::parse over a table of small scripts. Each row gives either the events expected or
 * the line and part of the message of the error expected, and one parameterized test checks both
 * sorts. Together the rows pin the grammar, the limits on times and coordinates, and the rule that
 * move, up and cancel need a finger that is down.
 */
#include "desktop/Script.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Kind = ScriptEvent::Kind;

// A flat copy of the event fields the test compares. Kinds without a position expect 0,0, and line
// is the 1-based line of the script text, which error messages also use.
struct Expected {
    double time;
    Kind kind;
    float x;
    float y;
    int line;
};

// errorLine decides which of the other fields count: with 0 only events is compared, otherwise
// only errorMentions, and events stays empty.
struct ParseCase {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits or underscores, as GoogleTest demands.
    const char* name;
    std::string text;
    std::vector<Expected> events;  // when it parses
    int errorLine;                 // 0: it parses
    const char* errorMentions;     // part of the message, when it does not
};

// Prints a case by its name in test names and failure messages.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name;
}

const ParseCase kCases[] = {
    {"EveryKindOfLine",
     "0 down 10 20\n0.5 move 11.5 -3\n1 up 12 21\n1 down 0 0\n1 cancel 0 0\n2 key back\n2.5 background\n"
     "3 foreground\n",
     {{0.0, Kind::Down, 10, 20, 1},
      {0.5, Kind::Move, 11.5f, -3, 2},
      {1.0, Kind::Up, 12, 21, 3},
      {1.0, Kind::Down, 0, 0, 4},
      {1.0, Kind::Cancel, 0, 0, 5},
      {2.0, Kind::KeyBack, 0, 0, 6},
      {2.5, Kind::Background, 0, 0, 7},
      {3.0, Kind::Foreground, 0, 0, 8}},
     0,
     ""},
    {"BlankCommentAndTrailingCommentLinesKeepLineNumbers",
     "# a tap on Play\n\n   \n1.25\tdown 100 200   # finger down\r\n1.3 up 100 200",
     {{1.25, Kind::Down, 100, 200, 4}, {1.3, Kind::Up, 100, 200, 5}},
     0,
     ""},
    {"EmptyScript", "", {}, 0, ""},
    {"ASecondDownWhileTheFingerIsDown",
     "1 down 5 5\n2 down 50 50\n3 up 50 50\n",
     {{1.0, Kind::Down, 5, 5, 1}, {2.0, Kind::Down, 50, 50, 2}, {3.0, Kind::Up, 50, 50, 3}},
     0,
     ""},
    {"TheLastMomentOfADay", "86400 key back\n", {{86400.0, Kind::KeyBack, 0, 0, 1}}, 0, ""},
    {"UnknownVerb", "1 down 1 1\n2 tap 5 5\n", {}, 2, "unknown event 'tap'"},
    {"MissingCoordinate", "1 down 5\n", {}, 1, "T down X Y"},
    {"ExtraWord", "\n\n3 background now\n", {}, 3, "T background"},
    {"KeyOtherThanBack", "1 key home\n", {}, 1, "T key back"},
    {"CoordinateNotANumber", "1 down 4 north\n", {}, 1, "numbers"},
    {"TimeNotANumber", "soon down 1 1\n", {}, 1, "not a time"},
    {"NegativeTime", "-1 down 1 1\n", {}, 1, "not a time"},
    {"TimePastADay", "1 key back\n86400.5 key back\n", {}, 2, "past the longest run"},
    {"HugeTime", "1e18 down 1 1\n", {}, 1, "past the longest run"},
    {"InfiniteCoordinate", "1 down inf 1\n", {}, 1, "finite numbers"},
    {"CoordinateBeyondAFloat", "1 down 5 1e39\n", {}, 1, "finite numbers"},
    {"TimeAlone", "4\n", {}, 1, "needs an event"},
    {"TimeGoingBackwards", "2 down 1 1\n1.5 up 1 1\n", {}, 2, "earlier than the line before"},
    {"UpWithNoFingerDown", "# nothing yet\n1 up 10 10\n", {}, 2, "'up' with no finger down"},
    {"MoveWithNoFingerDown", "1 move 10 10\n", {}, 1, "'move' with no finger down"},
    {"MoveAfterTheLift", "1 down 1 1\n2 up 1 1\n3 move 2 2\n", {}, 3, "'move' with no finger down"},
    {"CancelAfterTheCancel", "1 down 1 1\n2 cancel 1 1\n3 cancel 1 1\n", {}, 3, "'cancel' with no finger"},
    {"UpAfterTheBackgroundCancelledTheTouch",
     "1 down 1 1\n2 background\n3 foreground\n4 up 1 1\n",
     {},
     4,
     "'up' with no finger down"},
};

class ScriptParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ScriptParse, ReadsTheEventsOrNamesTheBadLine) {
    const ParseCase& c = GetParam();
    const auto parsed = Script::parse(c.text);
    if (c.errorLine != 0) {
        ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed));
        const auto& error = std::get<ScriptError>(parsed);
        EXPECT_EQ(error.line, c.errorLine);
        // Only a part of the message is compared, so its wording can change around that part.
        EXPECT_NE(error.message.find(c.errorMentions), std::string::npos) << error.message;
        return;
    }
    // The streamed std::get runs only when the assertion fails, and then the variant does hold the
    // error.
    ASSERT_TRUE(std::holds_alternative<Script>(parsed)) << std::get<ScriptError>(parsed).message;
    const auto& events = std::get<Script>(parsed).events();
    // Sizes have to agree before the loop, which indexes both lists with the same i.
    ASSERT_EQ(events.size(), c.events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_DOUBLE_EQ(events[i].time, c.events[i].time) << i;
        EXPECT_EQ(events[i].kind, c.events[i].kind) << i;
        EXPECT_FLOAT_EQ(events[i].point.x, c.events[i].x) << i;
        EXPECT_FLOAT_EQ(events[i].point.y, c.events[i].y) << i;
        EXPECT_EQ(events[i].line, c.events[i].line) << i;
    }
}

// The lambda names each instance after its case instead of its index, so a failing script can be
// told from the test's name.
INSTANTIATE_TEST_SUITE_P(Lines, ScriptParse, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ParseCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

}  // namespace
