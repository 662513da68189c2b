/*
 * Drives a particle emitter with fixed time steps and seeded random numbers, then checks the pool
 * through its counts and the state of single particles. A test builds a config, constructs an
 * emitter from it and calls update once per simulated frame; particles are born, moved and removed
 * in those calls. Many expectations rest on the clock, so 60 steps stand for one second and a
 * count or position can be worked out by hand. The random generator belongs to the test and is
 * passed into each update, which makes a run repeatable.
 */
#include "engine/particles/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "tests/support/AllocationCounter.h"

namespace stage {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// A plain gravity emitter with no variance anywhere; tests change what they look at.
ParticleConfig steadyConfig() {
    // The 10 second life outlasts the short runs made with this config, so the particle count
    // equals the number of births unless a test shortens the life.
    ParticleConfig c;
    c.maxParticles = 500;
    c.emissionRate = 50.0f;
    c.particleLifespan = 10.0f;
    c.startColor = {1, 1, 1, 1};
    c.finishColor = {1, 1, 1, 1};
    return c;
}

// The generator is taken by reference and keeps its state, so two calls in a row continue one
// random sequence just as a single longer run would.
void run(ParticleEmitter& emitter, int steps, Random& random, Vec2 origin = {}) {
    for (int i = 0; i < steps; ++i) emitter.update(kStep, origin, random);
}

// Compares floats exactly, because callers expect the same arithmetic on the same inputs and not
// merely a close result. EXPECT rather than ASSERT lets one failure report each field that
// differs.
void expectSameParticle(const Particle& a, const Particle& b) {
    EXPECT_EQ(a.pos, b.pos);
    EXPECT_EQ(a.startPos, b.startPos);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.deltaColor, b.deltaColor);
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(a.rotation, b.rotation);
    EXPECT_EQ(a.timeToLive, b.timeToLive);
    EXPECT_EQ(a.dir, b.dir);
    EXPECT_EQ(a.radialAccel, b.radialAccel);
    EXPECT_EQ(a.tangentialAccel, b.tangentialAccel);
}

TEST(ParticleEmitter, EmitsAtItsRateCappedByTotal) {
    struct Case {
        float rate;
        int total;
        int steps;
        int expected;
    };
    const Case cases[] = {
        {50.0f, 500, 60, 50},                        // one second at 50 per second
        {50.0f, 500, 30, 25}, {7.0f, 500, 120, 14},  // fewer than one per frame: the remainder carries over
        {50.0f, 20, 60, 20},                         // the pool runs full
        {0.0f, 500, 60, 0},
    };
    for (const Case& c : cases) {
        ParticleConfig config = steadyConfig();
        config.emissionRate = c.rate;
        config.maxParticles = c.total;
        ParticleEmitter emitter(config);
        Random random(3);
        run(emitter, c.steps, random);
        // At 7 per second a step earns 7/60, about 0.117 of a particle, and 120 steps add up to
        // 14. The tolerance of one allows for float rounding in that sum, which can move a birth
        // across the last step.
        EXPECT_NEAR(emitter.particleCount(), c.expected, 1) << c.rate << "/s, total " << c.total;
        EXPECT_LE(emitter.particleCount(), c.total);
    }
}

// Particles that die the moment they are born, as many as the system may hold, as fast as a
// file can ask: every update would make and kill the whole pool without a cap on births.
ParticleConfig stormConfig() {
    ParticleConfig c = steadyConfig();
    c.maxParticles = kParticleLimit;
    // This is positive but far smaller than any step used here, so the first step subtracted from
    // it takes the remaining life below zero.
    c.particleLifespan = 1.0e-38f;
    c.emissionRate = std::numeric_limits<float>::infinity();
    return c;
}

TEST(ParticleEmitter, BirthsAreCappedPerUpdateAndPerSecond) {
    ParticleEmitter emitter(stormConfig());
    Random random(1);
    // The living count is useless here because the particles are dead by the end of the update.
    // The births of one update are therefore the difference between two readings of the running
    // total.
    std::uint64_t before = 0;
    for (int step = 0; step < 60; ++step) {
        emitter.update(kStep, {}, random);
        ASSERT_LE(emitter.particlesBorn() - before, static_cast<std::uint64_t>(kMaxBirthsPerUpdate)) << step;
        before = emitter.particlesBorn();
    }
    // Sixty steps make one second, so the total can be held directly against the per-second limit.
    // The next check keeps an emitter that emits nothing from passing.
    EXPECT_LE(emitter.particlesBorn(), static_cast<std::uint64_t>(kMaxEmissionRate));
    EXPECT_GT(emitter.particlesBorn(), 0u);
    EXPECT_EQ(emitter.particleCount(), 0);
}

