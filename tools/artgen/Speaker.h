#pragma once

#include <optional>
#include <string>
#include <vector>

namespace artgen {

// Speaks a sentence with Debian's espeak-ng program, in one fixed voice at one fixed pace, into
// mono samples (-1 to 1) at the rate it names. Each sentence is spoken by a program of its own:
// the synthesiser carries a little of one sentence into the next within one process, so only a
// fresh one gives the same samples for the same sentence every time.
class Speaker {
public:
    struct Speech {
        std::vector<float> samples;
        int sampleRate = 0;
    };
    // Empty when the program cannot be run or says nothing.
    [[nodiscard]] static std::optional<Speech> speak(const std::string& sentence);
};

}  // namespace artgen
