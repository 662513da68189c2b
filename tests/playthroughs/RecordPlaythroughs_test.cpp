// Records the shipped playthrough scripts: the test drivers play each level from launch, through
// the title and the level screen to its card, every step, the celebration and Next, and every
// touch they make is written down in the driver's script format. Not part of the normal run:
// tools/record-playthroughs.sh runs it when a level or the pack changes, and the replay test
// then checks the scripts through the real program.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "activities/frame/ActivityFrame.h"
#include "common/GameGlobals.h"
#include "common/LevelChange.h"
#include "engine/scene/Sprite.h"
#include "menus/LevelTable.h"
#include "tests/support/LevelRunner.h"
#include "tests/support/MenuDriver.h"
#include "tests/support/PackGame.h"
#include "tests/support/ScriptRecorder.h"

namespace {

struct Recording {
    int level;
    const char* name;
    bool portrait;
};

void PrintTo(const Recording& r, std::ostream* out) {
    *out << r.name << (r.portrait ? "-portrait" : "");
}

const Recording kRecordings[] = {
    {1, "01-bride-manicure", false}, {1, "01-bride-manicure", true}, {2, "02-hand-ornaments", false},
    {2, "02-hand-ornaments", true},  {4, "04-leg-ornaments", false}, {4, "04-leg-ornaments", true},
    {5, "05-groom-manicure", false}, {5, "05-groom-manicure", true}, {9, "09-bride-spa", false},
    {7, "07-bride-haldi", false},    {7, "07-bride-haldi", true},    {8, "08-groom-haldi", false},
    {8, "08-groom-haldi", true},     {9, "09-bride-spa", true},      {10, "10-groom-spa", false},
    {10, "10-groom-spa", true},      {15, "15-doli", false},         {15, "15-doli", true},
    {16, "16-room", false},          {16, "16-room", true},
};

constexpr double kSceneWait = 6.0;
constexpr double kTail = 5.0;

class RecordPlaythrough : public ::testing::TestWithParam<Recording> {};

}  // namespace

TEST_P(RecordPlaythrough, DISABLED_WritesTheScript) {
    const Recording& recording = GetParam();
    const LevelEntry* entry = findLevel(recording.level);
    ASSERT_NE(entry, nullptr);

    PackGame game(recording.portrait ? 768 : 1024, recording.portrait ? 1024 : 768);
    ScriptRecorder script(game.engine());
    MenuDriver menus(game);
    ASSERT_TRUE(menus.openLevel(recording.level));
    const double levelStart = game.engine().now();
    ASSERT_TRUE(playLevel(game));
    const int next = whichLevel;
    if (const LevelEntry* following = findLevel(next); following != nullptr && following->create != nullptr) {
        ASSERT_TRUE(game.advanceUntil(following->scene, kSceneWait));
    }
    int completions = 0;
    for (const auto& call : game.engine().audioCalls()) {
        completions += call.op == "playEffect" && call.file == "ViewDone.mp3" ? 1 : 0;
    }

    // Half a second into the level: its scene and the current level, as a dump will show them.
    const double levelShownAt = levelStart + 0.5;

    std::ostringstream text;
    text << "# Level " << recording.level << ", " << entry->title
         << ", played from launch through the title and the level screen to its card, every step, the\n"
         << "# celebration and Next, as the test drivers play it (tools/record-playthroughs.sh).\n";
    if (recording.portrait) text << "# size 768x1024\n";
    text << "# expect scenes";
    for (const std::string& scene : game.scenesShown()) {
        if (scene != "LoadingScreen") text << " " << scene;
    }
    text << "\n# expect completions " << completions << "\n";
    char at[96];
    std::snprintf(at, sizeof at, "# expect at %.2f %.*s level %d\n", levelShownAt,
                  static_cast<int>(entry->scene.size()), entry->scene.data(), recording.level);
    text << at;
    char until[32];
    std::snprintf(until, sizeof until, "%.1f", script.lastTime() + kTail);
    text << "# until " << until << "\n";
    for (const std::string& line : script.lines()) text << line << "\n";

    const std::string path = std::string(VL_SOURCE_DIR "/playthroughs/") + recording.name +
                             (recording.portrait ? "-portrait" : "") + ".txt";
    std::ofstream(path) << text.str();
}

INSTANTIATE_TEST_SUITE_P(Levels, RecordPlaythrough, ::testing::ValuesIn(kRecordings), [](const auto& named) {
    std::string name = named.param.name;
    for (char& c : name) {
        if (c == '-') c = '_';
    }
    return "L" + name + (named.param.portrait ? "_portrait" : "");
});

// The whole game: from launch to card 1, then every level completed and left by Next, 1 to 18,
// and Next after the last back to level 1.
class RecordWholeGame : public ::testing::TestWithParam<bool> {};

TEST_P(RecordWholeGame, DISABLED_WritesTheScript) {
    const bool portrait = GetParam();
    PackGame game(portrait ? 768 : 1024, portrait ? 1024 : 768);
    ScriptRecorder script(game.engine());
    MenuDriver menus(game);
    ASSERT_TRUE(menus.openLevel(kFirstActivityLevel));
    std::ostringstream moments;
    for (int level = kFirstActivityLevel; level <= kLastActivityLevel; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        const LevelEntry* entry = findLevel(level);
        ASSERT_NE(entry, nullptr);
        ASSERT_EQ(game.runningType(), entry->scene);
        char at[96];
        std::snprintf(at, sizeof at, "# expect at %.2f %.*s level %d\n", game.engine().now() + 0.5,
                      static_cast<int>(entry->scene.size()), entry->scene.data(), level);
        moments << at;
        ASSERT_TRUE(playLevel(game));
        const LevelEntry* following = findLevel(whichLevel);
        ASSERT_NE(following, nullptr);
        ASSERT_TRUE(game.advanceUntil(following->scene, kSceneWait));
    }
    ASSERT_EQ(whichLevel, kFirstActivityLevel) << "Next after the last level leads back to the first";

    int completions = 0;
    for (const auto& call : game.engine().audioCalls()) {
        completions += call.op == "playEffect" && call.file == "ViewDone.mp3" ? 1 : 0;
    }
    std::ostringstream text;
    text << "# The whole game: from launch through the title and the level screen to card 1, then every\n"
         << "# level completed and left by Next, 1 to 18 and back to 1, as the test drivers play it\n"
         << "# (tools/record-playthroughs.sh).\n";
    if (portrait) text << "# size 768x1024\n";
    text << "# expect scenes";
    for (const std::string& scene : game.scenesShown()) {
        if (scene != "LoadingScreen") text << " " << scene;
    }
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
