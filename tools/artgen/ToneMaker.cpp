/*
 * Builds a sound as a buffer of float samples for one asset entry. ToneMaker::make settles the
 * length, allocates a silent buffer and hands it to makeMusic or makeEffect, which layer decaying
 * sines and noise by adding into it and finally scale the mix to a fixed peak. Because the layers
 * add up, scaling has to come last, and the buffer must start at zero. Pitch and random choices
 * derive from the file name, and NameNoise changes with each draw, so adding, removing or
 * reordering draws alters the sounds that follow from existing names.
 */
#include "tools/artgen/ToneMaker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

#include "tools/artgen/NameStyle.h"

namespace artgen {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(ToneMaker::kSampleRate);
constexpr float kMusicBeatSeconds = 0.6f;

// A deterministic noise and choice source seeded by the file name.
class NameNoise {
public:
    // The lowest bit is forced to one, so two seeds that differ in that bit alone give the same
    // sequence.
    explicit NameNoise(std::uint64_t seed) : m_state(seed | 1u) {}
    // The remainder runs from 0 to 20000, which maps to -1 to 1 with both ends included; 15000
    // gives 0.5.
    float symmetric() { return static_cast<float>(nextBits() % 20001) / 10000.0f - 1.0f; }
    // Gives 0 to count - 1. The count must be positive, since zero would divide by zero.
    int below(int count) { return static_cast<int>(nextBits() % static_cast<std::uint64_t>(count)); }

private:
    std::uint64_t nextBits() {
        // A linear congruential step that relies on unsigned wrap-around. Its low bits repeat
        // after short periods, so the shift drops them and keeps the upper 31.
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return m_state >> 33;
    }
    std::uint64_t m_state;
};

// One sine of a note: ratio multiplies the note's frequency, amplitude its gain, and decaySeconds
// is the time in which it falls to about 37 percent.
struct Partial {
    float ratio;
    float amplitude;
    float decaySeconds;
};

std::size_t samplesFor(float seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

// Adds one decaying sine. With wrap, what would ring past the end is added at the start, so a
// looping sound carries its last notes over the seam.
void addPartial(std::vector<float>& out, std::size_t start, float frequency, float amplitude,
                float decaySeconds, float attackSeconds, bool wrap) {
    // After seven decay times the sine is below a thousandth of its start, so stopping there
    // leaves no audible step. A decay of 0.16 s is computed for 1.12 s; the cap of 8 s bounds the
    // work.
    const std::size_t length = samplesFor(std::min(decaySeconds * 7.0f, 8.0f));
    for (std::size_t k = 0; k < length; ++k) {
        std::size_t at = start + k;
        if (at >= out.size()) {
            if (!wrap) return;
            // A long tail may go round more than once. The buffer must not be empty here, or the
            // remainder divides by zero; make gives music at least four beats.
            at %= out.size();
        }
        const float t = static_cast<float>(k) / kRate;
        const float attack = t < attackSeconds ? t / attackSeconds : 1.0f;
        out[at] += amplitude * attack * std::exp(-t / decaySeconds) * std::sin(kTwoPi * frequency * t);
    }
}

void addNote(std::vector<float>& out, float atSeconds, float frequency, float gain, float decayScale,
             std::span<const Partial> partials, bool wrap = false) {
    for (const Partial& partial : partials)
        addPartial(out, samplesFor(atSeconds), frequency * partial.ratio, gain * partial.amplitude,
                   partial.decaySeconds * decayScale, 0.004f, wrap);
}

constexpr std::array<Partial, 2> kTapPartials{{{1.0f, 1.0f, 0.03f}, {2.0f, 0.3f, 0.015f}}};
constexpr std::array<Partial, 4> kBellPartials{
    {{1.0f, 1.0f, 0.16f}, {2.0f, 0.5f, 0.10f}, {3.0f, 0.22f, 0.07f}, {4.2f, 0.1f, 0.05f}}};
constexpr std::array<Partial, 3> kPluckPartials{
    {{1.0f, 1.0f, 0.35f}, {2.0f, 0.25f, 0.2f}, {3.0f, 0.08f, 0.1f}}};
constexpr std::array<float, 4> kMajorArpeggio{1.0f, 1.25f, 1.5f, 2.0f};

// Low-passed noise at a steady level: water, air, rubbing.
void addSteadyNoise(std::vector<float>& out, NameNoise& noise, float smoothing, float level) {
    float state = 0.0f;
    for (float& sample : out) {
        // A one-pole low-pass: state moves by the given fraction towards each new noise value, so
        // a smaller smoothing sounds duller.
        state += smoothing * (noise.symmetric() - state);
        sample += level * state;
    }
}

// A frequency that fits a whole number of cycles into the sound, so that it loops without a jump.
float loopingFrequency(float frequency, float seconds) {
    // For 3 Hz over 1.5 s the 4.5 cycles round to 5, giving 3.33 Hz. At least one cycle is kept,
    // so a very low frequency does not become zero.
    return std::max(1.0f, std::round(frequency * seconds)) / seconds;
}

void fadeEdges(std::vector<float>& out, float seconds) {
    // Limiting the ramp to half the buffer keeps the two fades from overlapping in a very short
    // sound.
    const std::size_t length = std::min(samplesFor(seconds), out.size() / 2);
    for (std::size_t i = 0; i < length; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(length);
        out[i] *= gain;
        out[out.size() - 1 - i] *= gain;
    }
}

void normalise(std::vector<float>& out, float peak) {
    float loudest = 0.0f;
    for (float sample : out) loudest = std::max(loudest, std::fabs(sample));
    // Silence has no peak to scale by, and dividing by it would fill the buffer with invalid
    // numbers.
    if (loudest <= 0.0f) return;
    for (float& sample : out) sample *= peak / loudest;
}

void makeEffect(std::vector<float>& out, const AssetEntry& entry, float seconds) {
    const NameStyle name(entry.fileName);
    const float pitch = name.pitch();
    NameNoise noise(name.hash());
    if (entry.style == "tap") {
        addNote(out, 0.0f, pitch * 1.5f, 1.0f, 1.0f, kTapPartials);
    } else if (entry.style == "chime") {
        addNote(out, 0.0f, pitch, 1.0f, 1.0f, kBellPartials);
    } else if (entry.style == "sparkle") {
        for (std::size_t i = 0; i < kMajorArpeggio.size(); ++i)
            addNote(out, 0.08f * static_cast<float>(i), pitch * 1.5f * kMajorArpeggio[i], 0.7f, 0.7f,
                    kBellPartials);
    } else if (entry.style == "fanfare") {
        for (std::size_t i = 0; i < kMajorArpeggio.size(); ++i) {
            addNote(out, 0.12f * static_cast<float>(i), pitch * 0.5f * kMajorArpeggio[i], 0.8f, 2.0f,
                    kPluckPartials);
            // Added once per step, so the bells of all four pitches start together at 0.48 s, one
            // step after the last pluck at 0.36 s.
            addNote(out, 0.48f, pitch * 0.5f * kMajorArpeggio[i], 0.5f, 2.5f, kBellPartials);
        }
    } else if (entry.style == "shutter") {
        for (float at : {0.0f, 0.1f}) {
            float previous = 0.0f;
            // The second condition stops the click at the buffer's end when the entry asks for a
            // short sound.
            for (std::size_t k = 0; k < samplesFor(0.06f) && samplesFor(at) + k < out.size(); ++k) {
                const float white = noise.symmetric();
                // The difference of two noise samples keeps the click bright.
                out[samplesFor(at) + k] +=
                    (white - previous) * std::exp(-static_cast<float>(k) / kRate / 0.012f);
                previous = white;
            }
        }
    } else if (entry.style == "hiss") {
        addSteadyNoise(out, noise, 0.35f, 1.0f);
    } else if (entry.style == "hum") {
        // The harmonics below are whole multiples of base, so they also complete whole cycles and
        // meet at the seam.
        const float base = loopingFrequency(pitch / 8.0f, seconds);
        const float wobble = loopingFrequency(6.0f, seconds);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            float sample = 0.0f;
            for (int k = 1; k <= 6; ++k)
                sample += std::sin(kTwoPi * base * static_cast<float>(k) * t) / static_cast<float>(k);
            out[i] += sample * (0.9f + 0.1f * std::sin(kTwoPi * wobble * t));
        }
        addSteadyNoise(out, noise, 0.2f, 0.4f);
    } else if (entry.style == "rub") {
        addSteadyNoise(out, noise, 0.12f, 1.0f);
        const float strokes = loopingFrequency(3.0f, seconds);
        for (std::size_t i = 0; i < out.size(); ++i) {
            // Squaring a half-rate sine gives one swell per stroke, with the gain moving between
            // 0.3 and 1.
            const float s = std::sin(std::numbers::pi_v<float> * strokes * static_cast<float>(i) / kRate);
            out[i] *= 0.3f + 0.7f * s * s;
        }
    }
    // A fade would leave a gap at each repeat of a looping sound. It precedes the scaling so that
    // the peak is measured on the faded samples.
    if (!ToneMaker::loops(entry)) fadeEdges(out, 0.005f);
    normalise(out, 0.8f);
}

// A pentatonic random walk over four chords, one bar each, repeated; every note that rings past
// the end is wrapped to the start so the piece can loop.
void makeMusic(std::vector<float>& out, const AssetEntry& entry) {
    const NameStyle name(entry.fileName);
    NameNoise choices(name.hash());
    const float root = name.pitch() / 2.0f;
    constexpr std::array<int, 7> kScale{0, 2, 4, 7, 9, 12, 14};
    constexpr std::array<int, 4> kChords{0, 7, 9, 5};
    const auto note = [root](int semitones) {
        return root * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
    };

    const int beats =
        static_cast<int>(std::lround(static_cast<float>(out.size()) / kRate / kMusicBeatSeconds));
    int degree = 2;
    for (int beat = 0; beat < beats; ++beat) {
        const float at = static_cast<float>(beat) * kMusicBeatSeconds;
        // Four beats to a chord: beat 9 is in the third bar and takes offset 9; beat 16 starts
        // again at 0.
        const int chord = kChords[static_cast<std::size_t>((beat / 4) % 4)];
        addNote(out, at, note(chord - 24), 0.5f, 1.2f, kPluckPartials, true);
        for (int half = 0; half < 2; ++half) {
            // The walk moves by -2 to 2 scale steps and stops at the ends of the scale. It moves
            // even when the note is then left out, which happens in about 15 of 100 cases.
            degree = std::clamp(degree + choices.below(5) - 2, 0, static_cast<int>(kScale.size()) - 1);
            if (choices.below(100) < 15) continue;
            addNote(out, at + static_cast<float>(half) * kMusicBeatSeconds / 2.0f,
                    note(kScale[static_cast<std::size_t>(degree)]), 0.35f, 1.0f, kPluckPartials, true);
        }
    }
    normalise(out, 0.7f);
}

}  // namespace

