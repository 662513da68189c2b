// Every level played from its start to its celebration by a player who does nothing but what the
// hint hand shows, in both orientations of a tablet: the hand always comes soon enough, and what
// it shows always leads on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/GameGlobals.h"
#include "common/LevelChange.h"
#include "menus/LevelTable.h"
#include "menus/LoadingScreen.h"
#include "tests/support/HintFollower.h"
#include "tests/support/PackGame.h"

namespace {

struct Shape {
    const char* name;
    int width;
    int height;
};

struct LevelCase {
    int level;
    Shape shape;
};

constexpr Shape kLandscape{"Landscape", 1024, 768};
constexpr Shape kPortrait{"Portrait", 768, 1024};
// Hints a level may take before it counts as one the hand cannot lead through.
constexpr int kMostActions = 120;

std::vector<LevelCase> everyLevel() {
    std::vector<LevelCase> cases;
    for (const LevelEntry& entry : levelTable()) {
        if (entry.level < kFirstActivityLevel || entry.level > lastActivityLevel()) continue;
        for (const Shape& shape : {kLandscape, kPortrait}) cases.push_back({entry.level, shape});
    }
    return cases;
}

class FollowingHints : public testing::TestWithParam<LevelCase> {};

}  // namespace

TEST_P(FollowingHints, LeadFromTheStartToTheCelebration) {
    const LevelCase& c = GetParam();
    const LevelEntry* entry = findLevel(c.level);
    ASSERT_NE(entry, nullptr);
    PackGame game(c.shape.width, c.shape.height);
    whichLevel = c.level;
    game.open(LoadingScreen::createScene(c.level, true));
    ASSERT_TRUE(game.advanceUntil(entry->scene, 4.0));

    const std::string finalScene(entry->handsOverTo.empty() ? entry->scene : entry->handsOverTo);
    HintFollower follower(game);
    EXPECT_TRUE(follower.playToCompletion(finalScene, kMostActions))
        << "stopped in " << game.runningType() << " after " << follower.actionsTaken() << " hints";
    ASSERT_FALSE(follower.waits().empty());
    double longest = 0.0;
    for (const HintFollower::Wait& wait : follower.waits()) {
        EXPECT_LE(wait.seconds, HintFollower::kPatience) << wait.scene;
        longest = std::max(longest, wait.seconds);
    }
    std::printf("level %d %s: %d hints, longest wait for the hand %.2f s\n", c.level, c.shape.name,
                follower.actionsTaken(), longest);
}

INSTANTIATE_TEST_SUITE_P(Levels, FollowingHints, testing::ValuesIn(everyLevel()), [](const auto& named) {
    return "Level" + std::to_string(named.param.level) + named.param.shape.name;
});
