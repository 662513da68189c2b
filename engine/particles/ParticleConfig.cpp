#include "engine/particles/ParticleConfig.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include <pugixml.hpp>

#include "engine/core/Log.h"

namespace stage {
namespace {

// What a dictionary yields while it is read; the whole-number keys are converted at the end.
struct Reading {
    ParticleConfig config;
    float maxParticles = 0.0f;
    float emitterType = 0.0f;
    std::optional<float> blendSource, blendDestination;
};

using NumberSetter = void (*)(Reading&, float);

struct NumberKey {
    const char* name;
    NumberSetter set;
};

// Every numeric key a description may hold; sourcePositionx/y are left out on purpose, as a
// system is placed by its node, not by its file.
constexpr NumberKey kNumberKeys[] = {
    {"maxParticles", [](Reading& r, float v) { r.maxParticles = v; }},
    {"emitterType", [](Reading& r, float v) { r.emitterType = v; }},
    {"blendFuncSource", [](Reading& r, float v) { r.blendSource = v; }},
    {"blendFuncDestination", [](Reading& r, float v) { r.blendDestination = v; }},
    {"duration", [](Reading& r, float v) { r.config.duration = v; }},
    {"angle", [](Reading& r, float v) { r.config.angle = v; }},
    {"angleVariance", [](Reading& r, float v) { r.config.angleVariance = v; }},
    {"speed", [](Reading& r, float v) { r.config.speed = v; }},
    {"speedVariance", [](Reading& r, float v) { r.config.speedVariance = v; }},
    {"particleLifespan", [](Reading& r, float v) { r.config.particleLifespan = v; }},
    {"particleLifespanVariance", [](Reading& r, float v) { r.config.particleLifespanVariance = v; }},
    {"startParticleSize", [](Reading& r, float v) { r.config.startParticleSize = v; }},
    {"startParticleSizeVariance", [](Reading& r, float v) { r.config.startParticleSizeVariance = v; }},
    {"finishParticleSize", [](Reading& r, float v) { r.config.finishParticleSize = v; }},
    {"finishParticleSizeVariance", [](Reading& r, float v) { r.config.finishParticleSizeVariance = v; }},
    {"rotationStart", [](Reading& r, float v) { r.config.rotationStart = v; }},
    {"rotationStartVariance", [](Reading& r, float v) { r.config.rotationStartVariance = v; }},
    {"rotationEnd", [](Reading& r, float v) { r.config.rotationEnd = v; }},
    {"rotationEndVariance", [](Reading& r, float v) { r.config.rotationEndVariance = v; }},
    {"sourcePositionVariancex", [](Reading& r, float v) { r.config.sourcePositionVariance.x = v; }},
    {"sourcePositionVariancey", [](Reading& r, float v) { r.config.sourcePositionVariance.y = v; }},
    {"gravityx", [](Reading& r, float v) { r.config.gravity.x = v; }},
    {"gravityy", [](Reading& r, float v) { r.config.gravity.y = v; }},
    {"radialAcceleration", [](Reading& r, float v) { r.config.radialAcceleration = v; }},
    {"radialAccelVariance", [](Reading& r, float v) { r.config.radialAccelVariance = v; }},
    {"tangentialAcceleration", [](Reading& r, float v) { r.config.tangentialAcceleration = v; }},
    {"tangentialAccelVariance", [](Reading& r, float v) { r.config.tangentialAccelVariance = v; }},
    {"maxRadius", [](Reading& r, float v) { r.config.maxRadius = v; }},
    {"maxRadiusVariance", [](Reading& r, float v) { r.config.maxRadiusVariance = v; }},
    {"minRadius", [](Reading& r, float v) { r.config.minRadius = v; }},
    {"minRadiusVariance", [](Reading& r, float v) { r.config.minRadiusVariance = v; }},
    {"rotatePerSecond", [](Reading& r, float v) { r.config.rotatePerSecond = v; }},
    {"rotatePerSecondVariance", [](Reading& r, float v) { r.config.rotatePerSecondVariance = v; }},
    {"startColorRed", [](Reading& r, float v) { r.config.startColor.r = v; }},
    {"startColorGreen", [](Reading& r, float v) { r.config.startColor.g = v; }},
    {"startColorBlue", [](Reading& r, float v) { r.config.startColor.b = v; }},
    {"startColorAlpha", [](Reading& r, float v) { r.config.startColor.a = v; }},
    {"startColorVarianceRed", [](Reading& r, float v) { r.config.startColorVariance.r = v; }},
    {"startColorVarianceGreen", [](Reading& r, float v) { r.config.startColorVariance.g = v; }},
    {"startColorVarianceBlue", [](Reading& r, float v) { r.config.startColorVariance.b = v; }},
    {"startColorVarianceAlpha", [](Reading& r, float v) { r.config.startColorVariance.a = v; }},
    {"finishColorRed", [](Reading& r, float v) { r.config.finishColor.r = v; }},
    {"finishColorGreen", [](Reading& r, float v) { r.config.finishColor.g = v; }},
    {"finishColorBlue", [](Reading& r, float v) { r.config.finishColor.b = v; }},
    {"finishColorAlpha", [](Reading& r, float v) { r.config.finishColor.a = v; }},
    {"finishColorVarianceRed", [](Reading& r, float v) { r.config.finishColorVariance.r = v; }},
    {"finishColorVarianceGreen", [](Reading& r, float v) { r.config.finishColorVariance.g = v; }},
    {"finishColorVarianceBlue", [](Reading& r, float v) { r.config.finishColorVariance.b = v; }},
    {"finishColorVarianceAlpha", [](Reading& r, float v) { r.config.finishColorVariance.a = v; }},
};

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = text.find_first_not_of(kSpace);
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
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Files written by hand or by other tools put numbers in <real>, <integer>, <string> or even
// <true/>/<false/>, so any of them is taken.
std::optional<float> numberFromValue(pugi::xml_node value) {
    const char* kind = value.name();
    if (std::strcmp(kind, "true") == 0) return 1.0f;
    if (std::strcmp(kind, "false") == 0) return 0.0f;
    if (std::strcmp(kind, "real") != 0 && std::strcmp(kind, "integer") != 0 &&
        std::strcmp(kind, "string") != 0) {
        return std::nullopt;
    }
    return numberFromText(value.text().get());
}

const NumberKey* findNumberKey(std::string_view name) {
    for (const NumberKey& key : kNumberKeys) {
        if (name == key.name) return &key;
    }
    return nullptr;
}

pugi::xml_node findDictionary(const pugi::xml_document& document) {
    if (pugi::xml_node dict = document.child("plist").child("dict")) return dict;
    return document.child("dict");
}

int clampedParticleCount(float value) {
    return static_cast<int>(std::clamp(value, 0.0f, static_cast<float>(kParticleLimit)));
}

// Blend factors are GL enum values, which a file may well write as reals.
BlendFactor blendFactorFromNumber(float value, BlendFactor fallback) {
    const bool whole = value == std::floor(value) && std::abs(value) < 1.0e6f;
    return whole ? BlendFunc::factorFromGl(static_cast<int>(value), fallback) : fallback;
}

ParticleConfig finished(const Reading& reading) {
    ParticleConfig config = reading.config;
    config.maxParticles = clampedParticleCount(reading.maxParticles);
    config.emitterType = reading.emitterType == 1.0f ? EmitterMode::Radius : EmitterMode::Gravity;
    if (reading.blendSource) config.blend.src = blendFactorFromNumber(*reading.blendSource, BlendFactor::One);
    if (reading.blendDestination) {
        config.blend.dst = blendFactorFromNumber(*reading.blendDestination, BlendFactor::OneMinusSrcAlpha);
    }
    // Particle editors write their blend for straight-alpha pictures; ours are premultiplied.
    config.blend = BlendFunc::forPremultipliedSource(config.blend);
    config.emissionRate = config.particleLifespan > 0.0f
                              ? static_cast<float>(config.maxParticles) / config.particleLifespan
                              : 0.0f;
    return config;
}

}  // namespace

std::optional<ParticleConfig> parseParticleConfig(std::span<const std::uint8_t> bytes,
                                                  const std::string& nameForLog) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size());
    if (!parsed) {
        logLine("particle", nameForLog + ": not a readable XML document (" + parsed.description() + ")");
        return std::nullopt;
    }
    const pugi::xml_node dict = findDictionary(document);
    if (!dict) {
        logLine("particle", nameForLog + ": no <dict> in the property list");
        return std::nullopt;
    }

    Reading reading;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        const std::string_view name = key.text().get();
        const pugi::xml_node value = key.next_sibling();
        if (name == "textureFileName") {
            reading.config.textureFileName = value.text().get();
            continue;
        }
        const NumberKey* numberKey = findNumberKey(name);
        if (!numberKey) continue;
        const std::optional<float> number = numberFromValue(value);
        if (!number) {
            logLine("particle", nameForLog + ": \"" + std::string(name) + "\" does not hold a number");
            return std::nullopt;
        }
        numberKey->set(reading, *number);
    }
    return finished(reading);
}

}  // namespace stage
