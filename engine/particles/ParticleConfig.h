#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/BlendFunc.h"

namespace stage {

enum class EmitterMode { Gravity = 0, Radius = 1 };

// The most particles one system may hold; a file asking for more is clamped to it, so a bad
// description cannot make a system allocate gigabytes.
inline constexpr int kParticleLimit = 100000;
// The fastest a system gives birth, per second and per update (a 60 Hz frame's share): faster
// emission only makes particles that die unseen, and each one costs time in the frame.
inline constexpr float kMaxEmissionRate = static_cast<float>(kParticleLimit);
inline constexpr int kMaxBirthsPerUpdate = kParticleLimit / 60;
// Larger description files are refused unread; even one that embeds its texture stays far below.
inline constexpr std::size_t kMaxParticleFileBytes = std::size_t{2} << 20;

// Everything a particle description holds; names follow the file's keys.
struct ParticleConfig {
    int maxParticles = 0;
    float duration = -1.0f;  // seconds; -1 emits for ever
    EmitterMode emitterType = EmitterMode::Gravity;
    // Particles per second, derived as maxParticles / particleLifespan when loading a file; the
    // emitter never goes beyond kMaxEmissionRate, whatever is set here.
    float emissionRate = 0.0f;

    float angle = 0.0f, angleVariance = 0.0f;  // degrees
    float particleLifespan = 0.0f, particleLifespanVariance = 0.0f;
    float startParticleSize = 0.0f, startParticleSizeVariance = 0.0f;
    float finishParticleSize = -1.0f, finishParticleSizeVariance = 0.0f;  // -1: same as start
    float rotationStart = 0.0f, rotationStartVariance = 0.0f;
    float rotationEnd = 0.0f, rotationEndVariance = 0.0f;
    Vec2 sourcePositionVariance;  // sourcePositionVariancex/y

    // Gravity mode.
    Vec2 gravity;  // gravityx/y
    float speed = 0.0f, speedVariance = 0.0f;
    float radialAcceleration = 0.0f, radialAccelVariance = 0.0f;
    float tangentialAcceleration = 0.0f, tangentialAccelVariance = 0.0f;

    // Radius mode.
    float maxRadius = 0.0f, maxRadiusVariance = 0.0f, minRadius = 0.0f, minRadiusVariance = 0.0f;
    float rotatePerSecond = 0.0f, rotatePerSecondVariance = 0.0f;

    Color4F startColor, startColorVariance, finishColor, finishColorVariance;
    BlendFunc blend = BlendFunc::additive();  // blendFuncSource / blendFuncDestination
    std::string textureFileName;
    // Some descriptions embed the texture as base64 gzip data (textureImageData); not decoded,
    // the file name is used instead.
};

// Reads the XML property-list form. A malformed file, or one without a dictionary, gives
// nothing and one log line with the tag "particle". Numbers outside the ranges a real effect
// uses are clamped into them, with one log line naming the keys.
std::optional<ParticleConfig> parseParticleConfig(std::span<const std::uint8_t> bytes,
                                                  const std::string& nameForLog);
// The same, with the reason for refusing a file in `error` instead of the log, for callers that
// report under their own terms; clamping is still logged.
std::optional<ParticleConfig> parseParticleConfigReportingError(std::span<const std::uint8_t> bytes,
                                                                const std::string& nameForLog,
                                                                std::string& error);

}  // namespace stage