TEST(ParticleEmitter, ALongUpdateDoesNotSaveBirthsForABurstLater) {
    ParticleConfig config = stormConfig();
    // A life of 100 seconds survives the 30 second update below, so the particle count again tells
    // how many were born.
    config.particleLifespan = 100.0f;
    config.emissionRate = kMaxEmissionRate;
    ParticleEmitter emitter(config);
    Random random(1);
    // One update covering 30 seconds at the highest rate may still give only one update's worth of
    // births, and the next normal step may add at most one more such batch.
    emitter.update(30.0f, {}, random);
    EXPECT_EQ(emitter.particleCount(), kMaxBirthsPerUpdate);
    emitter.update(kStep, {}, random);
    EXPECT_LE(emitter.particleCount(), 2 * kMaxBirthsPerUpdate);
}

TEST(ParticleEmitter, FullPoolDoesNotBankTimeForABurstLater) {
    ParticleConfig config = steadyConfig();
    config.maxParticles = 10;
    config.particleLifespan = 1.0f;
    // At 1000 per second one step earns about 16 births, more than the 10 places, so the pool is
    // full after the first update.
    config.emissionRate = 1000.0f;
    ParticleEmitter emitter(config);
    Random random(3);
    emitter.update(kStep, {}, random);
    ASSERT_EQ(emitter.particleCount(), 10);

    // All ten die together after a second spent full; the slow rate then refills one at a time.
    emitter.config().emissionRate = 10.0f;
    // Together with the first update this makes 51 steps, or 0.85 seconds, so the ten with a life
    // of one second must still be there.
    run(emitter, 50, random);
    EXPECT_EQ(emitter.particleCount(), 10);
    // Now 71 steps have passed and the ten died at around step 60. Some ten steps at 10 per second
    // earn fewer than two births, whereas time saved up while full would have refilled most of the
    // pool at once.
    run(emitter, 20, random);
    EXPECT_LE(emitter.particleCount(), 2);
}

TEST(ParticleEmitter, DurationStopsEmissionAndParticlesDieAfterTheirLife) {
    ParticleConfig config = steadyConfig();
    config.duration = 0.5f;
    config.particleLifespan = 1.0f;
    ParticleEmitter emitter(config);
    Random random(5);

    // Half a second is 30 steps; the extra one makes sure that rounding in the summed time can't
    // leave the emitter active. At 50 per second that gives about 25 births.
    run(emitter, 31, random);
    EXPECT_FALSE(emitter.isActive());
    const int emitted = emitter.particleCount();
    EXPECT_NEAR(emitted, 25, 1);

    run(emitter, 30, random);
    EXPECT_EQ(emitter.particleCount(), emitted);
    // This brings the total to 92 steps, about 1.53 seconds. The last birth comes at about 0.5
    // seconds and lives for one more, so the pool must be empty by then.
    run(emitter, 31, random);
    EXPECT_EQ(emitter.particleCount(), 0);
}

TEST(ParticleEmitter, StopLetsParticlesLiveAndResetKillsThem) {
    ParticleEmitter emitter(steadyConfig());
    Random random(9);
    run(emitter, 30, random);
    const int living = emitter.particleCount();
    ASSERT_GT(living, 0);

    // Stopping ends births only: the count has to stay equal through the next 30 steps, neither
    // growing nor dropping. After start it grows again with the old particles still alive.
    emitter.stop();
    run(emitter, 30, random);
    EXPECT_FALSE(emitter.isActive());
    EXPECT_EQ(emitter.particleCount(), living);

    emitter.start();
    run(emitter, 30, random);
    EXPECT_GT(emitter.particleCount(), living);

    emitter.resetSystem();
    EXPECT_TRUE(emitter.isActive());
    EXPECT_EQ(emitter.particleCount(), 0);
    EXPECT_EQ(emitter.elapsed(), 0.0f);
}

// Removing a dead particle may change the order of the others, so an index does not identify a
// particle between updates. Sorting makes two snapshots comparable whatever the order.
std::vector<float> sortedTimesToLive(const ParticleEmitter& emitter) {
    std::vector<float> times;
    for (int i = 0; i < emitter.particleCount(); ++i) times.push_back(emitter.particle(i).timeToLive);
    std::sort(times.begin(), times.end());
    return times;
}

