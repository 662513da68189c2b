/*
 * Checks generated sound by measuring the samples ToneMaker returns: their count, peak, ends,
 * pitch and repeatability. Entries are built by the sound and music helpers, and two local
 * functions do the measuring, one for energy at a frequency and one for the biggest jump between
 * neighbours. That jump serves as the yardstick for whether a loop's seam would be heard.
 */
#include "tools/artgen/ToneMaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tools/artgen/NameStyle.h"
#include "tools/artgen/tests/Entries.h"

namespace artgen {
namespace {

using entries::music;
using entries::sound;

// Energy of the signal at one frequency (Goertzel).
float energyAt(const std::vector<float>& samples, float frequency) {
    const float w = 2.0f * std::numbers::pi_v<float> * frequency / ToneMaker::kSampleRate;
    const float coefficient = 2.0f * std::cos(w);
    float s1 = 0.0f;
    float s2 = 0.0f;
    for (float x : samples) {
        // A resonator tuned to the frequency: it needs just its last two states, and the energy is
        // worked out from them at the end. The result is not divided by the length, so compare
        // values from the same samples only.
        const float s0 = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

TEST(ToneMaker, LastsTheStylesLengthOrTheManifestsOwn) {
    struct Case {
        AssetEntry entry;
        float seconds;
    };
    // Where a third argument is given, it replaces the style's own length. For music a bar is 2.4
    // seconds, so 10 seconds holds 4.17 bars and becomes 4 bars, or 9.6 seconds.
    const Case cases[] = {
        {sound("TapItem.mp3", "tap"), 0.15f},
        {sound("TapButton.mp3", "chime"), 0.45f},
        {sound("Shower.mp3", "hiss"), 1.5f},
        {sound("Shower.mp3", "hiss", 3.0f), 3.0f},
        {sound("camera.mp3", "shutter", 0.5f), 0.5f},
        // Music is rounded to whole bars of four 0.6-second beats.
        {music("music.mp3"), 7.2f},
        {music("music.mp3", 10.0f), 9.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.fileName + " " + c.entry.style);
        EXPECT_EQ(ToneMaker::make(c.entry).size(),
                  static_cast<std::size_t>(std::lround(c.seconds * ToneMaker::kSampleRate)));
    }
}

// Gives 0 for fewer than two samples.
float largestStep(const std::vector<float>& samples) {
    float largest = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i)
        largest = std::max(largest, std::fabs(samples[i] - samples[i - 1]));
    return largest;
}

TEST(ToneMaker, EveryStyleIsAudibleWithinFullScaleAndFreeOfClicksAtItsEnds) {
    // The styles come from the parser's own list, so a style added there is tested here without a
    // change.
    for (std::string_view style : ManifestParser::soundStyles()) {
        SCOPED_TRACE(style);
        const AssetEntry entry = sound("Any.mp3", std::string(style));
        const std::vector<float> samples = ToneMaker::make(entry);
        float peak = 0.0f;
        for (float x : samples) peak = std::max(peak, std::fabs(x));
        EXPECT_GT(peak, 0.5f);
        EXPECT_LE(peak, 1.0f);
        if (ToneMaker::loops(entry)) {
            // Played in a loop: going from the last sample to the first is no bigger a step
            // than the sound takes anywhere else.
            EXPECT_LE(std::fabs(samples.front() - samples.back()), largestStep(samples));
        } else {
            // A sound played once starts from silence and returns to it, so both ends must be
            // close to zero.
            EXPECT_LT(std::fabs(samples.front()), 0.01f);
            EXPECT_LT(std::fabs(samples.back()), 0.01f);
        }
    }
}

TEST(ToneMaker, ChimeRingsAtThePitchOfItsName) {
    const AssetEntry first = sound("Sparkle_1.mp3", "chime");
    const AssetEntry second = sound("TapButton.mp3", "chime");
    const float firstPitch = NameStyle(first.fileName).pitch();
    const float secondPitch = NameStyle(second.fileName).pitch();
    // A chime of 0.45 seconds separates pitches about 1 / 0.45 = 2.2 Hz apart, so a gap above 20
    // Hz keeps one pitch's energy from counting as the other's.
    ASSERT_GT(std::fabs(firstPitch - secondPitch), 20.0f) << "pick two names of different pitch";
    const std::vector<float> tone = ToneMaker::make(first);
    EXPECT_GT(energyAt(tone, firstPitch), 10.0f * energyAt(tone, secondPitch));
}

TEST(ToneMaker, MusicLoopsWithoutAJumpAtTheSeam) {
    const std::vector<float> loop = ToneMaker::make(music("music.mp3"));
    EXPECT_LE(std::fabs(loop.front() - loop.back()), largestStep(loop));
}

TEST(ToneMaker, SameEntryGivesTheSameSamples) {
    const AssetEntry entry = sound("Vacum Cleaner.mp3", "hum");
    // The comparison is exact, so any noise in a sound must come out the same on each call and not
    // depend on a clock or on state left by an earlier call.
    EXPECT_EQ(ToneMaker::make(entry), ToneMaker::make(entry));
}

}  // namespace
}  // namespace artgen
