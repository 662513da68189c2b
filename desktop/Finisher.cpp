/*
 * Looks for touches after which following the hint hand no longer reaches a level's celebration,
 * and writes each such case out as a script. run() passes every scene and window to finishPart(),
 * which first plays without touches; that run's time sets the limit for the prefixes tried after
 * it, and its hint count sets their lead. play() starts a fresh LevelRun from a seed for each
 * Trial, and the shrinking relies on the same seed and gestures giving the same end. A scene and
 * window are left at their first dead end. Totals gather in m_report, which run() clears at its
 * start and returns.
 */
#include "desktop/Finisher.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>
#include <variant>

#include "desktop/LevelMonkey.h"
#include "desktop/LevelRun.h"
#include "desktop/ScriptPlayer.h"
#include "desktop/Shrink.h"
#include "engine/core/Random.h"
#include "menus/LevelTable.h"

namespace {

// From a scene's start to the level's celebration, the hand must lead within this much play.
constexpr double kLongestCleanFinish = 600.0;
// After a prefix, it may take twice as long as from the start, and a minute more.
constexpr double kFinishFactor = 2.0;
constexpr double kFinishSpare = 60.0;
// The longest prefix, in gestures.
constexpr int kLongestPrefix = 48;

// Each call takes two draws, so the number and order of calls in finishPart() decide which seed a
// prefix gets.
std::uint64_t seed64(stage::Random& random) {
    return (static_cast<std::uint64_t>(random.next()) << 32) | random.next();
}

// A seed of its own for each scene and window, so that a run of one level repeats what a run of
// them all did there.
std::uint64_t partSeed(std::uint64_t seed, int level, int part, int window) {
    // The three numbers sit in separate bits while the part stays below 256: with seed 0, level 3,
    // part 1 and window 1 give 0x30100000001.
    std::uint64_t mixed = seed ^ (static_cast<std::uint64_t>(level) << 40) ^
                          (static_cast<std::uint64_t>(part) << 32) ^ static_cast<std::uint64_t>(window);
    // splitmix64's finaliser, so that near seeds give far ones.
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ULL;
    // Unsigned products wrap modulo 2^64 and every one of these steps can be undone, so two
    // different mixes never end in the same seed.
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebULL;
    return mixed ^ (mixed >> 31);
}

// Also the form written after --size in the replay command, so a change here changes that command
// and the script's file name.
std::string sizeText(Finisher::Window window) {
    return std::to_string(window.width) + "x" + std::to_string(window.height);
}

// Rounding to two decimals moves a time by at most 0.005 s, less than a third of a 1/60 s step.
std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

// The gesture with every other move of each run of moves left out, the last one kept, and the
// frames the ones left out waited given to the input after them.
Gesture thinned(const Gesture& gesture) {
    // Five moves that wait 2 frames each become the first, third and fifth, waiting 2, 4 and 4:
    // still 10 frames in all. A run of one or two moves comes back unchanged, which is how
    // shrink() knows that it can stop thinning.
    Gesture thin = gesture;
    thin.inputs.clear();
    int carried = 0;
    bool dropNext = false;
    for (std::size_t i = 0; i < gesture.inputs.size(); ++i) {
        Gesture::Input input = gesture.inputs[i];
        const bool move = input.kind == ScriptEvent::Kind::Move;
        // The last move says where the finger is when the next input comes, so leaving it out
        // would shift the end of the drag.
        const bool lastOfRun =
            i + 1 == gesture.inputs.size() || gesture.inputs[i + 1].kind != ScriptEvent::Kind::Move;
        if (move && dropNext && !lastOfRun) {
            // A dropped move always has another move after it, since the last of a run stays, so
            // no carried wait is lost at the end of the gesture.
            carried += input.framesBefore;
            dropNext = false;
            continue;
        }
        // Any other kind of input clears this, so the first move of every run is kept.
        dropNext = move;
        input.framesBefore += carried;
        carried = 0;
        thin.inputs.push_back(input);
    }
    return thin;
}

}  // namespace