TEST(ParticleEmitter, DeadParticlesLeaveAndTheRestKeepMoving) {
    ParticleConfig config = steadyConfig();
    config.maxParticles = 50;
    // One step at this rate earns over 1600 births, so all 50 places fill in the first update and
    // the particles share one age. Stopping afterwards keeps new ones from taking the places of
    // the dead.
    config.emissionRate = 1.0e5f;
    config.particleLifespan = 1.0f;
    config.particleLifespanVariance = 0.5f;
    config.speed = 60.0f;
    ParticleEmitter emitter(config);
    Random random(13);
    emitter.update(kStep, {}, random);
    ASSERT_EQ(emitter.particleCount(), 50);
    emitter.stop();

    // All were born together and move alike. The survivors must be exactly those whose own
    // life has not run out, each moved as far as the others: one lost, kept twice, skipped or
    // advanced twice while the dead are taken out would stand out.
    std::vector<float> expected = sortedTimesToLive(emitter);
    // Counting starts at 2 because the update above already moved the particles once. At speed 60
    // a step covers one unit, so x should be near 2 after the first pass, near 3 after the second,
    // and so on.
    for (int step = 2; !expected.empty(); ++step) {
        emitter.update(kStep, {}, random);
        // Subtracting the same float step by step repeats the emitter's own rounding, which is why
        // the lists can be compared exactly. Taking step * kStep off at once could round
        // differently. Equal subtractions also keep the list sorted.
        for (float& ttl : expected) ttl -= kStep;
        std::erase_if(expected, [](float ttl) { return ttl <= 0.0f; });
        ASSERT_EQ(sortedTimesToLive(emitter), expected) << "step " << step;
        for (int i = 0; i < emitter.particleCount(); ++i) {
            EXPECT_NEAR(emitter.particle(i).pos.x, config.speed * kStep * static_cast<float>(step), 1e-3f);
        }
    }
    EXPECT_EQ(emitter.particleCount(), 0);
}

TEST(ParticleEmitter, RadialBurstStaysWithinSpeedTimesLife) {
    ParticleConfig config = steadyConfig();
    config.maxParticles = 100;
    config.emissionRate = 100.0f;
    config.speed = 20.0f;
    config.angle = 90.0f;
    config.angleVariance = 360.0f;
    config.particleLifespan = 1.0f;
    ParticleEmitter emitter(config);
    Random random(11);
    const Vec2 origin(512, 384);

    float farthest = 0.0f;
    // Two seconds is twice the life, so particles are seen right up to their death. The limit is
    // 20 * 1 = 20 units, and the farthest must pass 18, or particles that never moved would
    // satisfy the upper bound.
    for (int step = 0; step < 120; ++step) {
        emitter.update(kStep, origin, random);
        for (int i = 0; i < emitter.particleCount(); ++i) {
            const float distance = emitter.particle(i).pos.distance(origin);
            // The slack covers float rounding at screen-sized coordinates, well under one step's travel.
            EXPECT_LE(distance, config.speed * config.particleLifespan + 0.01f);
            farthest = std::max(farthest, distance);
        }
    }
    // The particles do fly: the oldest get close to the limit.
    EXPECT_GT(farthest, 0.9f * config.speed * config.particleLifespan);
}

TEST(ParticleEmitter, GravityAndRadialAccelerationMoveParticles) {
    ParticleConfig config = steadyConfig();
    config.maxParticles = 1;
    // The high rate fills the single place in the first update, so the particle is about one
    // second old after 60 steps.
    config.emissionRate = 1000.0f;
    config.gravity = {0.0f, -100.0f};
    ParticleEmitter emitter(config);
    Random random(2);
    run(emitter, 60, random);
    ASSERT_EQ(emitter.particleCount(), 1);
    // Falling for one second from rest: about g/2, give or take the step size.
    EXPECT_NEAR(emitter.particle(0).pos.y, -50.0f, 1.0f);
    EXPECT_NEAR(emitter.particle(0).pos.x, 0.0f, 1e-4f);

    config.gravity = {};
    // With variance on x alone the particle starts beside the origin at the same height, so a push
    // away from the origin has no y part. The side is random, hence the absolute value below.
    config.sourcePositionVariance = {10.0f, 0.0f};
    config.radialAcceleration = 100.0f;
    ParticleEmitter pushed(config);
    run(pushed, 60, random);
    ASSERT_EQ(pushed.particleCount(), 1);
    const Particle& p = pushed.particle(0);
    // Pushed straight away from where it was born, along the x offset it started with.
    EXPECT_GT(std::abs(p.pos.x), 50.0f);
    EXPECT_NEAR(p.pos.y, 0.0f, 1e-4f);
}

