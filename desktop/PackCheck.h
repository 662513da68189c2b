#pragma once

#include <string>
#include <vector>

// `velvetlantern --check-pack [DIR]`: tells a parent or an artist who replaced pictures, sounds or
// particle files what they broke, before a child finds out. Each level's shipped playthroughs
// (landscape and portrait) are played headless on the pack, exactly as the tests play them, while
// the engine notes every file the game asks for that is missing or cannot be used; a level whose
// playthrough no longer reaches its celebration and the scene after it cannot be finished on
// this pack. The files are judged by what the game does with them, not by a list: a missing sound
// only costs the sound, a missing picture whose box a touch is tested against costs the level.
class PackCheck {
public:
    // `assetDir` empty: the pack this program would play with.
    explicit PackCheck(std::string assetDir);

    // Prints the report; the exit status: 0 when no level is affected, 1 when one is, 2 when the
    // pack or the playthroughs cannot be found.
    int run();

    // What one playthrough showed.
    struct Outcome {
        bool finished = false;
        std::vector<std::string> problems;  // "FILE: reason", in the order the game met them
        std::string stuck;                  // where a playthrough that did not finish got stuck
    };
    // Plays one playthrough file on the pack; `problem` says why it could not be played.
    [[nodiscard]] static Outcome play(const std::string& scriptPath, const std::string& assetDir,
                                      std::string& problem);

private:
    std::string m_assetDir;
};
