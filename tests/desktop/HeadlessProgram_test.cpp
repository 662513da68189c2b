// Runs the real `velvetlantern` program, as the checks outside the tests do.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/DesktopHost.h"
#include "engine/render/FontRasterizer.h"
#include "tests/support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

// What one run left behind. A status of -1 means that the shell did not exit normally; when the
// shell lives on and the program is killed by a signal, the status is above 128 instead.
struct ProgramRun {
    int status = -1;
    std::string output;
    std::string errors;
};

// Runs the program in `folder` with these arguments (already shell-safe), with no display. Its
// temporary folder, home and data folder are inside `folder` ("tmp", "home", "data"), so that
// nothing it does reaches outside.
ProgramRun runProgram(const ScratchDirectory& folder, const std::string& arguments) {
    // Only "tmp" is made here. "home" and "data" are named in the environment but left uncreated,
    // so a test that finds either of them knows the program made it.
    fs::create_directories(folder.path() / "tmp");
    // The cd comes first so that relative names in the arguments, and the two redirected files,
    // land in the folder. The arguments go in unquoted, so a name with a space needs the caller's
    // own quotes, as in --script 'a folder'. Unsetting the display variables makes a windowed run
    // fail on a desktop as it does on a machine without one.
    const std::string command =
        "cd '" + folder.folder() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER TMPDIR='" +
        (folder / "tmp") + "' HOME='" + (folder / "home") + "' XDG_DATA_HOME='" + (folder / "data") +
        "' '" VL_DESKTOP_PROGRAM "' " + arguments + " >stdout.txt 2>stderr.txt";
    // std::system gives a wait status, not an exit code, so the macros have to unpack it: on Linux
    // a program that returns 2 would otherwise read as 512.
    const int raw = std::system(command.c_str());
    ProgramRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.output = folder.read("stdout.txt");
    run.errors = folder.read("stderr.txt");
    return run;
}

// A headless run on the built pack.
ProgramRun runHeadless(const ScratchDirectory& folder, const std::string& arguments) {
    return runProgram(folder, "--headless --assets '" VL_BINARY_DIR "/assets' " + arguments);
}

// A closing newline adds no empty entry, so one message ended by a newline counts as 1 and an
// empty text as 0. The checks for exactly one line of errors count on this.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool hasLine(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

// The time stamp an event line starts with.
double timeOf(const std::string& event) {
    // rfind with position 0 tests only the start of the text. stod then reads up to the comma, so
    // an event that starts with {"t":6.000, gives 6.0. A line without the stamp gives -1, which
    // passes an upper limit on time.
    constexpr std::string_view kStart = R"({"t":)";
    return event.rfind(kStart, 0) == 0 ? std::stod(event.substr(kStart.size())) : -1.0;
}

// The folder test comes first because opening an iterator on a missing path throws. A default-made
// iterator is the end, so equality means there are no entries.
bool isEmptyFolder(const fs::path& path) {
    return fs::is_directory(path) && fs::directory_iterator(path) == fs::directory_iterator();
}

