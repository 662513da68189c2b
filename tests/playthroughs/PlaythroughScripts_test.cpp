// Replays every script of playthroughs/ through the real `velvetlantern --headless` program, as a
// player's session, and checks what each says it must show: the scenes in their order and the
// number of completed activities.
//
// A script names its run and what it expects in comment lines of its own:
//   # size 768x1024                     the window (1024x768 when absent)
//   # until 40                          seconds to run (the last event + 5 s when absent)
//   # expect scenes MainScreen LevelScreen Manicure_Girl LevelScreen
//   # expect completions 1
//   # expect at 14.5 Manicure_Girl level 1
// The scenes are those that start showing, in order, leaving out the loading screens between
// them; a completion is the big celebration ("ViewDone.mp3"); an `at` line names the scene that
// runs at that moment and the current level (`whichLevel`) then, read from a scene dump.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

// What a scene dump taken at a moment must show.
struct Moment {
    double time;
    std::string scene;
    int level;
};

struct Playthrough {
    std::string name;
    fs::path script;
    std::string size = "1024x768";
    double until = 0.0;
    std::vector<std::string> scenes;
    int completions = -1;
    std::vector<Moment> moments;
};

void PrintTo(const Playthrough& c, std::ostream* out) {
    *out << c.name;
}

std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

Playthrough readPlaythrough(const fs::path& script) {
    Playthrough play;
    play.script = script;
    play.name = script.stem().string();
    std::replace_if(
        play.name.begin(), play.name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    std::ifstream in(script);
    double lastEvent = 0.0;
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> words = wordsOf(line);
        if (words.empty()) continue;
        if (words[0] != "#") {
            lastEvent = std::max(lastEvent, std::atof(words[0].c_str()));
            continue;
        }
        if (words.size() == 3 && words[1] == "size") play.size = words[2];
        if (words.size() == 3 && words[1] == "until") play.until = std::atof(words[2].c_str());
        if (words.size() >= 3 && words[1] == "expect" && words[2] == "scenes") {
            play.scenes.assign(words.begin() + 3, words.end());
        }
        if (words.size() == 4 && words[1] == "expect" && words[2] == "completions") {
            play.completions = std::atoi(words[3].c_str());
        }
        if (words.size() == 7 && words[1] == "expect" && words[2] == "at" && words[5] == "level") {
            play.moments.push_back({std::atof(words[3].c_str()), words[4], std::atoi(words[6].c_str())});
        }
    }
    if (play.until <= 0.0) play.until = lastEvent + 5.0;
    return play;
}

std::vector<Playthrough> shippedPlaythroughs() {
    std::vector<Playthrough> plays;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(VL_SOURCE_DIR "/playthroughs", error)) {
        if (entry.path().extension() == ".txt") plays.push_back(readPlaythrough(entry.path()));
    }
    std::sort(plays.begin(), plays.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return plays;
}

// The value of `"key":NUMBER` in one line of JSON; 0 when absent.
int numberField(const std::string& line, const std::string& key) {
    const std::string start = "\"" + key + "\":";
    const std::size_t at = line.find(start);
    return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + start.size());
}

// The value of `"key":"..."` in one line of the event log; empty when absent.
std::string textField(const std::string& line, const std::string& key) {
    const std::string start = "\"" + key + "\":\"";
    const std::size_t at = line.find(start);
    if (at == std::string::npos) return {};
    const std::size_t from = at + start.size();
    return line.substr(from, line.find('"', from) - from);
}

class PlaythroughScript : public ::testing::TestWithParam<Playthrough> {};

}  // namespace

TEST_P(PlaythroughScript, ShowsItsScenesInOrderAndCompletesItsLevels) {
    const Playthrough& play = GetParam();
    ASSERT_FALSE(play.scenes.empty()) << play.script << " says no '# expect scenes'";
    ScratchDirectory folder;
    std::ostringstream command;
    command << "'" VL_DESKTOP_PROGRAM "' --headless --offline --assets '" VL_BINARY_DIR
               "/assets' --writable '"
            << (folder / "w") << "' --size " << play.size << " --script '" << play.script.string()
            << "' --until " << play.until << " --events '" << (folder / "events.jsonl") << "'";
    for (std::size_t i = 0; i < play.moments.size(); ++i) {
        command << " --dump-at " << play.moments[i].time << ":'"
                << (folder / ("at" + std::to_string(i) + ".json")) << "'";
    }
    command << " >'" << (folder / "out.txt") << "' 2>&1";
    const int raw = std::system(command.str().c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << folder.read("out.txt");

    std::vector<std::string> scenes;
    int completions = 0;
    std::istringstream events(folder.read("events.jsonl"));
    for (std::string line; std::getline(events, line);) {
        if (line.find(R"("kind":"scene")") != std::string::npos) {
            const std::string name = textField(line, "name");
            if (name != "LoadingScreen") scenes.push_back(name);
        } else if (line.find(R"("op":"playEffect")") != std::string::npos &&
                   textField(line, "file") == "ViewDone.mp3") {
            ++completions;
        }
    }
    EXPECT_EQ(scenes, play.scenes);
    for (std::size_t i = 0; i < play.moments.size(); ++i) {
        const Moment& moment = play.moments[i];
        SCOPED_TRACE(testing::Message() << "at " << moment.time);
        // The dump's header: {"t":...,"scene":"...","whichLevel":N,...
        const std::string dump = folder.read("at" + std::to_string(i) + ".json");
        const std::string header = dump.substr(0, dump.find("\"root\""));
        EXPECT_EQ(textField(header, "scene"), moment.scene);
        EXPECT_EQ(numberField(header, "whichLevel"), moment.level);
    }
    if (play.completions >= 0) {
        EXPECT_EQ(completions, play.completions);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, PlaythroughScript, ::testing::ValuesIn(shippedPlaythroughs()),
                         [](const auto& named) { return named.param.name; });
