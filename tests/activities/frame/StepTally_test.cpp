/*
 * Checks that a tally counts each distinct step once and hands out its completion a single time.
 */
#include "activities/frame/StepTally.h"

#include <gtest/gtest.h>

TEST(StepTally, EachStepCountsOnceWhateverItsNumber) {
    // The 3 is how many steps are needed, not the highest number allowed, so step 11 is fine.
    StepTally steps(3);
    EXPECT_TRUE(steps.count(11));
    EXPECT_FALSE(steps.count(11));
    EXPECT_TRUE(steps.count(0));
    EXPECT_TRUE(steps.isCounted(11));
    EXPECT_TRUE(steps.isCounted(0));
    EXPECT_FALSE(steps.isCounted(1));
    EXPECT_EQ(steps.done(), 2);
}

TEST(StepTally, TheCompletionIsTakenOnceWhenTheLastStepIsCounted) {
    StepTally steps(2);
    steps.count(1);
    EXPECT_FALSE(steps.takeCompletion());
    steps.count(1);
    EXPECT_FALSE(steps.takeCompletion());
    steps.count(StepTally::kMaxStep);
    EXPECT_TRUE(steps.takeCompletion());
    // Two steps were counted; taking the completion added one more.
    EXPECT_EQ(steps.done(), 3);
    EXPECT_FALSE(steps.takeCompletion());
    EXPECT_FALSE(steps.count(1));
    EXPECT_EQ(steps.done(), 3);
}
