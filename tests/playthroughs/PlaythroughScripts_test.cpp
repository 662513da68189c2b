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
//   # expect look at 93.1 MV_Hair3.png MV_Tikka6.png ...
// The scenes are those that start showing, in order, leaving out the loading screens between
// them; a completion is the big celebration ("ViewDone.mp3"); an `at` line names the scene that
// runs at that moment and the current level (`whichLevel`) then, read from a scene dump. A
// `look at` line names pictures of the look on show in the dump at that time (every picture of a
// look category's pattern that is visible, not transparent and not shrunk away): over all the
// script's lines for that time, they must be exactly the ones on show.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "activities/styling/LookState.h"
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
    // The look pictures on show, by the time of the dump that shows them.
    std::map<double, std::set<std::string>> looks;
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
        if (words.size() >= 5 && words[1] == "expect" && words[2] == "look" && words[3] == "at") {
            play.looks[std::atof(words[4].c_str())].insert(words.begin() + 5, words.end());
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

// A file name of any picture of the look: the "%d" patterns of its categories.
std::regex lookPictures() {
    std::vector<std::string> patterns;
    for (const LookCategory& category : makeupLook()) patterns.emplace_back(category.pattern);
    for (const LookCategory& category : {kDressLook, kDressMaskLook, kBangleLook}) {
        patterns.emplace_back(category.pattern);
    }
    for (int layer = 0; layer < 3; ++layer) patterns.emplace_back(groomOutfitPattern(layer));
    std::string any;
    for (std::string pattern : patterns) {
        pattern = std::regex_replace(pattern, std::regex(R"(\.)"), R"(\.)");
        pattern = std::regex_replace(pattern, std::regex("%d"), "[0-9]+");
        any += (any.empty() ? "" : "|") + pattern;
    }
    return std::regex("^(" + any + ")$");
}

// The number after `"key":` (the first of a pair) from `from` on in a dump.
double numberAfter(const std::string& dump, const std::string& key, std::size_t from) {
    const std::size_t at = dump.find("\"" + key + "\":", from);
    if (at == std::string::npos) return 0.0;
    std::size_t start = at + key.size() + 3;
    if (dump[start] == '[') ++start;
    return std::atof(dump.c_str() + start);
}

// The look pictures a dump shows. Every node has its keys in one order: "file", then "scale",
// "opacity" and "visible", then its children.
std::set<std::string> lookShownIn(const std::string& dump) {
    const std::regex look = lookPictures();
    std::set<std::string> shown;
    const std::string fileKey = "\"file\":\"";
    for (std::size_t at = dump.find(fileKey); at != std::string::npos; at = dump.find(fileKey, at + 1)) {
        const std::size_t start = at + fileKey.size();
        const std::string file = dump.substr(start, dump.find('"', start) - start);
        if (!std::regex_match(file, look)) continue;
        const std::size_t visible = dump.find("\"visible\":", start);
        const bool isVisible = dump.compare(visible + 10, 4, "true") == 0;
        if (isVisible && numberAfter(dump, "opacity", start) > 0.0 &&
            numberAfter(dump, "scale", start) != 0.0) {
            shown.insert(file);
        }
    }
    return shown;
}

std::string lookDumpName(double at) {
    return "look-" + std::to_string(at) + ".json";
}

// Plays `script` as the player's session `play` describes and checks what it expects.
void expectPlaythrough(const Playthrough& play, const std::string& script) {
    ASSERT_FALSE(play.scenes.empty()) << play.script << " says no '# expect scenes'";
    ScratchDirectory folder;
    std::ostringstream command;
    command << "'" VL_DESKTOP_PROGRAM "' --headless --offline --assets '" VL_BINARY_DIR
               "/assets' --writable '"
            << (folder / "w") << "' --size " << play.size << " --script '" << script << "' --until "
            << play.until << " --events '" << (folder / "events.jsonl") << "'";
    for (std::size_t i = 0; i < play.moments.size(); ++i) {
        command << " --dump-at " << play.moments[i].time << ":'"
                << (folder / ("at" + std::to_string(i) + ".json")) << "'";
    }
    for (const auto& [at, shown] : play.looks) {
        command << " --dump-at " << at << ":'" << (folder / lookDumpName(at)) << "'";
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
    for (const auto& [at, shown] : play.looks) {
        SCOPED_TRACE(testing::Message() << "look at " << at);
        EXPECT_EQ(lookShownIn(folder.read(lookDumpName(at))), shown);
    }
}

// How far a finger moves between two reports of a dense touch screen, in design units: on a
// tablet of high density one unit is half a pixel or less.
constexpr float kDenseStep = 0.3f;

// The script with every move cut into moves of kDenseStep at the same time, as a dense touch
// screen reports a finger, several moves a frame; the last of them lands where the move did.
std::string withDenseMoves(const fs::path& script) {
    std::ifstream in(script);
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(4);
    float x = 0.0f;
    float y = 0.0f;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string time;
        std::string kind;
        float toX = 0.0f;
        float toY = 0.0f;
        if (!(words >> time >> kind >> toX >> toY) || time == "#") {
            out << line << '\n';
            continue;
        }
        if (kind == "move") {
            const float distance = std::hypot(toX - x, toY - y);
            const int cuts = static_cast<int>(std::ceil(distance / kDenseStep));
            for (int k = 1; k < cuts; ++k) {
                const float along = kDenseStep * static_cast<float>(k) / distance;
                out << time << " move " << x + (toX - x) * along << ' ' << y + (toY - y) * along << '\n';
            }
        }
        out << line << '\n';
        x = toX;
        y = toY;
    }
    return out.str();
}

class PlaythroughScript : public ::testing::TestWithParam<Playthrough> {};

}  // namespace

TEST_P(PlaythroughScript, ShowsItsScenesInOrderAndCompletesItsLevels) {
    expectPlaythrough(GetParam(), GetParam().script.string());
}

// A careful child's finger, or any finger on a dense screen, moves less than a unit between two
// reports: every level must still be finished that way.
TEST_P(PlaythroughScript, DoesTheSameWithEveryMoveCutIntoMovesOfAFractionOfAUnit) {
    ScratchDirectory folder;
    folder.write("dense.txt", withDenseMoves(GetParam().script));
    expectPlaythrough(GetParam(), folder / "dense.txt");
}

INSTANTIATE_TEST_SUITE_P(Shipped, PlaythroughScript, ::testing::ValuesIn(shippedPlaythroughs()),
                         [](const auto& named) { return named.param.name; });
