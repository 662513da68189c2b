/*
 * Plays the shipped playthroughs of each level against an asset folder and reports which levels
 * have faulty files and which can no longer be finished. run settles the folders, groups the
 * scripts by level, and calls play for each script. play runs one script in a fresh offline
 * session, with observers gathering asset problems, scenes shown and completion sounds, and
 * compares these with what the script's comment lines expect. The result is printed level by level
 * and summed up in the exit status.
 */
#include "desktop/PackCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

#include "common/GameGlobals.h"
#include "desktop/DataPaths.h"
#include "desktop/ExitStatus.h"
#include "desktop/GameSession.h"
#include "desktop/Preflight.h"
#include "desktop/ScriptPlayer.h"
#include "desktop/TemporaryFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

#ifndef VL_PLAYTHROUGH_DIR
// Without a folder from the build this candidate is empty, and playthroughDir passes over it.
#define VL_PLAYTHROUGH_DIR ""
#endif

namespace {

namespace fs = std::filesystem;

constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 18;
// After its last event a playthrough runs this long, as the playthrough tests run it.
constexpr double kSettleSeconds = 5.0;
constexpr const char* kCelebrationSound = "ViewDone.mp3";

// What a playthrough's own comment lines say it must show.
struct Expectations {
    int width = 1024;
    int height = 768;
    // Stays unset when the script names no end; play then works one out from the last event.
    std::optional<double> until;
    std::vector<std::string> scenes;
    // The least number of celebrations, whereas `scenes` must match exactly.
    int completions = 0;
};

// Reads lines such as "# size 768x1024", "# until 90" or "# expect completions 1". The hash must
// stand as a word of its own, so "#size" is passed over, as are unknown keys; whatever is not
// given keeps its default.
Expectations expectationsIn(const std::string& path) {
    Expectations expected;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string hash;
        std::string key;
        words >> hash >> key;
        if (hash != "#") continue;
        if (key == "size") {
            char x = 0;
            words >> expected.width >> x >> expected.height;
        } else if (key == "until") {
            double until = 0.0;
            if (words >> until) expected.until = until;
        } else if (key == "expect") {
            std::string what;
            words >> what;
            if (what == "completions") {
                words >> expected.completions;
            } else if (what == "scenes") {
                // Names are appended, so a long list may be spread over several "expect scenes"
                // lines, in order.
                for (std::string scene; words >> scene;) expected.scenes.push_back(scene);
            }
        }
    }
    return expected;
}

// The folder of shipped playthroughs: the source tree's, or one beside the program.
std::string playthroughDir() {
    std::vector<std::string> candidates = {VL_PLAYTHROUGH_DIR};
    const std::string executableDir = assetDirSourcesOfThisProcess("").executableDir;
    if (!executableDir.empty()) {
        candidates.push_back(executableDir + "/playthroughs");
        candidates.push_back(executableDir + "/../playthroughs");
    }
    for (const std::string& candidate : candidates) {
        // With an error code a missing or unreadable folder counts as no folder instead of
        // throwing.
        std::error_code error;
        if (!candidate.empty() && fs::is_directory(candidate, error)) return candidate;
    }
    return {};
}

// Each level's playthroughs, by level: "NN-name.txt" and "NN-name-portrait.txt", leaving out the
// runs of several levels ("11-14-...") and of the whole game.
std::map<int, std::vector<std::string>> levelScripts(const std::string& folder) {
    // A letter must follow the first hyphen, which is what keeps "11-14-..." out, while
    // "03-name-portrait.txt" matches and gives level 3.
    static const std::regex kName(R"((\d\d)-[a-z][a-z-]*\.txt)");
    std::map<int, std::vector<std::string>> scripts;
    std::error_code error;
    // A folder that cannot be opened gives no entries, and so an empty map, which run reports.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        std::smatch match;
        if (!std::regex_match(name, match, kName)) continue;
        const int level = std::stoi(match[1].str());
        if (level >= kFirstLevel && level <= kLastLevel) scripts[level].push_back(entry.path().string());
    }
    // Directory order is unspecified; sorting keeps the order of runs and of the report the same
    // each time.
    for (auto& [level, paths] : scripts) std::sort(paths.begin(), paths.end());
    return scripts;
}

// The layer's class name of a scene that starts showing.
std::string layerName(stage::Scene& scene) {
    return std::string(scene.children().empty() ? scene.typeName() : scene.children().front()->typeName());
}

}  // namespace

PackCheck::PackCheck(std::string assetDir) : m_assetDir(std::move(assetDir)) {}