Finisher::Finisher(Options options, Progress progress)
    : m_options(std::move(options)), m_progress(std::move(progress)) {}

Finisher::Report Finisher::run() {
    m_report = {};
    m_report.windows = static_cast<int>(m_options.windows.size());
    for (const LevelEntry& level : activityLevels()) {
        if (!m_options.levels.empty() && std::find(m_options.levels.begin(), m_options.levels.end(),
                                                   level.level) == m_options.levels.end())
            continue;
        // The index goes into partSeed(), so the two scenes of one level get prefixes of their
        // own.
        std::vector<Part> parts{{.level = &level, .scene = level.scene, .index = 0}};
        if (!level.handsOverTo.empty())
            parts.push_back({.level = &level, .scene = level.handsOverTo, .index = 1});
        for (const Part& part : parts) {
            // Counted once for each scene, however many windows it is played in.
            ++m_report.scenes;
            for (int window = 0; window < m_report.windows; ++window) finishPart(part, window);
        }
    }
    return m_report;
}

void Finisher::finishPart(const Part& part, int window) {
    const Window shape = m_options.windows[static_cast<std::size_t>(window)];
    // One generator serves the whole scene and window, the clean run first and then one draw of a
    // seed for each prefix. Asking for more prefixes therefore leaves the seeds of the earlier
    // ones as they were.
    stage::Random random(partSeed(m_options.seed, part.level->level, part.index, window));
    const std::vector<Gesture> none;
    const std::uint64_t cleanSeed = seed64(random);
    // A pointer to an empty list means no touches at all; a null pointer would let the monkey make
    // its own.
    const Trial clean = play(part, shape, cleanSeed, &none, kLongestCleanFinish);
    m_report.secondsPlayed += clean.following.seconds;
    m_report.hints += static_cast<std::uint64_t>(clean.following.hints);
    const std::string where =
        "level " + std::to_string(part.level->level) + " " + std::string(part.scene) + " " + sizeText(shape);
    // Without a clean finish there is no time to work a limit out from, so no prefix is tried
    // here. The dead end is filed as prefix 0.
    if (clean.isDeadEnd()) {
        reportDeadEnd(part, window, cleanSeed, 0, clean, kLongestCleanFinish);
        return;
    }
    // A clean finish of 90 s allows 2 * 90 + 60 = 240 s after a prefix.
    const double bound = kFinishFactor * clean.following.seconds + kFinishSpare;
    if (!m_options.seedScript.empty()) {
        const std::vector<Gesture> seeded = seededPrefix(part, shape);
        // Played with the clean run's seed, so that the script's gestures are the difference
        // between the two runs. This trial is not added to the report's counts of prefixes,
        // gestures, hints or seconds.
        const Trial trial = play(part, shape, cleanSeed, &seeded, bound);
        if (trial.isDeadEnd()) {
            reportDeadEnd(part, window, cleanSeed, kSeededPrefix, trial, bound);
            return;
        }
        tell("finish " + where + ": the seed script's " + std::to_string(seeded.size()) +
             " gestures leave no dead end (" + trial.following.describe(lastSceneOf(*part.level)) + ")");
    }
    double longest = 0.0;
    for (int prefix = 1; prefix <= m_options.prefixes; ++prefix) {
        const std::uint64_t seed = seed64(random);
        const Trial trial = play(part, shape, seed, nullptr, bound, clean.following.hints);
        ++m_report.prefixes;
        m_report.gestures += trial.prefix.size();
        m_report.hints += static_cast<std::uint64_t>(trial.following.hints);
        m_report.secondsPlayed += trial.following.seconds;
        m_report.longestWaitForTheHand =
            std::max(m_report.longestWaitForTheHand, trial.following.longestWait);
        // Such a trial has no finish after its prefix to measure, so it must stay out of the
        // longest times below. Its gestures and hints have already been counted.
        if (trial.leftTheLevel) {
            ++m_report.leftTheLevel;
            continue;
        }
        if (trial.isDeadEnd()) {
            reportDeadEnd(part, window, seed, prefix, trial, bound);
            return;
        }
        longest = std::max(longest, trial.following.seconds);
        // `longest` covers this scene and window, the report's figure the whole run. Of two equal
        // finishes the first keeps its place.
        if (trial.following.seconds > m_report.longestFinish) {
            m_report.longestFinish = trial.following.seconds;
            m_report.longestFinishWhere = where;
        }
    }
    tell("finish " + where + ": " + secondsText(clean.following.seconds) + " s from the start (" +
         std::to_string(clean.following.hints) + " hints), " + std::to_string(m_options.prefixes) +
         " prefixes, the longest finish after one " + secondsText(longest) + " s, no dead end");
}