std::string playthrough(const std::string& name) {
    std::ifstream in(std::string(VL_SOURCE_DIR "/playthroughs/") + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HeadlessProgram, BootsThroughTheLoadingScreenToTheMainScreen) {
    ScratchDirectory folder;
    folder.write("script.txt", "# the back key on the main screen asks whether to leave\n6 key back\n");
    // The dumps at 0.5 s and 3.2 s fall on either side of the change of scene, and the end at 7 s
    // leaves a second after the back key for its effect to be logged.
    const ProgramRun run =
        runHeadless(folder,
                    "--script script.txt --until 7 --dump-at 0.5:loading.json --dump-at 3.2:main.json "
                    "--events events.jsonl");
    ASSERT_EQ(run.status, 0) << run.errors;

    EXPECT_EQ(folder.read("loading.json")
                  .rfind(R"({"t":0.500,"scene":"LoadingScreen","whichLevel":1,"Music":1,)", 0),
              0u);
    EXPECT_EQ(folder.read("main.json").rfind(R"({"t":3.200,"scene":"MainScreen",)", 0), 0u);

    const std::vector<std::string> events = linesOf(folder.read("events.jsonl"));
    ASSERT_FALSE(events.empty());
    EXPECT_TRUE(hasLine(events, R"({"t":0.000,"kind":"bridge","method":"requestFullScreenAd","arg":null})"));
    EXPECT_TRUE(hasLine(events, R"({"t":0.000,"kind":"store","key":"AdScaleRatio","value":1.000})"));
    EXPECT_TRUE(hasLine(events, R"({"t":0.000,"kind":"scene","name":"LoadingScreen"})"));
    EXPECT_TRUE(hasLine(events, R"("kind":"scene","name":"MainScreen")"));
    EXPECT_TRUE(hasLine(
        events, R"({"t":0.000,"kind":"sound","op":"playBackgroundMusic","file":"music.mp3","loop":true,)"));
    EXPECT_TRUE(hasLine(events, R"({"t":6.000,"kind":"bridge","method":"exitGameAdPopup","arg":null})"))
        << "the scripted back key reached the main screen at its moment";
}

struct RefusedScript {
    const char* name;
    const char* script;
    const char* size;  // the window
    const char* line;  // "script.txt:N:"
    const char* mentions;
};

// GoogleTest finds this by the argument's type and prints the case's name; without it a failure
// would show the struct's raw bytes.
void PrintTo(const RefusedScript& c, std::ostream* out) {
    *out << c.name;
}

class HeadlessProgramRefusesTheScript : public ::testing::TestWithParam<RefusedScript> {};

TEST_P(HeadlessProgramRefusesTheScript, BeforeTheRunStartsNamingTheLine) {
    const RefusedScript& c = GetParam();
    ScratchDirectory folder;
    folder.write("script.txt", c.script);
    // The dump is asked for at 0 s, the earliest moment there is, so a run that had begun would
    // have left it behind. Its absence, with status 2, shows that the whole script is checked
    // before the first step.
    const ProgramRun run = runHeadless(folder, std::string("--size ") + c.size +
                                                   " --script script.txt --until 3 --dump-at 0:scene.json "
                                                   "--events events.jsonl");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(linesOf(run.errors).size(), 1u) << run.errors;
    EXPECT_NE(run.errors.find(c.line), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(c.mentions), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(folder / "scene.json")) << "nothing of the run is written";
    EXPECT_FALSE(fs::exists(folder / "events.jsonl"));
}

const RefusedScript kRefusedScripts[] = {
    {"UnknownEvent", "# fine so far\n1 down 100 100\n1.5 jump 100 100\n2 up 100 100\n", "1024x768",
     "script.txt:3:", "jump"},
    {"PastTheRightEdge", "1 down 1500 300\n1.1 up 1500 300\n", "1024x768",
     "script.txt:1:", "(1500, 300) is outside the window"},
    {"LeftOfTheWindow", "1 down 10 300\n1.1 move -20 300\n1.2 up 10 300\n", "1024x768",
     "script.txt:2:", "(-20, 300) is outside the window"},
    {"AboveAPortraitWindow", "1 down 300 1030\n1.1 up 300 1000\n", "768x1024",
     "script.txt:1:", "(300, 1030) is outside the window"},
    {"LoneUp", "1 down 10 10\n1.1 up 10 10\n2 up 10 10\n", "1024x768",
     "script.txt:3:", "'up' with no finger down"},
    {"TimePastADay", "1e15 key back\n", "1024x768", "script.txt:1:", "past the longest run"},
};

// The returned name becomes the end of the test's name, so each must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scripts, HeadlessProgramRefusesTheScript, ::testing::ValuesIn(kRefusedScripts),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(HeadlessProgram, RefusesBeforeTheRunWhatCannotWorkInOneLine) {
    ScratchDirectory folder;
    folder.write("script.txt", "1 key back\n");
    fs::create_directories(folder / "a folder");
    fs::create_directories(folder / "empty");
    const struct {
        std::string arguments;
        std::string mentions;
    } cases[] = {
        {"--script 'a folder'", "is a folder"},
        {"--script missing.txt", "missing.txt"},
        {"--script script.txt --dump-at 1:nowhere/scene.json", "nowhere/scene.json (--dump-at)"},
        {"--script script.txt --screenshot-at '1:a folder'", "(--screenshot-at): it is a folder"},
        {"--script script.txt --events nowhere/events.jsonl", "nowhere/events.jsonl (--events)"},
        {"--script script.txt --assets no-such-pack", "no-such-pack (from --assets) does not exist"},
        {"--script script.txt --assets empty", "(from --assets) is empty"},
    };
    for (const auto& c : cases) {
        // This calls runProgram rather than runHeadless because two cases bring their own
        // --assets. The case with a bad --events gives that option a second time, and the message
        // must name the later value. The folder is shared, so an events.jsonl left by one case
        // would fail the ones after it too.
        const ProgramRun run = runProgram(folder, "--headless --events events.jsonl " + c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(linesOf(run.errors).size(), 1u) << run.errors;
        EXPECT_NE(run.errors.find(c.mentions), std::string::npos) << run.errors;
        EXPECT_FALSE(fs::exists(folder / "events.jsonl")) << c.arguments;
    }
}

TEST(HeadlessProgram, AnOptionErrorIsOneLinePointingToHelp) {
    ScratchDirectory folder;
    for (const char* arguments : {"--fullscreen", "--size 0x0", "--headless --until", "--until 1e300"}) {
        const ProgramRun run = runProgram(folder, arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.output, "") << arguments;
        ASSERT_EQ(linesOf(run.errors).size(), 1u) << run.errors;
        EXPECT_NE(run.errors.find("--help"), std::string::npos) << run.errors;
    }
}

TEST(WindowedProgram, RefusesAMissingAssetFolderAndFailsWithoutADisplay) {
    ScratchDirectory folder;
    const ProgramRun refused = runProgram(folder, "--assets no-such-pack");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(linesOf(refused.errors).size(), 1u) << refused.errors;
    EXPECT_NE(refused.errors.find("no-such-pack (from --assets) does not exist"), std::string::npos);

    // Status 1 and not 2: nothing is wrong with the arguments, but no window can open, because
    // runProgram has removed the display variables. They were removed for the refusal above as
    // well, so the asset folder has to be checked before the display.
    const ProgramRun noDisplay = runProgram(folder, "");
    EXPECT_EQ(noDisplay.status, 1);
    EXPECT_NE(noDisplay.errors.find("there is no display here"), std::string::npos) << noDisplay.errors;
    EXPECT_NE(noDisplay.errors.find("--headless"), std::string::npos) << "shows the headless command instead";
}

TEST(HeadlessProgram, TellsItsVersion) {
    ScratchDirectory folder;
    const ProgramRun run = runProgram(folder, "--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(std::regex_match(run.output, std::regex("velvetlantern [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << run.output;
}

TEST(HeadlessProgram, WithoutWritableEachRunHasAFreshFolderRemovedAtTheEnd) {
    ScratchDirectory folder;
    folder.write("script.txt", "4 down 245 386\n4.1 up 245 386\n");
    // Both runs share one scratch folder but write separate logs. The check inside the loop makes
    // sure that the first run's temporary folder is gone before the second starts, so no saved
    // progress can pass through it.
    for (const char* name : {"first", "second"}) {
        const ProgramRun run =
            runHeadless(folder, std::string("--script script.txt --until 6 --events ") + name + ".jsonl");
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_TRUE(isEmptyFolder(folder / "tmp")) << "its folder is gone";
    }
    EXPECT_FALSE(fs::exists(folder / "data")) << "the player's own folder is left alone";
    EXPECT_FALSE(fs::exists(folder / "home"));
    EXPECT_FALSE(folder.read("first.jsonl").empty());
    EXPECT_TRUE(folder.read("first.jsonl") == folder.read("second.jsonl"))
        << "the second run repeats the first";
}

// The back key on the title screen at 6 s, then a tap on the exit question's Yes at 7 s, in a
// 1024x768 window whose design area is the same size.
std::string yesOnTheExitQuestion() {
    // Rather than fix the button's place in numbers, this opens the same question on a host of its
    // own and reads where button 0 lies, so a change of layout moves the tap with it.
    stage::FontRasterizer fonts;
    DesktopHost host({.writablePath = "/"}, fonts, [] {});
    host.callStaticVoid("org/stagekit/cpp/AppActivity", "exitGameAdPopup", "()V", std::nullopt);
    // The function returns a value, so a fatal ASSERT cannot be used here. ADD_FAILURE marks the
    // test as failed, and the early return avoids reading a panel that is not there.
    if (host.modalPanel() == nullptr) {
        ADD_FAILURE() << "the exit question does not open";
        return {};
    }
    const HostPanel::Box yes = host.modalPanel()->buttonBox(0);
    const std::string x = std::to_string(yes.x + yes.width / 2);
    // Panel boxes measure y from the top, scripts from the bottom. For a box at y 400 that is 50
    // high, the middle is 425 and the script gets 768 - 425 = 343.
    const std::string y = std::to_string(768 - (yes.y + yes.height / 2));
    return "6 key back\n7 down " + x + " " + y + "\n7.1 up " + x + " " + y + "\n";
}

TEST(HeadlessProgram, YesOnTheExitQuestionEndsTheRunAndStillRemovesItsFolder) {
    ScratchDirectory folder;
    folder.write("script.txt", yesOnTheExitQuestion());
    // The limit of 20 s lies far past the tap, so a run whose last event comes by 7.1 s was ended
    // by Yes and not by --until.
    const ProgramRun run = runHeadless(folder, "--script script.txt --until 20 --events events.jsonl");
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> events = linesOf(folder.read("events.jsonl"));
    // Asserted before the loop, which would pass with nothing to look at if the log were empty.
    ASSERT_TRUE(hasLine(events, R"({"t":6.000,"kind":"bridge","method":"exitGameAdPopup","arg":null})"));
    for (const std::string& event : events) EXPECT_LE(timeOf(event), 7.1) << "after Yes: " << event;
    EXPECT_TRUE(isEmptyFolder(folder / "tmp"));
}

TEST(HeadlessProgram, StatsArePrintedWhenYesOnTheExitQuestionEndsTheGame) {
    // With a temporary writable folder and with one of the player's own: two ways out.
    for (const std::string writable : {"", " --writable saved"}) {
        SCOPED_TRACE(writable);
        ScratchDirectory folder;
        folder.write("script.txt", yesOnTheExitQuestion());
        const ProgramRun run = runHeadless(folder, "--script script.txt --until 20 --stats" + writable);
        EXPECT_EQ(run.status, 0) << run.errors;
        // The finger lifts at 7.1 s, which at 60 steps a second is step 426, so 42[0-9] leaves a
        // few steps of leeway around it. regex_match needs the whole line, and the closing .*
        // takes in the timings, which differ between machines.
        const std::regex summary(R"(velvetlantern: 42[0-9] steps \(7\.[0-9]+ s of game time\) in .*)");
        const std::vector<std::string> lines = linesOf(run.errors);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return std::regex_match(line, summary);
        })) << run.errors;
        EXPECT_TRUE(hasLine(lines, "velvetlantern: peak memory")) << run.errors;
    }
}

