#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/Gesture.h"
#include "desktop/HandFollowing.h"
#include "desktop/Script.h"

struct LevelEntry;

// The soak's finisher: no sequence of touches may make a level impossible to finish. For every
// scene of every level (the scene a level's card opens and the one it hands over to), in each
// window shape, it first checks that a player who follows only the hint hand gets from the
// scene's start to the level's celebration; then, for each of a number of seeded prefixes (the
// level monkey's random touches, from the moment the scene shows), that the same player still
// gets there within twice the time that took plus a minute. A prefix after which the hand leads
// nowhere is a dead end: the finisher leaves out every touch it can while the dead end stays,
// and writes what is left as a script in the driver's format, from launch, that
// `velvetlantern --headless --offline` replays to the dead end.
class Finisher {
public:
    struct Window {
        int width = 1024;
        int height = 768;
    };

    struct Options {
        std::string assetDir;
        std::uint64_t seed = 1;
        // Random prefixes for each scene of a level and each window shape.
        int prefixes = 3;
        // The levels to play; none for every activity.
        std::vector<int> levels;
        std::vector<Window> windows{{1024, 768}, {768, 1024}};
        // Where the scripts of dead ends are written.
        std::string scriptDir = ".";
        // The runs that shrinking a dead end may take.
        int shrinkRuns = 300;
        // A script in the driver's format (a reproduction, say) whose input from the moment a
        // scene shows is tried as a prefix there before the random ones, and shrunk like them.
        std::string seedScript;
    };

    // The prefix number of a dead end found from the seed script.
    static constexpr int kSeededPrefix = -1;

    struct DeadEnd {
        int level = 0;
        std::string scene;
        Window window;
        // The game's seed, which the driver's --seed gives again.
        std::uint64_t seed = 0;
        // Which prefix of its scene and window found it; 0 for a level that the hand does not
        // lead through even from its start, kSeededPrefix for the seed script's.
        int prefix = 0;
        std::string why;
        std::string scriptPath;
        // Gestures of the prefix as found and as shrunk, and the script lines it makes.
        std::size_t gesturesFound = 0;
        std::size_t gesturesKept = 0;
        std::size_t prefixLines = 0;
        // The written script, replayed as the driver plays it, leads to the same dead end.
        bool replays = false;
    };

    struct Report {
        int scenes = 0;
        int windows = 0;
        std::uint64_t prefixes = 0;
        std::uint64_t gestures = 0;
        // Prefixes that left the level by themselves; they count for nothing.
        std::uint64_t leftTheLevel = 0;
        std::uint64_t hints = 0;
        double secondsPlayed = 0.0;
        // The longest a finish after a prefix took, in seconds of play, and where.
        double longestFinish = 0.0;
        std::string longestFinishWhere;
        double longestWaitForTheHand = 0.0;
        std::vector<DeadEnd> deadEnds;
    };

    using Progress = std::function<void(const std::string& line)>;

    explicit Finisher(Options options, Progress progress = {});

    Report run();

private:
    // A scene of a level: where a prefix starts.
    struct Part {
        const LevelEntry* level = nullptr;
        std::string_view scene;
        int index = 0;
    };

    // One run from launch: the level opened, a prefix, then the hand followed.
    struct Trial {
        bool opened = false;
        // The prefix's gestures as played, and the script event each one's lines start at.
        std::vector<Gesture> prefix;
        std::vector<std::size_t> gestureStarts;
        std::size_t prefixStart = 0;
        std::uint64_t prefixEndFrame = 0;
        std::vector<ScriptEvent> script;
        bool leftTheLevel = false;
        Following following;

        [[nodiscard]] bool isDeadEnd() const { return !opened || (!leftTheLevel && !following.reached()); }
    };

    void finishPart(const Part& part, int window);
    // The seed script's input from the moment the part's scene shows, a gesture for each touch.
    [[nodiscard]] std::vector<Gesture> seededPrefix(const Part& part, Window window) const;
    // Plays `prefix`, or without one a level monkey's, which starts with up to `lead` of the hand's
    // actions taken whole, then follows the hand for at most `seconds` of play.
    [[nodiscard]] Trial play(const Part& part, Window window, std::uint64_t seed,
                             const std::vector<Gesture>* prefix, double seconds, int lead = 0) const;
    void reportDeadEnd(const Part& part, int window, std::uint64_t seed, int prefix, const Trial& found,
                       double seconds);
    [[nodiscard]] std::vector<Gesture> shrink(const Part& part, Window window, std::uint64_t seed,
                                              std::vector<Gesture> prefix, double seconds) const;
    [[nodiscard]] std::string scriptOf(const Part& part, Window window, std::uint64_t seed,
                                       const Trial& trial, const std::string& why, double seconds) const;
    [[nodiscard]] bool replaysToTheDeadEnd(const Part& part, Window window, std::uint64_t seed,
                                           const std::string& path, const Trial& trial, double seconds) const;
    void tell(const std::string& line) const;

    Options m_options;
    Progress m_progress;
    Report m_report;
};