// Plays the script in a run of its own until the scene shows, then turns the events still to come
// into gestures whose waits are relative. play() can then start them at whatever frame its own run
// gets there.
std::vector<Gesture> Finisher::seededPrefix(const Part& part, Window window) const {
    auto loaded = ScriptPlayer::load(m_options.seedScript);
    auto* player = std::get_if<ScriptPlayer>(&loaded);
    if (player == nullptr) {
        tell("the seed script cannot be played: " + std::get<std::string>(loaded));
        return {};
    }
    // The script's own way to the scene, to learn when the scene shows in it.
    LevelRun run(m_options.assetDir, window.width, window.height, 1);
    // Bounds the loop below for a script in which the scene never runs.
    const std::uint64_t last = ScriptPlayer::frameAt(player->script().endTime());
    for (;;) {
        player->applyDue(run.session());
        if (run.runningType() == part.scene || run.frame() >= last) break;
        run.steps(1);
    }
    std::vector<Gesture> gestures;
    // Waits count from the frame at which the scene showed. If that is 300, a down at 330, a move
    // at 333 and a lift at 340 make one gesture with waits of 30, 3 and 7 frames.
    std::uint64_t previous = run.frame();
    // A gesture for each touch, from its down to its lift, and one for each other event.
    bool touching = false;
    for (const ScriptEvent& event : player->script().events()) {
        const std::uint64_t frame = ScriptPlayer::frameAt(event.time);
        // applyDue() has already given the run what was due up to this frame, so those events
        // belong to the way in and not to the prefix.
        if (frame <= run.frame()) continue;
        if (!touching || !event.isTouch() || event.kind == ScriptEvent::Kind::Down)
            gestures.push_back({.what = "from the script", .inputs = {}, .framesAfter = 0});
        // There is always a gesture to add to: `touching` starts false, so the first event kept
        // has opened one.
        gestures.back().add(static_cast<int>(frame - previous), event.kind, event.point);
        // A lift joins its gesture before this ends the touch. Moves whose down came before the
        // scene showed never set it, so each becomes a gesture by itself.
        touching =
            event.kind == ScriptEvent::Kind::Down || (touching && event.kind == ScriptEvent::Kind::Move);
        previous = frame;
    }
    return gestures;
}

