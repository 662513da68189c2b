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
#include "engine/scene/Sprite.h"
#include "menus/LevelTable.h"
#include "tests/support/LevelPlayers.h"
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
    {5, "05-groom-manicure", false}, {5, "05-groom-manicure", true}, {15, "15-doli", false},
    {15, "15-doli", true},           {16, "16-room", false},         {16, "16-room", true},
    {17, "17-khir", false},          {17, "17-khir", true},          {18, "18-shiro", false},
    {18, "18-shiro", true},
};

constexpr double kCelebrationToNext = 0.6;
constexpr double kSceneWait = 6.0;
constexpr double kTail = 5.0;

class RecordPlaythrough : public ::testing::TestWithParam<Recording> {};

}  // namespace

TEST_P(RecordPlaythrough, DISABLED_WritesTheScript) {
    const Recording& recording = GetParam();
    const LevelEntry* entry = findLevel(recording.level);
    ASSERT_NE(entry, nullptr);
    const LevelPlayer player = playerFor(entry->scene);
    ASSERT_NE(player, nullptr) << entry->scene << " has no player";

    PackGame game(recording.portrait ? 768 : 1024, recording.portrait ? 1024 : 768);
    ScriptRecorder script(game.engine());
    MenuDriver menus(game);
    ASSERT_TRUE(menus.openLevel(recording.level));
    const auto* activity = game.layer<ActivityFrame>();
    ASSERT_NE(activity, nullptr);
    game.engine().advance(activity->frameConfig().registrationDelay + 0.05);
    player(game);
    game.engine().advance(kCelebrationToNext);
    game.tapOn(*game.layer<ActivityFrame>()->nextButton());
    const int next = whichLevel;
    if (const LevelEntry* following = findLevel(next); following != nullptr && following->create != nullptr) {
        ASSERT_TRUE(game.advanceUntil(following->scene, kSceneWait));
    }

    std::ostringstream text;
    text << "# Level " << recording.level << ", " << entry->title
         << ", played from launch through the title and the level screen to its card, every step, the\n"
         << "# celebration and Next, as the test drivers play it (tools/record-playthroughs.sh).\n";
    if (recording.portrait) text << "# size 768x1024\n";
    text << "# expect scenes";
    for (const std::string& scene : game.scenesShown()) {
        if (scene != "LoadingScreen") text << " " << scene;
    }
    text << "\n# expect completions 1\n";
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
