/*
 * Runs the monkey for 1500 events on a given seed and compares the reports: the same seed has to
 * repeat its steps and sessions, another seed has to change the steps.
 */
#include "desktop/Monkey.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

Monkey::Report play(std::uint64_t seed) {
    Monkey::Options options;
    options.events = 1500;
    options.seed = seed;
    options.assetDir = VL_BINARY_DIR "/assets";
    // Generous: the test is about what the monkey does, not how fast this machine is.
    options.hangSeconds = 10.0;
    // Drops log lines for the length of the run; the previous sink goes back afterwards, so later
    // tests log as before.
    const stage::LogSink previous = stage::setLogSink([](std::string_view) {});
    const Monkey::Report report = Monkey(options).run();
    stage::setLogSink(previous);
    return report;
}

}  // namespace

TEST(Monkey, SpendsExactlyItsEventsAndPlaysTheSameForTheSameSeed) {
    const Monkey::Report first = play(11);
    EXPECT_EQ(first.events, 1500u);
    EXPECT_GE(first.sessions, 1u);
    EXPECT_GT(first.steps, first.events);
    EXPECT_EQ(first.hangs, 0u);
    EXPECT_GT(first.memoryAtStartKb, 0);

    const Monkey::Report again = play(11);
    EXPECT_EQ(again.steps, first.steps);
    EXPECT_EQ(again.sessions, first.sessions);
    EXPECT_NE(play(12).steps, first.steps);
}