Finisher::Trial Finisher::play(const Part& part, Window window, std::uint64_t seed,
                               const std::vector<Gesture>* prefix, double seconds, int lead) const {
    Trial trial;
    // The one seed drives both the game and the monkey, so it is enough to repeat a trial.
    LevelRun run(m_options.assetDir, window.width, window.height, seed);
    trial.opened = run.openLevel(part.level->level);
    // An unopened level counts as a dead end, and the scene that runs instead is kept for the
    // report's explanation.
    if (!trial.opened) {
        trial.following.scene = std::string(run.runningType());
        return trial;
    }
    const LevelEntry& level = *part.level;
    if (part.scene != level.scene) {
        // The scene the level hands over to is reached as a player who follows the hand reaches it.
        trial.following =
            followTheHand(run, level, {.scene = part.scene, .complete = false}, kLongestCleanFinish);
        // leftTheLevel is still false here, so a hand that does not lead to the second scene makes
        // a dead end with an empty prefix.
        if (!trial.following.reached()) return trial;
    }
    // Events before this index open the level and lead to the scene; shrinking never touches them.
    trial.prefixStart = run.script().size();
    LevelMonkey monkey(seed);
    // The goal lies in the level's last scene even when the prefix starts in its first, so the
    // hand must also lead through the handover.
    const HandGoal end{.scene = lastSceneOf(level), .complete = true};
    // A prefix may start the way a careful player does, for any part of the level, and stray from
    // there: so the prefixes leave the level at every stage, its last ones as often as its first.
    if (prefix == nullptr) monkey.leadWith(monkey.prefixLength(lead + 1) - 1);
    // The lead comes on top of the length drawn with kLongestPrefix, so a monkey's prefix can have
    // more than 48 gestures.
    const int count = prefix != nullptr ? static_cast<int>(prefix->size())
                                        : monkey.leading() + monkey.prefixLength(kLongestPrefix);
    for (int i = 0; i < count; ++i) {
        // Gestures after the celebration or outside the level are not played, so trial.prefix can
        // be shorter than the list passed in.
        if (hasReached(run, end)) break;
        if (!isInLevel(run, level)) break;
        const Gesture gesture =
            prefix != nullptr ? (*prefix)[static_cast<std::size_t>(i)] : monkey.next(run, level);
        // Taken before the gesture is played, so it is the index of the first event the gesture
        // writes. One that writes nothing shares its index with the next.
        trial.gestureStarts.push_back(run.script().size());
        run.play(gesture);
        trial.prefix.push_back(gesture);
    }
    // The hand's player must start with no finger down. The lift comes before the level check and
    // the copy of the script, so both take in whatever it does.
    run.liftFinger();
    trial.leftTheLevel = !isInLevel(run, level);
    trial.prefixEndFrame = run.frame();
    // Copied before the hand is followed, so the script ends with the prefix and holds none of the
    // hand's touches after it.
    trial.script = run.script();
    if (!trial.leftTheLevel) trial.following = followTheHand(run, level, end, seconds);
    return trial;
}

void Finisher::reportDeadEnd(const Part& part, int window, std::uint64_t seed, int prefix, const Trial& found,
                             double seconds) {
    const Window shape = m_options.windows[static_cast<std::size_t>(window)];
    DeadEnd dead;
    dead.level = part.level->level;
    dead.scene = std::string(part.scene);
    dead.window = shape;
    dead.seed = seed;
    dead.prefix = prefix;
    dead.gesturesFound = found.prefix.size();
    Trial kept = found;
    // Shrinking means something only if the prefix, played again as it was, ends the same way;
    // if it does not, what was found is written as it is.
    if (found.opened && !found.prefix.empty() &&
        play(part, shape, seed, &found.prefix, seconds).isDeadEnd()) {
        const std::vector<Gesture> shrunk = shrink(part, shape, seed, found.prefix, seconds);
        // shrink() returns gestures alone, so they are played once more for the events and frames
        // that the script needs. Should that run not end dead, the trial as found is kept.
        Trial again = play(part, shape, seed, &shrunk, seconds);
        if (again.isDeadEnd()) kept = std::move(again);
    }
    dead.gesturesKept = kept.prefix.size();
    dead.prefixLines = kept.script.size() - kept.prefixStart;
    dead.why = kept.opened ? kept.following.describe(lastSceneOf(*part.level))
                           : "the level's card did not open it; " + kept.following.scene + " runs";
    // Level, scene, window and seed tell one dead end from another; the same one found again
    // overwrites its file.
    const std::string name = "dead-end-level" + std::to_string(dead.level) + "-" + dead.scene + "-" +
                             sizeText(shape) + "-seed" + std::to_string(seed) + ".txt";
    // A folder that is already there is no error, and this overload reports a failure without
    // throwing.
    std::error_code ignored;
    std::filesystem::create_directories(m_options.scriptDir, ignored);
    dead.scriptPath = (std::filesystem::path(m_options.scriptDir) / name).string();
    // The stream is a temporary, destroyed at the end of this statement, so the file is closed
    // before the next one reads it back.
    std::ofstream(dead.scriptPath, std::ios::binary) << scriptOf(part, shape, seed, kept, dead.why, seconds);
    dead.replays = kept.opened && replaysToTheDeadEnd(part, shape, seed, dead.scriptPath, kept, seconds);
    const std::string which =
        prefix == kSeededPrefix ? "the seed script's prefix" : "prefix " + std::to_string(prefix);
    tell("DEAD END in level " + std::to_string(dead.level) + " " + dead.scene + " " + sizeText(shape) +
         " (seed " + std::to_string(seed) + ", " + which + "): " + dead.why + "; " +
         std::to_string(dead.gesturesKept) + " of " + std::to_string(dead.gesturesFound) +
         " gestures kept, " + std::to_string(dead.prefixLines) + " script lines after the level opens, in " +
         dead.scriptPath + (dead.replays ? "" : " (its replay does not show the dead end again)"));
    m_report.deadEnds.push_back(std::move(dead));
}

