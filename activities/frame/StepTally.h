#pragma once

#include <cstdint>

// The finished steps of an activity, each counted once however often the move that finishes it
// comes again, and the completion they lead to, given once.
class StepTally {
public:
    // The scene's own numbers for its steps run from 0 to kMaxStep.
    static constexpr int kMaxStep = 31;

    explicit StepTally(int total) : m_total(total) {}

    // Counts `step` unless it is counted already; true if it is counted now.
    bool count(int step);
    [[nodiscard]] bool isCounted(int step) const;
    // The steps counted so far; one more than the total once the completion has been taken, as
    // the game has always kept its step counters.
    [[nodiscard]] int done() const { return m_done; }
    [[nodiscard]] int total() const { return m_total; }
    // True the first time it is asked once every step is counted, and never again.
    bool takeCompletion();

private:
    [[nodiscard]] static std::uint32_t bitOf(int step);

    int m_total;
    int m_done = 0;
    std::uint32_t m_counted = 0;
};
