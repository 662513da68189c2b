#pragma once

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

// Everything a particle description holds; names follow the file's keys.
struct ParticleConfig {
    int maxParticles = 0;
    float duration = -1.0f;  // seconds; -1 emits for ever
    EmitterMode emitterType = EmitterMode::Gravity;
    float emissionRate = 0.0f;  // derived as maxParticles / particleLifespan when loading a file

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
// nothing and one log line with the tag "particle".
std::optional<ParticleConfig> parseParticleConfig(std::span<const std::uint8_t> bytes,
                                                  const std::string& nameForLog);

}  // namespace stage