// Works from coarse to fine: whole gestures, the moves of drags, single inputs, then waits. A
// change stays only if a full run with it still ends dead, so each pass starts from a prefix known
// to fail.
std::vector<Gesture> Finisher::shrink(const Part& part, Window window, std::uint64_t seed,
                                      std::vector<Gesture> prefix, double seconds) const {
    int budget = m_options.shrinkRuns;
    const auto stillDead = [&](const std::vector<Gesture>& candidate) {
        return play(part, window, seed, &candidate, seconds).isDeadEnd();
    };
    prefix = shrinkList(std::move(prefix), stillDead, budget);
    // Sizes are noted after whole gestures have gone. The passes below neither add nor remove
    // gestures, so index i means the same one in both lists to the end.
    std::vector<std::size_t> found;
    for (const Gesture& gesture : prefix) found.push_back(gesture.inputs.size());
    // A drag's moves mostly only make its path smooth: while the dead end stays, each drag left
    // loses every other move, in the same time.
    for (std::size_t i = 0; i < prefix.size() && budget > 0; ++i) {
        // Repeats while it helps: a drag of 9 moves goes to 5, then 3, then 2, where thinning
        // changes nothing more.
        for (;;) {
            std::vector<Gesture> candidate = prefix;
            candidate[i] = thinned(prefix[i]);
            // The order matters: an unchanged candidate ends the loop before it costs a run, and
            // an empty budget ends it before stillDead() plays one.
            if (candidate[i].inputs.size() == prefix[i].inputs.size() || budget-- <= 0 ||
                !stillDead(candidate))
                break;
            prefix = std::move(candidate);
        }
    }
    // Then any line of a gesture that does nothing to the end.
    for (std::size_t i = 0; i < prefix.size() && budget > 0; ++i) {
        prefix[i].inputs = shrinkList(
            prefix[i].inputs,
            [&](const std::vector<Gesture::Input>& inputs) {
                // The inputs are tried inside the whole prefix, since what they do to the end
                // shows only with the other gestures around them.
                std::vector<Gesture> candidate = prefix;
                candidate[i].inputs = inputs;
                return stillDead(candidate);
            },
            budget);
    }
    // And the waits after them, where a short one does as well.
    for (std::size_t i = 0; i < prefix.size() && budget > 0; ++i) {
        // A wait of one frame or none has nothing to gain, so no run is spent on it.
        if (prefix[i].framesAfter <= 1) continue;
        std::vector<Gesture> candidate = prefix;
        candidate[i].framesAfter = 1;
        --budget;
        if (stillDead(candidate)) prefix = std::move(candidate);
    }
    // What is left of a gesture says so, for the reader of the script.
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (prefix[i].inputs.size() == found[i]) continue;
        prefix[i].what += " (" + std::to_string(prefix[i].inputs.size()) + " of its " +
                          std::to_string(found[i]) + " inputs left)";
    }
    return prefix;
}