TEST(ParticleEmitter, TangentialAccelerationTurnsParticles) {
    ParticleConfig config = steadyConfig();
    config.maxParticles = 1;
    config.emissionRate = 1000.0f;
    config.speed = 10.0f;  // angle 0: moving along +x
    // The acceleration acts across the direction of flight, so y leaves zero. Only the sense of
    // the turn matters here, and the bound is loose on purpose of the check: well above rounding,
    // far below the real travel.
    config.tangentialAcceleration = 50.0f;
    ParticleEmitter emitter(config);
    Random random(2);
    run(emitter, 60, random);
    ASSERT_EQ(emitter.particleCount(), 1);
    // Counter-clockwise turn for a positive value.
    EXPECT_GT(emitter.particle(0).pos.y, 1.0f);
}

TEST(ParticleEmitter, RadiusModeCirclesAndShrinksTowardsMinRadius) {
    ParticleConfig config = steadyConfig();
    config.emitterType = EmitterMode::Radius;
    config.maxParticles = 1;
    config.emissionRate = 1000.0f;
    config.particleLifespan = 2.0f;
    config.maxRadius = 100.0f;
    config.minRadius = 0.0f;
    config.rotatePerSecond = 90.0f;
    ParticleEmitter emitter(config);
    Random random(4);
    const Vec2 origin(200, 100);

    // One second is half of the two second life, so the radius has gone from 100 to 50, while 90
    // degrees per second has brought the angle to 90.
    run(emitter, 60, random, origin);
    ASSERT_EQ(emitter.particleCount(), 1);
    const Particle& p = emitter.particle(0);
    EXPECT_NEAR(p.radius, 50.0f, 0.5f);
    EXPECT_NEAR(p.angle, 90.0f, 0.5f);
    // At 90 degrees the particle sits below the centre.
    EXPECT_NEAR(p.pos.x, origin.x, 0.5f);
    EXPECT_NEAR(p.pos.y, origin.y - p.radius, 0.5f);
}

TEST(ParticleEmitter, ColourSizeAndRotationMoveFromStartToFinishOverLife) {
    ParticleConfig config = steadyConfig();
    config.maxParticles = 1;
    config.emissionRate = 1000.0f;
    config.particleLifespan = 2.0f;
    config.startColor = {1.0f, 0.0f, 0.0f, 1.0f};
    config.finishColor = {0.0f, 0.0f, 1.0f, 0.0f};
    config.startParticleSize = 10.0f;
    config.finishParticleSize = 30.0f;
    config.rotationStart = 0.0f;
    config.rotationEnd = 180.0f;
    ParticleEmitter emitter(config);
    Random random(6);
    // After one of two seconds each value should be halfway: red from 1 to 0 gives 0.5, size from
    // 10 to 30 gives 20, rotation from 0 to 180 gives 90.
    run(emitter, 60, random);
    ASSERT_EQ(emitter.particleCount(), 1);
    const Particle& p = emitter.particle(0);
    EXPECT_NEAR(p.color.r, 0.5f, 0.01f);
    EXPECT_NEAR(p.color.b, 0.5f, 0.01f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.01f);
    EXPECT_NEAR(p.size, 20.0f, 0.1f);
    EXPECT_NEAR(p.rotation, 90.0f, 0.5f);

    // A finish size of -1 means that the particle keeps the size it was born with. The start
    // variance matters: the size must stay at the varied start, not drift back to the configured
    // 10, so its change is exactly zero.
    config.finishParticleSize = -1.0f;
    config.startParticleSizeVariance = 5.0f;
    ParticleEmitter sameSize(config);
    run(sameSize, 30, random);
    ASSERT_EQ(sameSize.particleCount(), 1);
    EXPECT_EQ(sameSize.particle(0).deltaSize, 0.0f);
}

TEST(ParticleEmitter, ColourVarianceStaysWithinUnitRange) {
    ParticleConfig config = steadyConfig();
    config.emissionRate = 600.0f;
    config.startColor = {0.9f, 0.1f, 0.5f, 1.0f};
    // Red can be drawn as high as 0.9 + 0.5 = 1.4 and green as low as 0.1 - 0.5 = -0.4. Start and
    // finish both need limiting, since a colour moving between two values in range stays in range.
    config.startColorVariance = {0.5f, 0.5f, 1.0f, 0.5f};
    config.finishColor = config.startColor;
    config.finishColorVariance = config.startColorVariance;
    ParticleEmitter emitter(config);
    Random random(8);
    // A quarter step at 600 per second earns 2.5 births, enough for particles to exist already.
    emitter.update(kStep / 4.0f, {}, random);
    ASSERT_GT(emitter.particleCount(), 0);
    run(emitter, 30, random);
    for (int i = 0; i < emitter.particleCount(); ++i) {
        const Color4F& c = emitter.particle(i).color;
        for (float channel : {c.r, c.g, c.b, c.a}) {
            EXPECT_GE(channel, 0.0f);
            EXPECT_LE(channel, 1.0f);
        }
    }
}