TEST(HeadlessProgram, WhatTheEngineSaysWhileStartingUpReachesTheEventLog) {
    ScratchDirectory folder;
    // A plain file stands where the parent folder would have to be, so creating 'a file/writable'
    // must fail.
    folder.write("a file", "");
    // The length is given because the text begins with a zero byte, at which a string made from
    // the bare literal would end, leaving the file empty. The 10 is two raw bytes, a space and the
    // seven letters of "garbage".
    folder.write("damaged/settings.store", std::string("\x00\xff garbage", 10));
    const struct {
        std::string writable;
        std::string says;
    } cases[] = {
        {"'a file/writable'", "cannot create writable directory"},
        {"damaged", "settings.store"},
    };
    for (const auto& c : cases) {
        const ProgramRun run =
            runHeadless(folder, "--writable " + c.writable + " --until 1 --events events.jsonl");
        EXPECT_EQ(run.status, 0) << run.errors;
        const std::vector<std::string> events = linesOf(folder.read("events.jsonl"));
        EXPECT_TRUE(std::any_of(events.begin(), events.end(), [&](const std::string& line) {
            return line.rfind(R"({"t":0.000,"kind":"log","text":")", 0) == 0 &&
                   line.find(c.says) != std::string::npos;
        })) << c.writable;
    }
}