bool ToneMaker::loops(const AssetEntry& entry) {
    return entry.kind == AssetKind::Music || entry.style == "hiss" || entry.style == "hum" ||
           entry.style == "rub";
}

float ToneMaker::defaultSeconds(const AssetEntry& entry) {
    if (entry.kind == AssetKind::Music) return 8.0f;
    if (entry.style == "tap") return 0.15f;
    if (entry.style == "chime") return 0.45f;
    if (entry.style == "sparkle") return 0.7f;
    if (entry.style == "fanfare") return 1.6f;
    if (entry.style == "shutter") return 0.25f;
    return 1.5f;
}

std::vector<float> ToneMaker::make(const AssetEntry& entry) {
    // Zero or a negative length selects the default. Music is then rounded to whole bars: 8 s is
    // 13.3 beats, which becomes 12 beats or 7.2 s.
    float seconds = entry.seconds > 0.0f ? entry.seconds : defaultSeconds(entry);
    // Music ends on a whole beat so that its loop keeps time.
    if (entry.kind == AssetKind::Music)
        seconds = std::max(4.0f, std::round(seconds / kMusicBeatSeconds / 4.0f) * 4.0f) * kMusicBeatSeconds;
    std::vector<float> out(samplesFor(seconds), 0.0f);
    if (entry.kind == AssetKind::Music)
        makeMusic(out, entry);
    else
        makeEffect(out, entry, seconds);
    return out;
}

}  // namespace artgen
