/*
 * Keeps running totals and maxima while a run goes on, and turns them into text at the end.
 * addStep() and addScreenshot() only update a few numbers, so measuring costs little and memory
 * does not grow with the length of the run. The short summary() reads the clock and the peak
 * memory and hands them to the long one, which works from its arguments and the stored figures
 * alone.
 */
#include "desktop/RunStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

constexpr double kMilliseconds = 1000.0;

// Text beyond 255 characters is cut off. The attribute lets the compiler check the arguments
// against the format.
__attribute__((format(printf, 1, 2))) std::string formatted(const char* format, ...) {
    char line[256];
    va_list values;
    va_start(values, format);
    std::vsnprintf(line, sizeof line, format, values);
    va_end(values);
    return line;
}

}  // namespace

void RunStats::addStep(double seconds, double gameTime) {
    m_stepSeconds += seconds;
    // Strictly greater, so among equally long steps the first one keeps its time.
    if (seconds > m_longestStep) {
        m_longestStep = seconds;
        m_longestStepEnd = gameTime;
    }
}

void RunStats::addScreenshot(double drawSeconds, double writeSeconds) {
    ++m_screenshots;
    // Shots are compared by their total, and both parts are replaced together so that they
    // describe the same shot.
    if (drawSeconds + writeSeconds > m_slowestShotDraw + m_slowestShotWrite) {
        m_slowestShotDraw = drawSeconds;
        m_slowestShotWrite = writeSeconds;
    }
}

std::uint64_t RunStats::peakMemoryBytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    // Linux counts the resident set in kilobytes.
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}

std::string RunStats::summary(std::uint64_t steps, double gameSeconds) const {
    return summary(steps, gameSeconds, secondsSince(m_started), peakMemoryBytes());
}

std::string RunStats::summary(std::uint64_t steps, double gameSeconds, double wallSeconds,
                              std::uint64_t peakBytes) const {
    // Keeps the divisions below away from zero; the wall time printed is still the one given. With
    // 6000 steps and 100 s of game time in 2 s, the line says 3000 steps a second and 50 times
    // real time.
    const double wall = std::max(wallSeconds, 1e-9);
    const double perStep = steps > 0 ? m_stepSeconds / static_cast<double>(steps) : 0.0;
    std::string text = formatted(
        "velvetlantern: %llu steps (%.2f s of game time) in %.3f s from launch: %.0f steps a second, "
        "%.0f times real time\n",
        static_cast<unsigned long long>(steps), gameSeconds, wallSeconds, static_cast<double>(steps) / wall,
        gameSeconds / wall);
    text += formatted("velvetlantern: longest step %.3f ms (the one to %.2f s), %.3f ms a step on average\n",
                      m_longestStep * kMilliseconds, m_longestStepEnd, perStep * kMilliseconds);
    // Megabytes are decimal here: 51200000 bytes print as 51.2 MB.
    text += formatted("velvetlantern: peak memory %.1f MB\n", static_cast<double>(peakBytes) / 1e6);
    if (m_screenshots > 0) {
        text += formatted(
            "velvetlantern: %d screenshot%s, the slowest %.3f ms: %.3f ms drawing, %.3f ms encoding and "
            "writing\n",
            m_screenshots, m_screenshots == 1 ? "" : "s",
            (m_slowestShotDraw + m_slowestShotWrite) * kMilliseconds, m_slowestShotDraw * kMilliseconds,
            m_slowestShotWrite * kMilliseconds);
    }
    return text;
}