TEST(HeadlessProgram, ASecondDownCancelsTheHeldToolBeforeTheNewTouch) {
    ScratchDirectory folder;
    // Into the bride's manicure; pick the shower up (its sound loops while it is held), drag it,
    // then put a second finger down elsewhere.
    folder.write("script.txt",
                 playthrough("00-title-to-level-1.txt") +
                     "13.5 down 843 533\n14 move 500 400\n14.5 down 100 100\n14.6 up 100 100\n");
    const ProgramRun run =
        runHeadless(folder, "--offline --script script.txt --until 15 --events events.jsonl");
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> events = linesOf(folder.read("events.jsonl"));
    const std::regex loop(
        R"(\{"t":13\.500,"kind":"sound","op":"playEffect","file":"[^"]+","loop":true,"id":([0-9]+),)");
    std::smatch held;
    // The search takes each line by reference because held keeps iterators into the string it
    // matched; a copy would be gone by the time held[1] is read. find_if stops at the first match,
    // so held still belongs to the event picked.
    const auto picked = std::find_if(events.begin(), events.end(), [&](const std::string& line) {
        return std::regex_search(line, held, loop);
    });
    ASSERT_NE(picked, events.end()) << "the tool's looping sound";
    // The comma after the id makes the match exact, so stopping id 12 does not count as stopping
    // id 1.
    EXPECT_TRUE(
        hasLine(events, R"({"t":14.500,"kind":"sound","op":"stopEffect","file":null,"loop":false,"id":)" +
                            held[1].str() + ","))
        << "the second down first cancels the drag: the tool flies back and its sound stops";
}

TEST(HeadlessProgram, TouchPointsGoToTheEventLogAndToTheTerminalOnlyWhenAsked) {
    // In the bride's manicure, which logs where each touch ends.
    const std::string touchLog = "x: 500.000000 y: 400.000000";
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "--log-touches" : "by default");
        ScratchDirectory folder;
        folder.write("script.txt",
                     playthrough("00-title-to-level-1.txt") + "13.5 down 500 400\n13.6 up 500 400\n");
        const ProgramRun run =
            runHeadless(folder, std::string("--offline --script script.txt --until 14 --events "
                                            "events.jsonl") +
                                    (asked ? " --log-touches" : ""));
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_TRUE(hasLine(linesOf(folder.read("events.jsonl")),
                            R"({"t":13.600,"kind":"log","text":")" + touchLog + R"("})"));
        // Comparing with asked checks both ways: the line must be on stderr with the option and
        // must be missing without it, while the event log has it in both runs.
        EXPECT_EQ(hasLine(linesOf(run.errors), touchLog), asked) << run.errors;
    }
}