// Every line that is not an event starts with #, so the notes stand between the events without
// becoming input.
std::string Finisher::scriptOf(const Part& part, Window window, std::uint64_t seed, const Trial& trial,
                               const std::string& why, double seconds) const {
    const LevelEntry& level = *part.level;
    const std::string size = sizeText(window);
    // Frame 1800 is 30 s; with a limit of 240 s the replay runs until 270.00.
    const double prefixEnd = static_cast<double>(trial.prefixEndFrame) * GameSession::kStep;
    const double until = prefixEnd + seconds;
    std::string text =
        "# A dead end in level " + std::to_string(level.level) + " (" + std::string(level.title) + "), " +
        std::string(part.scene) + ", in a " + size +
        " window, found by the soak's finisher.\n"
        "# After the touches below, a player who does only what the hint hand shows never gets the\n"
        "# level's celebration: " +
        why + ".\n";
    if (trial.script.size() > trial.prefixStart) {
        text += "# The touches that lead there start at " +
                secondsText(trial.script[trial.prefixStart].time) + " s and are over at " +
                secondsText(prefixEnd) + " s; from then on, wait for the hand and do what it shows.\n";
    } else {
        text += "# No touch is needed: from " + secondsText(prefixEnd) +
                " s on, wait for the hand and do what it shows.\n";
    }
    text +=
        "# Replay it with\n#   build/desktop/velvetlantern --headless --offline --size " + size + " --seed " +
        std::to_string(seed) + " --script FILE --until " + secondsText(until) +
        " --events events.jsonl\n# or play on from its end in the window:\n#   ./play.sh --offline --size " +
        size + " --seed " + std::to_string(seed) + " --script FILE\n# size " + size + "\n# until " +
        secondsText(until) + "\n";
    std::size_t gesture = 0;
    for (std::size_t i = 0; i < trial.script.size(); ++i) {
        if (i == trial.prefixStart)
            text += "# " + std::string(part.scene) + " runs: the touches of the dead end\n";
        // A loop, because gestures can share a start: with starts 4, 4 and 7, the first two are
        // named before event 4 and the third before event 7.
        while (gesture < trial.gestureStarts.size() && trial.gestureStarts[gesture] <= i)
            text += "# " + trial.prefix[gesture++].what + "\n";
        text += Script::format(trial.script[i]) + "\n";
    }
    // What writes no line (a wait, a lift with no finger down) is still said.
    while (gesture < trial.gestureStarts.size()) text += "# " + trial.prefix[gesture++].what + "\n";
    return text;
}

bool Finisher::replaysToTheDeadEnd(const Part& part, Window window, std::uint64_t seed,
                                   const std::string& path, const Trial& trial, double seconds) const {
    auto loaded = ScriptPlayer::load(path);
    auto* player = std::get_if<ScriptPlayer>(&loaded);
    if (player == nullptr) return false;
    // openLevel() is not called here, as the script has to open the level by its own lines.
    LevelRun run(m_options.assetDir, window.width, window.height, seed);
    run.replay(*player, trial.prefixEndFrame);
    const HandGoal end{.scene = lastSceneOf(*part.level), .complete = true};
    // The same test as Trial::isDeadEnd() for an opened level: still inside it, and the hand does
    // not reach the end.
    return isInLevel(run, *part.level) && !followTheHand(run, *part.level, end, seconds).reached();
}

void Finisher::tell(const std::string& line) const {
    // Calling an empty std::function throws, and the constructor's default is an empty one.
    if (m_progress) m_progress(line);
}