// Spreads many properties at once, so a particle depends on a whole series of random draws and a
// change in their number or order shows up.
ParticleConfig variedConfig() {
    ParticleConfig c = steadyConfig();
    c.particleLifespan = 1.0f;
    c.particleLifespanVariance = 0.5f;
    c.speed = 40.0f;
    c.speedVariance = 10.0f;
    c.angleVariance = 180.0f;
    c.startParticleSize = 20.0f;
    c.startParticleSizeVariance = 10.0f;
    c.sourcePositionVariance = {30.0f, 30.0f};
    c.radialAcceleration = 5.0f;
    c.radialAccelVariance = 5.0f;
    c.tangentialAccelVariance = 20.0f;
    c.startColorVariance = {0.2f, 0.2f, 0.2f, 0.2f};
    c.rotationEndVariance = 180.0f;
    return c;
}

TEST(ParticleEmitter, SameSeedGivesIdenticalParticles) {
    ParticleEmitter first(variedConfig());
    ParticleEmitter second(variedConfig());
    Random firstRandom(42);
    Random secondRandom(42);
    // Ninety steps are 1.5 seconds, long enough for short-lived particles to die. Comparing by
    // index therefore also requires both pools to end up in the same order.
    run(first, 90, firstRandom);
    run(second, 90, secondRandom);
    ASSERT_EQ(first.particleCount(), second.particleCount());
    ASSERT_GT(first.particleCount(), 0);
    for (int i = 0; i < first.particleCount(); ++i) expectSameParticle(first.particle(i), second.particle(i));

    // A different seed must give a different result; otherwise an emitter that ignored its
    // generator would pass the comparison above.
    ParticleEmitter other(variedConfig());
    Random otherRandom(43);
    run(other, 90, otherRandom);
    EXPECT_NE(other.particle(0).pos, first.particle(0).pos);
}

TEST(ParticleEmitter, ZeroOrNegativeStepChangesNothing) {
    ParticleEmitter emitter(variedConfig());
    Random random(12);
    run(emitter, 20, random);
    const ParticleEmitter before = emitter;
    for (float dt : {0.0f, -kStep}) {
        // The copy marks where the generator stood before the update. If the update drew even one
        // number, the two would no longer return the same next value.
        Random probe = random;
        emitter.update(dt, {}, random);
        EXPECT_EQ(random.next(), probe.next());
        EXPECT_EQ(emitter.elapsed(), before.elapsed());
        ASSERT_EQ(emitter.particleCount(), before.particleCount());
        for (int i = 0; i < emitter.particleCount(); ++i)
            expectSameParticle(emitter.particle(i), before.particle(i));
    }
}

TEST(ParticleEmitter, SetTotalParticlesResizesAndClampsTheCount) {
    ParticleEmitter emitter(steadyConfig());
    Random random(1);
    run(emitter, 60, random);
    ASSERT_GT(emitter.particleCount(), 10);

    // About 50 particles are alive, so shrinking must drop the surplus at once, and the second of
    // emission that follows must not exceed the new size.
    emitter.setTotalParticles(10);
    EXPECT_EQ(emitter.totalParticles(), 10);
    EXPECT_EQ(emitter.config().maxParticles, 10);
    EXPECT_EQ(emitter.particleCount(), 10);
    run(emitter, 60, random);
    EXPECT_EQ(emitter.particleCount(), 10);

    emitter.setTotalParticles(kParticleLimit * 10);
    EXPECT_EQ(emitter.totalParticles(), kParticleLimit);
    emitter.setTotalParticles(-1);
    EXPECT_EQ(emitter.totalParticles(), 0);
    EXPECT_EQ(emitter.particleCount(), 0);
}

TEST(ParticleEmitter, UpdateAllocatesNothing) {
    ParticleConfig config = variedConfig();
    config.emissionRate = 300.0f;
    config.duration = 2.0f;
    ParticleEmitter emitter(config);
    Random random(21);
    // Births, deaths with swaps, the pool running full and the emission stopping all happen here.
    const AllocationCounter allocations;
    run(emitter, 240, random);
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_FALSE(emitter.isActive());
}

}  // namespace
}  // namespace stage
