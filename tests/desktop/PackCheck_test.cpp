/*
 * Plays one recorded playthrough against three packs and looks at what PackCheck reports: the
 * whole pack, one with a picture left out and one with a sound damaged. linkPack sets up the two
 * altered packs in scratch folders.
 */
#include "desktop/PackCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/LinkedPack.h"
#include "tests/support/ScratchDirectory.h"

namespace {

const std::string kPack = VL_BINARY_DIR "/assets";
const std::string kPedicure = VL_SOURCE_DIR "/playthroughs/03-bride-foot-soak.txt";

bool mentions(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&text](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST(PackCheck, TheWholePackFinishesThePedicureAndAsksForNothingMissing) {
    std::string problem;
    const PackCheck::Outcome outcome = PackCheck::play(kPedicure, kPack, problem);
    EXPECT_EQ(problem, "");
    EXPECT_TRUE(outcome.finished) << outcome.stuck;
    EXPECT_TRUE(outcome.problems.empty());
}

TEST(PackCheck, WithoutTheFirstNailColourTheBridesPedicureNeverCompletes) {
    const ScratchDirectory pack;
    linkPack(kPack, pack, {"PV_Girl_Nail_Color_1.png"});
    std::string problem;
    const PackCheck::Outcome outcome = PackCheck::play(kPedicure, pack.path().string(), problem);
    // The missing picture is told in the outcome and not in problem, which stays empty although
    // the playthrough does not finish.
    EXPECT_EQ(problem, "");
    EXPECT_FALSE(outcome.finished);
    // The whole list is compared, so a second report, or the same one twice, would fail the test.
    EXPECT_EQ(outcome.problems, std::vector<std::string>{"PV_Girl_Nail_Color_1.png: not found"});
    EXPECT_EQ(outcome.stuck, "stuck in Pedicure_Girl, which never completes");
}

TEST(PackCheck, ADamagedSoundIsReportedAndCostsOnlyTheSound) {
    const ScratchDirectory pack;
    linkPack(kPack, pack, {}, {"TapItem.mp3"});
    std::string problem;
    const PackCheck::Outcome outcome = PackCheck::play(kPedicure, pack.path().string(), problem);
    EXPECT_TRUE(outcome.finished) << outcome.stuck;
    // Only the presence of this message is checked; further reports would not fail the test.
    EXPECT_TRUE(mentions(outcome.problems, "TapItem.mp3: not a sound file")) << outcome.problems.size();
}

}  // namespace
