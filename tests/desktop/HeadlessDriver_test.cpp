/*
 * Checks how a moment in seconds becomes a frame number at sixty frames a second: it is rounded up
 * and kept between 0 and the last frame of a day.
 */
#include "desktop/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(HeadlessDriver, AMomentBelongsToTheFirstFrameAtOrAfterIt) {
    // For example, 0.0167 s is 1.002 frames and so belongs to frame 2, while exactly 1/60 s stays
    // on frame 1.
    const struct {
        double seconds;
        std::uint64_t frame;
    } cases[] = {
        {-1.0, 0}, {0.0, 0},  {0.001, 1}, {1.0 / 60.0, 1}, {0.0167, 2},
        {0.1, 6},  {0.5, 30}, {3.2, 192}, {10.0, 600},     {6.000001, 361},
    };
    for (const auto& c : cases) EXPECT_EQ(HeadlessDriver::frameAt(c.seconds), c.frame) << c.seconds;
}

TEST(HeadlessDriver, NoMomentLiesPastTheLastFrameOfADay) {
    const std::uint64_t lastOfADay = HeadlessDriver::frameAt(Script::kLongestRunSeconds);
    EXPECT_EQ(lastOfADay, 86400u * 60u);
    for (const double beyond : {1e15, 1e18, 1e300, std::numeric_limits<double>::infinity()})
        EXPECT_EQ(HeadlessDriver::frameAt(beyond), lastOfADay) << beyond;
    EXPECT_EQ(HeadlessDriver::frameAt(std::numeric_limits<double>::quiet_NaN()), 0u);
}

}  // namespace
