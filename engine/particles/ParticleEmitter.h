#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/core/Vec2.h"
#include "engine/particles/ParticleConfig.h"

namespace stage {

// One live particle, in the emitter's simulation space.
struct Particle {
    Vec2 pos;
    Vec2 startPos;  // the emitter origin at birth, for the space the particle lives in
    Color4F color, deltaColor;
    float size = 0.0f, deltaSize = 0.0f;
    float rotation = 0.0f, deltaRotation = 0.0f;
    float timeToLive = 0.0f;
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0.0f, tangentialAccel = 0.0f;
    // Radius mode; angles in degrees.
    float angle = 0.0f, degreesPerSecond = 0.0f, radius = 0.0f, deltaRadius = 0.0f;
};

// The simulation behind a particle system, free of any scene node. Storage is sized by
// setTotalParticles and never grows during update, so a running system does not allocate.
class ParticleEmitter {
public:
    explicit ParticleEmitter(const ParticleConfig& config = {});

    [[nodiscard]] ParticleConfig& config() { return m_config; }
    [[nodiscard]] const ParticleConfig& config() const { return m_config; }

    void setTotalParticles(int count);  // reallocates; also caps maxParticles
    [[nodiscard]] int totalParticles() const { return static_cast<int>(m_particles.size()); }

    // Emission on/off; stop() lets living particles finish, resetSystem() kills them and restarts.
    void start();
    void stop();
    void resetSystem();
    [[nodiscard]] bool isActive() const { return m_active; }

    // Advances by dt seconds. New particles are born at `origin` (plus the position variance);
    // draws come from `random`.
    void update(float dt, Vec2 origin, Random& random);

    [[nodiscard]] int particleCount() const { return m_count; }
    [[nodiscard]] const Particle& particle(int i) const { return m_particles[static_cast<std::size_t>(i)]; }
    [[nodiscard]] float elapsed() const { return m_elapsed; }
    // Every particle emitted since the emitter was made.
    [[nodiscard]] std::uint64_t particlesBorn() const { return m_born; }

private:
    void emitFor(float dt, Vec2 origin, Random& random);
    void emitOne(Vec2 origin, Random& random);
    void advance(Particle& p, float dt) const;

    ParticleConfig m_config;
    std::vector<Particle> m_particles;
    int m_count = 0;
    float m_emitCounter = 0.0f;
    float m_elapsed = 0.0f;
    std::uint64_t m_born = 0;
    bool m_active = true;
};

}  // namespace stage
