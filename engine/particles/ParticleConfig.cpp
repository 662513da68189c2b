/*
 * Turns the bytes of a particle description into a ParticleConfig, in two stages. The
 * property-list reader first flattens the file into entries; each entry's key is then looked up in
 * one table, which gives the permitted range and the setter that stores the number in a Reading.
 * Once the whole file has been read, a finishing step converts the values that need more than a
 * plain store and derives the emission rate. A file is refused as a whole when a known numeric key
 * holds no number, while a number out of range is only clamped and named in the log.
 */
#include "engine/particles/ParticleConfig.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/particles/PlistDictionary.h"

namespace stage {
namespace {

// What a dictionary yields while it is read; the whole-number keys are converted at the end.
struct Reading {
    // Setters write straight into this, so a key missing from the file keeps its ParticleConfig
    // default, such as a duration of -1.
    ParticleConfig config;
    // Kept as a float because every setter takes one. If the file never gives it, it stays 0 and
    // so does the emission rate.
    float maxParticles = 0.0f;
    float emitterType = 0.0f;
    // Optional because 0 is a valid GL blend factor: an absent key has to be told apart from one
    // that says 0.
    std::optional<float> blendSource, blendDestination;
};

using NumberSetter = void (*)(Reading&, float);

// Both ends are included, and low must not exceed high, as std::clamp requires.
struct Range {
    float low, high;
};

// Bounds wide enough for any effect a designer makes and narrow enough that a particle's
// arithmetic stays finite over its whole life, whatever the file says: a position grows at most
// by speed times life plus acceleration times life squared.
constexpr Range kAnyFinite{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
constexpr Range kCount{0.0f, static_cast<float>(kParticleLimit)};
// A negative lifespan becomes 0, which finished() then turns into an emission rate of 0.
constexpr Range kLifespan{0.0f, 1.0e4f};  // seconds
// Unlike the lifespan itself, a variance may be negative and is kept as written.
constexpr Range kLifespanVariance{-1.0e4f, 1.0e4f};
constexpr Range kDegrees{-1.0e5f, 1.0e5f};   // angles, spins and turns per second
constexpr Range kDistance{-1.0e5f, 1.0e5f};  // units, units per second and per second squared
constexpr Range kSize{-1.0e4f, 1.0e4f};
constexpr Range kColour{-1.0e3f, 1.0e3f};

// One row of the table. The setters are lambdas without captures, so they convert to plain
// function pointers and the table can be constexpr; a new numeric key needs only a new row.
struct NumberKey {
    const char* name;
    Range range;
    NumberSetter set;
};

// Every numeric key a description may hold; sourcePositionx/y are left out on purpose, as a
// system is placed by its node, not by its file.
constexpr NumberKey kNumberKeys[] = {
    {"maxParticles", kCount, [](Reading& r, float v) { r.maxParticles = v; }},
    {"emitterType", kAnyFinite, [](Reading& r, float v) { r.emitterType = v; }},
    {"blendFuncSource", kAnyFinite, [](Reading& r, float v) { r.blendSource = v; }},
    {"blendFuncDestination", kAnyFinite, [](Reading& r, float v) { r.blendDestination = v; }},
    {"duration", kAnyFinite, [](Reading& r, float v) { r.config.duration = v; }},
    {"angle", kDegrees, [](Reading& r, float v) { r.config.angle = v; }},
    {"angleVariance", kDegrees, [](Reading& r, float v) { r.config.angleVariance = v; }},
    {"speed", kDistance, [](Reading& r, float v) { r.config.speed = v; }},
    {"speedVariance", kDistance, [](Reading& r, float v) { r.config.speedVariance = v; }},
    {"particleLifespan", kLifespan, [](Reading& r, float v) { r.config.particleLifespan = v; }},
    {"particleLifespanVariance", kLifespanVariance,
     [](Reading& r, float v) { r.config.particleLifespanVariance = v; }},
    {"startParticleSize", kSize, [](Reading& r, float v) { r.config.startParticleSize = v; }},
    {"startParticleSizeVariance", kSize, [](Reading& r, float v) { r.config.startParticleSizeVariance = v; }},
    {"finishParticleSize", kSize, [](Reading& r, float v) { r.config.finishParticleSize = v; }},
    {"finishParticleSizeVariance", kSize,
     [](Reading& r, float v) { r.config.finishParticleSizeVariance = v; }},
    {"rotationStart", kDegrees, [](Reading& r, float v) { r.config.rotationStart = v; }},
    {"rotationStartVariance", kDegrees, [](Reading& r, float v) { r.config.rotationStartVariance = v; }},
    {"rotationEnd", kDegrees, [](Reading& r, float v) { r.config.rotationEnd = v; }},
    {"rotationEndVariance", kDegrees, [](Reading& r, float v) { r.config.rotationEndVariance = v; }},
    {"sourcePositionVariancex", kDistance,
     [](Reading& r, float v) { r.config.sourcePositionVariance.x = v; }},
    {"sourcePositionVariancey", kDistance,
     [](Reading& r, float v) { r.config.sourcePositionVariance.y = v; }},
    {"gravityx", kDistance, [](Reading& r, float v) { r.config.gravity.x = v; }},
    {"gravityy", kDistance, [](Reading& r, float v) { r.config.gravity.y = v; }},
    {"radialAcceleration", kDistance, [](Reading& r, float v) { r.config.radialAcceleration = v; }},
    {"radialAccelVariance", kDistance, [](Reading& r, float v) { r.config.radialAccelVariance = v; }},
    {"tangentialAcceleration", kDistance, [](Reading& r, float v) { r.config.tangentialAcceleration = v; }},
    {"tangentialAccelVariance", kDistance, [](Reading& r, float v) { r.config.tangentialAccelVariance = v; }},
    {"maxRadius", kDistance, [](Reading& r, float v) { r.config.maxRadius = v; }},
    {"maxRadiusVariance", kDistance, [](Reading& r, float v) { r.config.maxRadiusVariance = v; }},
    {"minRadius", kDistance, [](Reading& r, float v) { r.config.minRadius = v; }},
    {"minRadiusVariance", kDistance, [](Reading& r, float v) { r.config.minRadiusVariance = v; }},
    {"rotatePerSecond", kDegrees, [](Reading& r, float v) { r.config.rotatePerSecond = v; }},
    {"rotatePerSecondVariance", kDegrees, [](Reading& r, float v) { r.config.rotatePerSecondVariance = v; }},
    {"startColorRed", kColour, [](Reading& r, float v) { r.config.startColor.r = v; }},
    {"startColorGreen", kColour, [](Reading& r, float v) { r.config.startColor.g = v; }},
    {"startColorBlue", kColour, [](Reading& r, float v) { r.config.startColor.b = v; }},
    {"startColorAlpha", kColour, [](Reading& r, float v) { r.config.startColor.a = v; }},
    {"startColorVarianceRed", kColour, [](Reading& r, float v) { r.config.startColorVariance.r = v; }},
    {"startColorVarianceGreen", kColour, [](Reading& r, float v) { r.config.startColorVariance.g = v; }},
    {"startColorVarianceBlue", kColour, [](Reading& r, float v) { r.config.startColorVariance.b = v; }},
    {"startColorVarianceAlpha", kColour, [](Reading& r, float v) { r.config.startColorVariance.a = v; }},
    {"finishColorRed", kColour, [](Reading& r, float v) { r.config.finishColor.r = v; }},
    {"finishColorGreen", kColour, [](Reading& r, float v) { r.config.finishColor.g = v; }},
    {"finishColorBlue", kColour, [](Reading& r, float v) { r.config.finishColor.b = v; }},
    {"finishColorAlpha", kColour, [](Reading& r, float v) { r.config.finishColor.a = v; }},
    {"finishColorVarianceRed", kColour, [](Reading& r, float v) { r.config.finishColorVariance.r = v; }},
    {"finishColorVarianceGreen", kColour, [](Reading& r, float v) { r.config.finishColorVariance.g = v; }},
    {"finishColorVarianceBlue", kColour, [](Reading& r, float v) { r.config.finishColorVariance.b = v; }},
    {"finishColorVarianceAlpha", kColour, [](Reading& r, float v) { r.config.finishColorVariance.a = v; }},
};

// Returns a view into the caller's characters, not a copy, so it must not outlive them. For "
// 12\n", first is 1 and last is 2, which gives the two characters "12".
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = text.find_first_not_of(kSpace);
    // Text that is empty or all blanks ends here; going on would call substr with npos and throw.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

// The whole text must be one finite number; "12", "0.5", "+3" and "1e2" are, "fast", "1.5x" and
// "nan" are not.
std::optional<float> numberFromText(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = readNumber(text.data(), end, value);
    // Each test catches a different case: empty text covers a lone "+", ptr short of end covers
    // "1.5x", and isfinite covers "nan", which std::clamp could not bring into a range later.
    if (text.empty() || ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Files written by hand or by other tools put numbers in <real>, <integer>, <string> or even
// <true/>/<false/>, so any of them is taken.
std::optional<float> numberFromValue(const PlistEntry& entry) {
    // This makes <true/> under emitterType select radius mode, just as the number 1 does.
    if (entry.valueKind == "true") return 1.0f;
    if (entry.valueKind == "false") return 0.0f;
    if (entry.valueKind != "real" && entry.valueKind != "integer" && entry.valueKind != "string") {
        return std::nullopt;
    }
    return numberFromText(entry.valueText);
}

// The match is exact, including case. The result points into the static table, so it stays valid;
// null means the key is not a numeric one.
const NumberKey* findNumberKey(std::string_view name) {
    for (const NumberKey& key : kNumberKeys) {
        if (name == key.name) return &key;
    }
    return nullptr;
}

// The fraction is dropped, so 12.9 gives 12. Clamping before the cast matters because converting a
// float beyond int's range is undefined.
int clampedParticleCount(float value) {
    return static_cast<int>(std::clamp(value, 0.0f, static_cast<float>(kParticleLimit)));
}

// Puts the value inside the key's range, naming the key in `clamped` when it was outside.
float withinRange(float value, const NumberKey& key, std::string& clamped) {
    // With maxParticles at 250000 this gives 100000 and adds the key's name to the list. An
    // in-range value comes back unchanged, so the exact comparison below is reliable.
    const float bounded = std::clamp(value, key.range.low, key.range.high);
    if (bounded != value) clamped += (clamped.empty() ? "" : ", ") + std::string(key.name);
    return bounded;
}

// Blend factors are GL enum values, which a file may well write as reals.
BlendFactor blendFactorFromNumber(float value, BlendFactor fallback) {
    // 770.0 passes and becomes 770, while 770.5 takes the fallback. The size limit keeps the cast
    // within int.
    const bool whole = value == std::floor(value) && std::abs(value) < 1.0e6f;
    return whole ? BlendFunc::factorFromGl(static_cast<int>(value), fallback) : fallback;
}

ParticleConfig finished(const Reading& reading) {
    ParticleConfig config = reading.config;
    config.maxParticles = clampedParticleCount(reading.maxParticles);
    // Only exactly 1 selects radius mode; 0, 2 or 0.5 all mean gravity.
    config.emitterType = reading.emitterType == 1.0f ? EmitterMode::Radius : EmitterMode::Gravity;
    // The fallback serves a key that is present but unusable. When the key is absent, this half of
    // the default additive blend stays.
    if (reading.blendSource) config.blend.src = blendFactorFromNumber(*reading.blendSource, BlendFactor::One);
    if (reading.blendDestination) {
        config.blend.dst = blendFactorFromNumber(*reading.blendDestination, BlendFactor::OneMinusSrcAlpha);
    }
    // Particle editors write their blend for straight-alpha pictures; ours are premultiplied.
    config.blend = BlendFunc::forPremultipliedSource(config.blend);
    // Uses the count already clamped above, so that step must come first. 200 particles living 2
    // seconds give 100 births per second, enough to replace those that die; 1000 living 0.001
    // seconds would give a million and are held to kMaxEmissionRate. The test for a positive
    // lifespan avoids dividing by zero.
    config.emissionRate =
        config.particleLifespan > 0.0f
            ? std::min(static_cast<float>(config.maxParticles) / config.particleLifespan, kMaxEmissionRate)
            : 0.0f;
    return config;
}

}  // namespace

std::optional<ParticleConfig> parseParticleConfigReportingError(std::span<const std::uint8_t> bytes,
                                                                const std::string& nameForLog,
                                                                std::string& error) {
    std::vector<PlistEntry> entries;
    if (!readPlistDictionary(bytes, entries, error)) return std::nullopt;

    Reading reading;
    std::string clamped;
    for (const PlistEntry& entry : entries) {
        // Handled before the table because its value is text, not a number.
        if (entry.key == "textureFileName") {
            reading.config.textureFileName = entry.valueText;
            continue;
        }
        const NumberKey* numberKey = findNumberKey(entry.key);
        // Unknown keys are skipped before their value is looked at, so extra data such as an
        // embedded texture cannot cause a refusal.
        if (!numberKey) continue;
        const std::optional<float> number = numberFromValue(entry);
        if (!number) {
            error = "\"" + entry.key + "\" does not hold a number";
            return std::nullopt;
        }
        // A key that occurs twice among the entries is simply stored again, so the later value
        // wins.
        numberKey->set(reading, withinRange(*number, *numberKey, clamped));
    }
    // Reached only when every entry was read, so a refused file logs no clamping even if some
    // values had been clamped.
    if (!clamped.empty()) logLine("particle", nameForLog + ": out-of-range values clamped: " + clamped);
    // Must wait for the end of the loop: the emission rate needs both the count and the lifespan,
    // and the file may list them in either order.
    return finished(reading);
}

std::optional<ParticleConfig> parseParticleConfig(std::span<const std::uint8_t> bytes,
                                                  const std::string& nameForLog) {
    std::string error;
    std::optional<ParticleConfig> config = parseParticleConfigReportingError(bytes, nameForLog, error);
    if (!config) logLine("particle", nameForLog + ": " + error);
    return config;
}

}  // namespace stage