TEST(HeadlessProgram, TheSameSeedGivesTheSameBytesWhetherEveryFrameIsDrawnOrNot) {
    ScratchDirectory folder;
    // Play, a level card and the back key, so that scenes, sounds and sparkles all take part.
    folder.write(
        "script.txt",
        "4 down 235 386\n4.1 up 235 386\n7.5 down 300 500\n7.55 move 310 480\n7.6 up 310 480\n9 key back\n");
    // Drawing every frame decodes the pictures ahead, as the window does, at other moments.
    const std::pair<std::string, std::string> runs[] = {
        {"first", ""}, {"second", ""}, {"drawn", " --draw-every-frame"}};
    for (const auto& [name, drawing] : runs) {
        // The run's name starts each output's name, so the three runs leave first-a.json,
        // second-a.json and drawn-a.json side by side for the comparison below.
        const ProgramRun run =
            runHeadless(folder, "--seed 7 --script script.txt --until 10 --dump-at 5:" + name +
                                    "-a.json --dump-at 9.5:" + name + "-b.json --screenshot-at 8:" + name +
                                    ".png --events " + name + ".jsonl" + drawing);
        ASSERT_EQ(run.status, 0) << run.errors;
    }
    for (const char* suffix : {"-a.json", "-b.json", ".png", ".jsonl"}) {
        const std::string first = folder.read(std::string("first") + suffix);
        // Two empty outputs would compare equal, so the first run's must have something in it.
        EXPECT_FALSE(first.empty()) << suffix;
        for (const char* other : {"second", "drawn"}) {
            EXPECT_TRUE(first == folder.read(std::string(other) + suffix))
                << suffix << " differs between the first run and the " << other << " one";
        }
    }
}

