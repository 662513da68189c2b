// Records the shipped playthrough scripts: the test drivers play each level from launch, through
// the title and the level screen to its card, every step, the celebration and Next, and every
// touch they make is written down in the driver's script format. Not part of the normal run:
// tools/record-playthroughs.sh runs it when a level or the pack changes, and the replay test
// then checks the scripts through the real program.

#include <gtest/gtest.h>
#include <algorithm>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "activities/frame/ActivityFrame.h"
#include "common/GameGlobals.h"
#include "common/LevelChange.h"
#include "engine/scene/Sprite.h"
#include "menus/LevelTable.h"
#include "tests/support/CleanLook.h"
#include "tests/support/LevelRunner.h"
#include "tests/support/MenuDriver.h"
#include "tests/support/PackGame.h"
#include "tests/support/ScriptRecorder.h"
#include "tests/support/StylingDriver.h"

namespace {

struct Recording {
    int level;
    std::string name;
    bool portrait;
    // The look pictures the level's scene shows as it opens on a fresh launch, for a level that
    // shows the look; null for the others.
    const char* look = nullptr;
    // Played in a phone's window (1080x1920, or 1920x1080 in landscape) rather than a tablet's.
    bool phone = false;
};

// The levels also recorded on a phone, held both ways, for the browser's tests and pictures of
// phone-shaped pages.
constexpr int kPhoneLevels[] = {2, 15};

// Nothing is chosen on a fresh launch: the couple wears the defaults.
constexpr const char* kUnstyledCouple =
    "MV_Hair10.png MV_EyeballUsed1.png MV_Lips1.png DV_SidePanel1_Item1.png DV_Mask1.png "
    "MDV_Use_1_Item_1.png MDV_Use_2_Item_1.png MDV_Use_3_Item_1.png";

// What a recording says of the look: the photo shoot shows the whole couple.
const char* lookOnAFreshLaunch(std::string_view scene) {
    return scene == "PhotoShoot" ? kUnstyledCouple : nullptr;
}

// What a script's file name adds to the level's for the window it was recorded in.
std::string suffixOf(const Recording& r) {
    return std::string(r.phone ? "-phone" : "") + (r.portrait ? "-portrait" : "");
}

void PrintTo(const Recording& r, std::ostream* out) {
    *out << r.name << suffixOf(r);
}

// Every level of the level table that has a scene, in both orientations; the script's name
// is the level's number and title ("07-bride-haldi-paste").
std::vector<Recording> everyLevel() {
    std::vector<Recording> recordings;
    for (const LevelEntry& entry : activityLevels()) {
        if (entry.create == nullptr) continue;
        char number[8];
        std::snprintf(number, sizeof number, "%02d-", entry.level);
        std::string name = number;
        for (const char c : entry.title) {
            name += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        recordings.push_back({entry.level, name, false, lookOnAFreshLaunch(entry.scene)});
        recordings.push_back({entry.level, name, true, lookOnAFreshLaunch(entry.scene)});
        if (std::find(std::begin(kPhoneLevels), std::end(kPhoneLevels), entry.level) !=
            std::end(kPhoneLevels)) {
            recordings.push_back({entry.level, name, false, nullptr, true});
            recordings.push_back({entry.level, name, true, nullptr, true});
        }
    }
    return recordings;
}

// The scenes that started showing, the loading screens left out, as a script expects them.
std::string expectedScenes(const PackGame& game) {
    std::string line = "# expect scenes";
    for (const std::string& scene : game.scenesShown()) {
        if (scene != "LoadingScreen") line += " " + scene;
    }
    return line;
}

// The big celebrations heard so far.
int completionsOf(PackGame& game) {
    int completions = 0;
    for (const auto& call : game.engine().audioCalls()) {
        completions += call.op == "playEffect" && call.file == "ViewDone.mp3" ? 1 : 0;
    }
    return completions;
}

constexpr double kSceneWait = 6.0;
constexpr double kTail = 5.0;

class RecordPlaythrough : public ::testing::TestWithParam<Recording> {};

}  // namespace

TEST_P(RecordPlaythrough, DISABLED_WritesTheScript) {
    const Recording& recording = GetParam();
    const CleanLook freshLaunch;
    const LevelEntry* entry = findLevel(recording.level);
    ASSERT_NE(entry, nullptr);

    const int shortSide = recording.phone ? 1080 : 768;
    const int longSide = recording.phone ? 1920 : 1024;
    const int width = recording.portrait ? shortSide : longSide;
    const int height = recording.portrait ? longSide : shortSide;
    PackGame game(width, height);
    ScriptRecorder script(game.engine());
    MenuDriver menus(game);
    ASSERT_TRUE(menus.openLevel(recording.level));
    const double levelStart = game.engine().now();
    ASSERT_TRUE(playLevel(game));
    const int next = whichLevel;
    if (const LevelEntry* following = findLevel(next); following != nullptr && following->create != nullptr) {
        ASSERT_TRUE(game.advanceUntil(following->scene, kSceneWait));
    }
    const int completions = completionsOf(game);

    // Half a second into the level: its scene and the current level, as a dump will show them.
    const double levelShownAt = levelStart + 0.5;

    std::ostringstream text;
    text << "# Level " << recording.level << ", " << entry->title
         << ", played from launch through the title and the level screen to its card, every step, the\n"
         << "# celebration and Next, as the test drivers play it (tools/record-playthroughs.sh).\n";
    if (recording.portrait || recording.phone) text << "# size " << width << "x" << height << "\n";
    text << expectedScenes(game);
    text << "\n# expect completions " << completions << "\n";
    char at[96];
    std::snprintf(at, sizeof at, "# expect at %.2f %.*s level %d\n", levelShownAt,
                  static_cast<int>(entry->scene.size()), entry->scene.data(), recording.level);
    text << at;
    if (recording.look != nullptr) {
        char look[32];
        std::snprintf(look, sizeof look, "# expect look at %.2f ", levelShownAt);
        text << look << recording.look << "\n";
    }
    char until[32];
    std::snprintf(until, sizeof until, "%.1f", script.lastTime() + kTail);
    text << "# until " << until << "\n";
    for (const std::string& line : script.lines()) text << line << "\n";

    const std::string path =
        std::string(VL_SOURCE_DIR "/playthroughs/") + recording.name + suffixOf(recording) + ".txt";
    std::ofstream(path) << text.str();
}

INSTANTIATE_TEST_SUITE_P(Levels, RecordPlaythrough, ::testing::ValuesIn(everyLevel()), [](const auto& named) {
    std::string name = named.param.name;
    for (char& c : name) {
        if (c == '-') c = '_';
    }
    return "L" + name + (named.param.phone ? "_phone" : "") + (named.param.portrait ? "_portrait" : "");
});

// The whole game: from launch to card 1, then every level completed and left by Next, and Next
// after the last back to level 1.
class RecordWholeGame : public ::testing::TestWithParam<bool> {};

TEST_P(RecordWholeGame, DISABLED_WritesTheScript) {
    const bool portrait = GetParam();
    const CleanLook freshLaunch;
    PackGame game(portrait ? 768 : 1024, portrait ? 1024 : 768);
    ScriptRecorder script(game.engine());
    MenuDriver menus(game);
    ASSERT_TRUE(menus.openLevel(kFirstActivityLevel));
    std::ostringstream moments;
    for (const LevelEntry& entry : activityLevels()) {
        SCOPED_TRACE(testing::Message() << "level " << entry.level);
        ASSERT_EQ(game.runningType(), entry.scene);
        char at[96];
        std::snprintf(at, sizeof at, "# expect at %.2f %.*s level %d\n", game.engine().now() + 0.5,
                      static_cast<int>(entry.scene.size()), entry.scene.data(), entry.level);
        moments << at;
        ASSERT_TRUE(playLevel(game));
        const LevelEntry* following = findLevel(whichLevel);
        ASSERT_NE(following, nullptr);
        ASSERT_TRUE(game.advanceUntil(following->scene, kSceneWait));
    }
    ASSERT_EQ(whichLevel, kFirstActivityLevel) << "Next after the last level leads back to the first";

    const int completions = completionsOf(game);
    std::ostringstream text;
    text << "# The whole game: from launch through the title and the level screen to card 1, then every\n"
         << "# level completed and left by Next, " << kFirstActivityLevel << " to " << lastActivityLevel()
         << " and back to " << kFirstActivityLevel << ", as the test drivers play it\n"
         << "# (tools/record-playthroughs.sh).\n";
    if (portrait) text << "# size 768x1024\n";
    text << expectedScenes(game);
    text << "\n# expect completions " << completions << "\n" << moments.str();
    char until[32];
    std::snprintf(until, sizeof until, "%.1f", game.engine().now() + 1.0);
    text << "# until " << until << "\n";
    for (const std::string& line : script.lines()) text << line << "\n";
    std::ofstream(std::string(VL_SOURCE_DIR "/playthroughs/whole-game") + (portrait ? "-portrait" : "") +
                  ".txt")
        << text.str();
}

INSTANTIATE_TEST_SUITE_P(Orientations, RecordWholeGame, ::testing::Bool(), [](const auto& named) {
    return std::string(named.param ? "Portrait" : "Landscape");
});

// The look carried through the chain: makeup, the bride's dress-up and the groom's, each with a
// look of its own and left by Next, into the photo shoot, which shows that look, exactly. The
// dress-up's tikka, earrings and necklace replace the makeup's.
struct Pick {
    int category;
    int item;
};
constexpr std::array<Pick, 9> kMakeupPicks{
    {{0, 3}, {1, 2}, {2, 4}, {3, 5}, {4, 6}, {5, 7}, {6, 8}, {7, 9}, {8, 10}}};
constexpr std::array<Pick, 5> kDressUpPicks{{{0, 4}, {1, 5}, {2, 6}, {3, 3}, {4, 10}}};
constexpr std::array<Pick, 2> kGroomPicks{{{0, 5}, {1, 4}}};
// A dress brings its veil, a sherwani the sehra of the same number.
constexpr const char* kStyledCouple =
    "MV_Hair3.png MV_Tikka6.png MV_EyeballUsed4.png MV_EyeShadow5.png MV_Blush6.png MV_Lips7.png "
    "MV_Earing3.png MV_Necklace10.png MV_Bindi10.png DV_SidePanel1_Item4.png DV_Mask4.png "
    "DV_SidePanel2_Item5.png MDV_Use_1_Item_5.png MDV_Use_2_Item_4.png MDV_Use_3_Item_5.png";

class RecordStyledCouple : public ::testing::TestWithParam<bool> {};

TEST_P(RecordStyledCouple, DISABLED_WritesTheScript) {
    const bool portrait = GetParam();
    const CleanLook freshLaunch;
    PackGame game(portrait ? 768 : 1024, portrait ? 1024 : 768);
    ScriptRecorder script(game.engine());
    MenuDriver menus(game);
    ASSERT_TRUE(menus.openLevel(11));
    StylingDriver play(game.engine());
    for (const std::span<const Pick> picks :
         {std::span<const Pick>(kMakeupPicks), std::span<const Pick>(kDressUpPicks),
          std::span<const Pick>(kGroomPicks)}) {
        const ActivityFrame* frame = game.layer<ActivityFrame>();
        ASSERT_NE(frame, nullptr);
        game.engine().advance(frame->frameConfig().registrationDelay + 0.05);
        for (const Pick& pick : picks) play.choose(pick.category, pick.item);
        game.engine().advance(0.6);
        game.tapOn(*game.layer<ActivityFrame>()->nextButton());
        ASSERT_TRUE(game.advanceUntil("LoadingScreen", kSceneWait));
        ASSERT_TRUE(game.advanceUntil(findLevel(whichLevel)->scene, kSceneWait));
    }
    ASSERT_EQ(game.runningType(), "PhotoShoot");
    const double shootAt = game.engine().now() + 0.5;

    std::ostringstream text;
    text << "# Levels 11 to 14: makeup, the bride's dress-up and the groom's, each with a look of its own\n"
         << "# and left by Next, into the photo shoot, which shows that look, exactly; as the test\n"
         << "# drivers play it (tools/record-playthroughs.sh).\n";
    if (portrait) text << "# size 768x1024\n";
    text << expectedScenes(game);
    text << "\n# expect completions " << completionsOf(game) << "\n";
    char line[64];
    std::snprintf(line, sizeof line, "# expect at %.2f PhotoShoot level 14\n", shootAt);
    text << line;
    std::snprintf(line, sizeof line, "# expect look at %.2f ", shootAt);
    text << line << kStyledCouple << "\n";
    std::snprintf(line, sizeof line, "# until %.1f\n", shootAt + 1.0);
    text << line;
    for (const std::string& recorded : script.lines()) text << recorded << "\n";
    std::ofstream(std::string(VL_SOURCE_DIR "/playthroughs/11-14-styled-couple") +
                  (portrait ? "-portrait" : "") + ".txt")
        << text.str();
}

INSTANTIATE_TEST_SUITE_P(Orientations, RecordStyledCouple, ::testing::Bool(), [](const auto& named) {
    return std::string(named.param ? "Portrait" : "Landscape");
});
