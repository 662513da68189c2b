// Runs the real `velvetlantern --headless` program, as the checks outside the tests do.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/ScratchDirectory.h"

namespace {

struct ProgramRun {
    int status = -1;
    std::string errors;
};

// Runs the program in `folder` with these arguments (already shell-safe) and a fresh writable
// folder of its own.
ProgramRun runProgram(const ScratchDirectory& folder, const std::string& writable,
                      const std::string& arguments) {
    const std::string command = "cd '" + (folder / "") +
                                "' && '" VL_DESKTOP_PROGRAM "' --headless --assets '" VL_BINARY_DIR
                                "/assets' --writable '" +
                                (folder / writable) + "' " + arguments + " >stdout.txt 2>stderr.txt";
    const int raw = std::system(command.c_str());
    ProgramRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.errors = folder.read("stderr.txt");
    return run;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

bool hasLine(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

TEST(HeadlessProgram, BootsThroughTheLoadingScreenToTheMainScreen) {
    ScratchDirectory folder;
    folder.write("script.txt", "# the back key on the main screen asks whether to leave\n6 key back\n");
    const ProgramRun run =
        runProgram(folder, "w",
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

TEST(HeadlessProgram, AMalformedScriptLineStopsTheRunBeforeItStarts) {
    ScratchDirectory folder;
    folder.write("script.txt", "# fine so far\n1 down 100 100\n1.5 jump 100 100\n2 up 100 100\n");
    const ProgramRun run =
        runProgram(folder, "w", "--script script.txt --until 3 --dump-at 2:scene.json --events events.jsonl");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("script.txt:3:"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("jump"), std::string::npos) << run.errors;
    EXPECT_EQ(folder.read("scene.json"), "");
    EXPECT_EQ(folder.read("events.jsonl"), "");
}

TEST(HeadlessProgram, TheSameSeedGivesTheSameBytes) {
    ScratchDirectory folder;
    // Play, a level card and the back key, so that scenes, sounds and sparkles all take part.
    folder.write(
        "script.txt",
        "4 down 235 386\n4.1 up 235 386\n7.5 down 300 500\n7.55 move 310 480\n7.6 up 310 480\n9 key back\n");
    const std::string outputs[2] = {"first", "second"};
    for (const std::string& name : outputs) {
        const ProgramRun run = runProgram(
            folder, name + "-writable",
            "--seed 7 --script script.txt --until 10 --dump-at 5:" + name + "-a.json --dump-at 9.5:" + name +
                "-b.json --screenshot-at 8:" + name + ".png --events " + name + ".jsonl");
        ASSERT_EQ(run.status, 0) << run.errors;
    }
    for (const char* suffix : {"-a.json", "-b.json", ".png", ".jsonl"}) {
        const std::string first = folder.read(std::string("first") + suffix);
        EXPECT_FALSE(first.empty()) << suffix;
        EXPECT_TRUE(first == folder.read(std::string("second") + suffix))
            << suffix << " differs between the runs";
    }
}

}  // namespace