TEST(HeadlessProgram, StatsTellTheSpeedFromLaunchTheLongestStepThePeakMemoryAndTheScreenshots) {
    ScratchDirectory folder;
    const ProgramRun run = runHeadless(folder, "--until 3 --screenshot-at 2.5:shot.png --stats");
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> lines = linesOf(run.errors);
    // Adjacent literals join into one pattern, and each pattern must match a whole line. 3 s at 60
    // steps a second makes the 180 steps; figures that depend on the machine are matched only by
    // their form.
    const char* expected[] = {
        R"(velvetlantern: 180 steps \(3\.00 s of game time\) in [0-9.]+ s from launch: [0-9]+ steps a second, )"
        R"([0-9]+ times real time)",
        R"(velvetlantern: longest step [0-9.]+ ms \(the one to [0-9.]+ s\), [0-9.]+ ms a step on average)",
        R"(velvetlantern: peak memory [0-9.]+ MB)",
        R"(velvetlantern: 1 screenshot, the slowest [0-9.]+ ms: [0-9.]+ ms drawing, [0-9.]+ ms encoding and )"
        R"(writing)",
    };
    for (const char* pattern : expected) {
        const std::regex line(pattern);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& l) { return std::regex_match(l, line); }))
            << pattern << "\n"
            << run.errors;
    }
}

// The README's headless example, as written there, from a copy of the project root.
std::string readmeExample() {
    std::ifstream in(VL_SOURCE_DIR "/README.md");
    std::string command;
    for (std::string line; std::getline(in, line);) {
        const bool starts = line.rfind("    ./build/desktop/velvetlantern --headless", 0) == 0;
        // Lines are skipped until the indented command is found. From then on they are taken
        // whatever they start with, up to the first that does not end in a backslash.
        if (!starts && command.empty()) continue;
        command += line.substr(4);
        if (command.back() != '\\') break;
        command.pop_back();
    }
    return command;
}

TEST(HeadlessProgram, TheReadmeExampleRunsAsWritten) {
    const std::string written = readmeExample();
    ASSERT_FALSE(written.empty()) << "the README shows a headless command";
    ScratchDirectory folder;
    // runProgram starts in the scratch folder, so the link puts the example's relative script
    // paths within reach while its outputs stay in the scratch folder.
    fs::create_directory_symlink(VL_SOURCE_DIR "/playthroughs", folder / "playthroughs");
    // This build may sit in a folder other than build/.
    const std::string program = "./build/desktop/velvetlantern";
    const ProgramRun run = runProgram(folder, written.substr(program.size()));
    ASSERT_EQ(run.status, 0) << written << "\n" << run.errors;

    // One pattern finds both kinds of output: group 1 is the file of a dump or screenshot, group 2
    // that of --events, and in each match just one of them is set. So "--dump-at 5:scene.json"
    // gives scene.json in group 1.
    const std::regex file("--(?:dump-at|screenshot-at) [0-9.]+:(\\S+)|--events (\\S+)");
    std::string eventFile;
    for (std::sregex_iterator it(written.begin(), written.end(), file), end; it != end; ++it) {
        const std::string name = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
        EXPECT_FALSE(folder.read(name).empty()) << name;
        if ((*it)[2].matched) eventFile = name;
    }
    ASSERT_FALSE(eventFile.empty()) << "the example keeps the events";
    EXPECT_TRUE(hasLine(linesOf(folder.read(eventFile)), R"("kind":"scene","name":"Manicure_Girl")"))
        << "the playthrough reaches level 1";
}

}  // namespace
