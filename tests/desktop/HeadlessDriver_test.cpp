#include "desktop/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace {

TEST(HeadlessDriver, AMomentBelongsToTheFirstFrameAtOrAfterIt) {
    const struct {
        double seconds;
        std::uint64_t frame;
    } cases[] = {
        {-1.0, 0}, {0.0, 0},  {0.001, 1}, {1.0 / 60.0, 1}, {0.0167, 2},
        {0.1, 6},  {0.5, 30}, {3.2, 192}, {10.0, 600},     {6.000001, 361},
    };
    for (const auto& c : cases) EXPECT_EQ(HeadlessDriver::frameAt(c.seconds), c.frame) << c.seconds;
}

}  // namespace
