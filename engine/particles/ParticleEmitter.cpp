/*
 * Simulates particles in a fixed pool: the living ones fill the slots from 0 up to m_count, and
 * the slots above are free for births. An update first emits, turning the time passed into a
 * number of births, then ages the living particles and either moves or drops each one. At birth a
 * particle draws its starting values and per-second rates from the configuration, so moving it
 * later takes no random numbers. Once m_elapsed passes the configured duration emission stops,
 * while living particles run on.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace stage {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
// Caps one over a particle's life; times the largest change a description allows it stays finite.
constexpr float kFastestRate = 1.0e30f;

// A variance of 0 still takes a draw, so setting one to 0 does not shift the random numbers that
// follow.
float varied(float base, float variance, Random& random) {
    return base + variance * random.symmetric();
}

float unitClamped(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

Color4F variedColor(const Color4F& base, const Color4F& variance, Random& random) {
    Color4F c;
    c.r = unitClamped(varied(base.r, variance.r, random));
    c.g = unitClamped(varied(base.g, variance.g, random));
    c.b = unitClamped(varied(base.b, variance.b, random));
    c.a = unitClamped(varied(base.a, variance.a, random));
    return c;
}

Color4F colorStep(const Color4F& from, const Color4F& to, float perSecond) {
    return {(to.r - from.r) * perSecond, (to.g - from.g) * perSecond, (to.b - from.b) * perSecond,
            (to.a - from.a) * perSecond};
}

void addScaled(Color4F& color, const Color4F& delta, float dt) {
    color.r += delta.r * dt;
    color.g += delta.g * dt;
    color.b += delta.b * dt;
    color.a += delta.a * dt;
}

// Negative counts must become 0 before the callers cast to size_t, where -1 would turn into a huge
// size.
int clampedTotal(int count) {
    return std::clamp(count, 0, kParticleLimit);
}

}  // namespace

ParticleEmitter::ParticleEmitter(const ParticleConfig& config) : m_config(config) {
    m_config.maxParticles = clampedTotal(config.maxParticles);
    m_particles.resize(static_cast<std::size_t>(m_config.maxParticles));
}

// Shrinking drops the particles in the highest slots at once, whatever life they have left. The
// storage may move, so references from particle() do not outlast a change of size.
void ParticleEmitter::setTotalParticles(int count) {
    count = clampedTotal(count);
    if (count == totalParticles()) return;
    m_particles.resize(static_cast<std::size_t>(count));
    m_config.maxParticles = count;
    m_count = std::min(m_count, count);
}

// Living particles and unspent emission time stay as they are; resetSystem() clears both.
void ParticleEmitter::start() {
    m_active = true;
    m_elapsed = 0.0f;
}

void ParticleEmitter::stop() {
    m_active = false;
    // With a duration of -1, elapsed() reads -1 until emission is started again.
    m_elapsed = m_config.duration;
    m_emitCounter = 0.0f;
}

void ParticleEmitter::resetSystem() {
    m_active = true;
    m_elapsed = 0.0f;
    m_emitCounter = 0.0f;
    m_count = 0;
}

void ParticleEmitter::update(float dt, Vec2 origin, Random& random) {
    // Written this way round so that a NaN step is turned away along with zero and negative ones.
    if (!(dt > 0.0f)) return;
    // Births come first, so a newborn is aged and moved by the whole dt in this same update.
    if (m_active) emitFor(dt, origin, random);
    // Removal does not keep the order, so an index names the same particle only until the next
    // update.
    for (int i = 0; i < m_count;) {
        Particle& p = m_particles[static_cast<std::size_t>(i)];
        p.timeToLive -= dt;
        if (p.timeToLive > 0.0f) {
            advance(p, dt);
            ++i;
        } else {
            // The last living particle takes the dead one's place and is advanced on the next turn.
            p = m_particles[static_cast<std::size_t>(m_count - 1)];
            --m_count;
        }
    }
}

void ParticleEmitter::emitFor(float dt, Vec2 origin, Random& random) {
    const int total = totalParticles();
    const float rate = std::min(m_config.emissionRate, kMaxEmissionRate);
    if (rate > 0.0f) {
        const float interval = 1.0f / rate;
        // A full system does not bank time, or it would burst as soon as a slot frees up.
        if (m_count < total) m_emitCounter += dt;
        int born = 0;
        // At 100 per second the interval is 0.01 s: a counter of 0.035 gives three births and
        // leaves about 0.005 for the next update.
        while (m_count < total && m_emitCounter > interval && born < kMaxBirthsPerUpdate) {
            emitOne(origin, random);
            m_emitCounter -= interval;
            ++born;
        }
        // Nor does a long update bank what the cap held back.
        if (born == kMaxBirthsPerUpdate) m_emitCounter = std::min(m_emitCounter, interval);
        m_born += static_cast<std::uint64_t>(born);
    }
    m_elapsed += dt;
    // Checked after the births, so the update that crosses the duration still emits for its full
    // dt.
    if (m_config.duration != -1.0f && m_elapsed > m_config.duration) stop();
}

void ParticleEmitter::emitOne(Vec2 origin, Random& random) {
    assert(m_count < totalParticles());
    const ParticleConfig& c = m_config;
    // The slot is not cleared: fields of the other mode may keep a former particle's values, which
    // advance() does not read while the mode stays the same.
    Particle& p = m_particles[static_cast<std::size_t>(m_count++)];

    p.timeToLive = std::max(0.0f, varied(c.particleLifespan, c.particleLifespanVariance, random));
    // A particle born dead, or all but, is removed on this same update; its rates only need to be
    // finite.
    const float perSecond = p.timeToLive > 0.0f ? std::min(1.0f / p.timeToLive, kFastestRate) : 0.0f;

    // Separate statements fix the order of the two draws; as constructor arguments it would be
    // unspecified.
    const float offsetX = c.sourcePositionVariance.x * random.symmetric();
    const float offsetY = c.sourcePositionVariance.y * random.symmetric();
    p.pos = origin + Vec2(offsetX, offsetY);
    p.startPos = origin;

    p.color = variedColor(c.startColor, c.startColorVariance, random);
    const Color4F endColor = variedColor(c.finishColor, c.finishColorVariance, random);
    p.deltaColor = colorStep(p.color, endColor, perSecond);

    p.size = std::max(0.0f, varied(c.startParticleSize, c.startParticleSizeVariance, random));
    const float endSize =
        c.finishParticleSize == -1.0f
            ? p.size
            : std::max(0.0f, varied(c.finishParticleSize, c.finishParticleSizeVariance, random));
    // Growing from 10 to 30 over a life of 2 s gives a perSecond of 0.5 and a change of 10 per
    // second.
    p.deltaSize = (endSize - p.size) * perSecond;

    p.rotation = varied(c.rotationStart, c.rotationStartVariance, random);
    const float endRotation = varied(c.rotationEnd, c.rotationEndVariance, random);
    p.deltaRotation = (endRotation - p.rotation) * perSecond;

    const float angle = varied(c.angle, c.angleVariance, random);
    if (c.emitterType == EmitterMode::Gravity) {
        const float radians = angle * kRadiansPerDegree;
        const float speed = varied(c.speed, c.speedVariance, random);
        p.dir = Vec2(std::cos(radians), std::sin(radians)) * speed;
        p.radialAccel = varied(c.radialAcceleration, c.radialAccelVariance, random);
        p.tangentialAccel = varied(c.tangentialAcceleration, c.tangentialAccelVariance, random);
    } else {
        p.radius = varied(c.maxRadius, c.maxRadiusVariance, random);
        const float endRadius = varied(c.minRadius, c.minRadiusVariance, random);
        p.deltaRadius = (endRadius - p.radius) * perSecond;
        p.angle = angle;
        p.degreesPerSecond = varied(c.rotatePerSecond, c.rotatePerSecondVariance, random);
    }
}

void ParticleEmitter::advance(Particle& p, float dt) const {
    if (m_config.emitterType == EmitterMode::Gravity) {
        const Vec2 offset = p.pos - p.startPos;
        const float distance = offset.length();
        // At the origin there is no outward direction; the zero vector avoids a division by zero
        // and leaves gravity as the only pull.
        const Vec2 outward = distance > 0.0f ? offset * (1.0f / distance) : Vec2();
        const Vec2 radial = outward * p.radialAccel;
        // A quarter turn of the outward direction: (1, 0) becomes (0, 1).
        const Vec2 tangential = Vec2(-outward.y, outward.x) * p.tangentialAccel;
        // Velocity changes before position, so this step already moves at the new speed.
        p.dir += (radial + tangential + m_config.gravity) * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        const float radians = p.angle * kRadiansPerDegree;
        // Rebuilt from angle and radius on each step, which discards the source offset given at
        // birth. Angle 0 with radius 50 lies at (-50, 0) from startPos.
        p.pos = p.startPos + Vec2(-std::cos(radians) * p.radius, -std::sin(radians) * p.radius);
    }
    // No clamp is needed beyond rounding: both end colours lie in [0, 1], and a particle is
    // removed before its steps can pass the end.
    addScaled(p.color, p.deltaColor, dt);
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

}  // namespace stage
