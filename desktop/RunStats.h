#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// What a headless run measures for --stats: the wall time from launch, every step (the longest
// one, and when it ended) and every screenshot (drawing it, and encoding and writing it), and the
// process's peak memory. The figures are for reading only; nothing in a run depends on them.
class RunStats {
public:
    using Clock = std::chrono::steady_clock;

    [[nodiscard]] static double secondsSince(Clock::time_point start) {
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    void start() { m_started = Clock::now(); }
    // One step of `seconds` wall time that brought the game to `gameTime`.
    void addStep(double seconds, double gameTime);
    void addScreenshot(double drawSeconds, double writeSeconds);

    // The summary, a few lines each starting "velvetlantern: ", of a run of `steps` steps and
    // `gameSeconds` of game time that ends now.
    [[nodiscard]] std::string summary(std::uint64_t steps, double gameSeconds) const;
    // The same from given figures: the wall time since launch and the peak memory in bytes.
    [[nodiscard]] std::string summary(std::uint64_t steps, double gameSeconds, double wallSeconds,
                                      std::uint64_t peakBytes) const;

    // The most memory the process has held at once, in bytes.
    [[nodiscard]] static std::uint64_t peakMemoryBytes();

private:
    Clock::time_point m_started = Clock::now();
    double m_stepSeconds = 0.0;
    double m_longestStep = 0.0;
    double m_longestStepEnd = 0.0;
    int m_screenshots = 0;
    double m_slowestShotDraw = 0.0;
    double m_slowestShotWrite = 0.0;
};
