/*
 * Feeds RunStats a few steps or screenshots and looks for exact phrases in its summary.
 */
#include "desktop/RunStats.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(RunStats, TellsStepsASecondAndTheMultipleOfRealTimeFromTheWallTime) {
    RunStats stats;
    stats.addStep(0.002, 0.5);
    stats.addStep(0.004, 0.75);
    stats.addStep(0.001, 1.0);
    // 3000 steps in 0.0125 s of wall time are 240000 a second, 50 s of game time in the same
    // 0.0125 s are 4000 times real time, and 30'000'000 bytes print as 30.0 MB, a megabyte being a
    // million bytes.
    const std::string text = stats.summary(3000, 50.0, 0.0125, 30'000'000);
    EXPECT_TRUE(contains(text,
                         "3000 steps (50.00 s of game time) in 0.013 s from launch: 240000 steps a second, "
                         "4000 times real time\n"))
        << text;
    EXPECT_TRUE(contains(text, "longest step 4.000 ms (the one to 0.75 s)")) << text;
    EXPECT_TRUE(contains(text, "peak memory 30.0 MB")) << text;
    EXPECT_FALSE(contains(text, "screenshot")) << "none were taken";
}

TEST(RunStats, TellsTheSlowestScreenshotInItsTwoParts) {
    RunStats stats;
    stats.addScreenshot(0.001, 0.006);
    // The slowest by the sum of its parts, 34 ms against 7 ms for each of the others. Both parts
    // shown are its own, so 4 ms is told although another took 6 ms to write.
    stats.addScreenshot(0.030, 0.004);
    stats.addScreenshot(0.002, 0.005);
    EXPECT_TRUE(
        contains(stats.summary(60, 1.0, 0.01, 1),
                 "3 screenshots, the slowest 34.000 ms: 30.000 ms drawing, 4.000 ms encoding and writing"));
}

}  // namespace