// A filled `problem` means the playthrough could not be run at all, which says nothing about the
// pack; the outcome counts only when `problem` is empty.
PackCheck::Outcome PackCheck::play(const std::string& scriptPath, const std::string& assetDir,
                                   std::string& problem) {
    Outcome outcome;
    auto loaded = ScriptPlayer::load(scriptPath);
    if (auto* refused = std::get_if<std::string>(&loaded)) {
        problem = *refused;
        return outcome;
    }
    ScriptPlayer player = std::move(std::get<ScriptPlayer>(loaded));
    const Expectations expected = expectationsIn(scriptPath);
    std::optional<TemporaryFolder> writable = TemporaryFolder::create("velvetlantern-check");
    if (!writable) {
        problem = "cannot make a temporary writable folder";
        return outcome;
    }
    // The engine's own lines say the same as the report, once per run; the report says it once.
    const stage::LogSink previous = stage::setLogSink([](std::string_view) {});
    resetGameGlobals();
    {
        // The session lives only inside this block, so it is torn down while the log is still
        // silenced, before the previous sink is put back.
        GameSession::Settings settings;
        settings.width = expected.width;
        settings.height = expected.height;
        settings.assetDir = assetDir;
        settings.writableDir = writable->path();
        settings.offline = true;
        settings.leave = [] {};
        GameSession session(std::move(settings));
        // The observers are set before launch, so that files and scenes of the very first screen
        // are caught too.
        session.engine().files().problems().setObserver([&outcome](const stage::AssetProblems::Problem& p) {
            outcome.problems.push_back(p.file + ": " + p.reason);
        });
        std::vector<std::string> scenes;
        session.director().setSceneObserver([&scenes](stage::Scene& scene) {
            if (std::string name = layerName(scene); name != "LoadingScreen")
                scenes.push_back(std::move(name));
        });
        // The big celebration, as the playthroughs count it: the level's completion signal.
        int completions = 0;
        session.engine().audio().setObserver([&completions](const stage::AudioCall& call) {
            if (call.op == "playEffect" && call.file == kCelebrationSound) ++completions;
        });
        session.launch();
        // A script whose last event is at 40 s and which names no end runs until 45 s.
        const double until = expected.until.value_or(player.script().endTime() + kSettleSeconds);
        while (session.now() < until && !session.hasEnded()) {
            // Events due now go in before the step, the same order in which LevelRun replays a
            // script.
            player.applyDue(session);
            session.step();
        }
        // Extra celebrations do no harm, but the scenes must be the same ones in the same order,
        // with none missing or added.
        outcome.finished = completions >= expected.completions && scenes == expected.scenes;
        if (!outcome.finished) {
            const std::string last = scenes.empty() ? std::string("the first scene") : scenes.back();
            // A missing celebration is named first, even if the scenes differ too. With all
            // celebrations heard but scenes A, B shown where A, B, C were expected, the text says
            // B never leads on.
            outcome.stuck = completions < expected.completions
                                ? "stuck in " + last + ", which never completes"
                                : "stuck in " + last + ", which never leads on";
        }
    }
    stage::setLogSink(previous);
    return outcome;
}

// Bad input means the check itself could not be carried out; failed means it ran and found at
// least one affected level.
int PackCheck::run() {
    const std::string assetDir = resolveAssetDir(assetDirSourcesOfThisProcess(m_assetDir));
    if (std::optional<std::string> refused = assetFolderProblem(assetDirSourcesOfThisProcess(m_assetDir))) {
        std::fprintf(stderr, "velvetlantern: %s\n", refused->c_str());
        return ExitStatus::kBadInput;
    }
    const std::string scriptsDir = playthroughDir();
    const std::map<int, std::vector<std::string>> scripts =
        scriptsDir.empty() ? std::map<int, std::vector<std::string>>() : levelScripts(scriptsDir);
    if (scripts.empty()) {
        std::fprintf(stderr, "velvetlantern: no playthroughs found to check the pack with\n");
        return ExitStatus::kBadInput;
    }
    std::printf("Checking the pack in %s with the playthroughs in %s\n", assetDir.c_str(),
                scriptsDir.c_str());
    int unfinishable = 0;
    int affected = 0;
    // The map is ordered by level number, so the report runs from the lowest level up.
    for (const auto& [level, paths] : scripts) {
        std::vector<std::string> problems;
        std::vector<std::string> stuck;
        for (const std::string& path : paths) {
            std::string problem;
            const Outcome outcome = play(path, assetDir, problem);
            if (!problem.empty()) {
                std::fprintf(stderr, "velvetlantern: %s\n", problem.c_str());
                return ExitStatus::kBadInput;
            }
            for (const std::string& p : outcome.problems) {
                // A level's landscape and portrait runs may meet the same faulty file, so each
                // problem is kept once, in the order first met.
                if (std::find(problems.begin(), problems.end(), p) == problems.end()) problems.push_back(p);
            }
            if (!outcome.finished) stuck.push_back(fs::path(path).filename().string() + ": " + outcome.stuck);
        }
        if (problems.empty() && stuck.empty()) {
            std::printf("level %d: every file it asks for is whole; it can be finished\n", level);
            continue;
        }
        ++affected;
        // One stuck playthrough is enough to count the level here, even if its others finish.
        if (!stuck.empty()) ++unfinishable;
        std::printf("level %d: %s\n", level,
                    stuck.empty() ? "can still be finished, but"
                                  : "CANNOT BE FINISHED on this pack (its playthrough never completes)");
        for (const std::string& p : problems) std::printf("    %s\n", p.c_str());
        for (const std::string& s : stuck) std::printf("    %s\n", s.c_str());
    }
    // The total is the number of levels that have playthroughs, not the number of scripts. Of 18
    // levels, one with a faulty file that still finishes and one that gets stuck give "2 of 18
    // levels affected, 1 of them impossible to finish".
    std::printf("%d of %zu levels affected, %d of them impossible to finish\n", affected, scripts.size(),
                unfinishable);
    // A level that can still be finished but has a faulty file fails the check as well.
    return affected > 0 ? ExitStatus::kFailed : ExitStatus::kDone;
}
