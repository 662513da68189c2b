// Any bytes as a particle description: parsing never crashes, and whatever it accepts stays
// within the particle cap and gives an emitter whose particles stay finite.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleEmitter.h"

namespace {

void requireFinite(float value) {
    if (!std::isfinite(value)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const stage::LogSink quiet = stage::setLogSink([](std::string_view) {});
    const std::optional<stage::ParticleConfig> config =
        stage::parseParticleConfig(std::span(data, size), "fuzz");
    if (!config) return 0;
    if (config->maxParticles < 0 || config->maxParticles > stage::kParticleLimit) std::abort();
    if (!(config->emissionRate <= stage::kMaxEmissionRate)) std::abort();

    // A few frames with a small pool: enough to reach every branch of the simulation.
    stage::ParticleConfig small = *config;
    small.maxParticles = std::min(small.maxParticles, 64);
    stage::ParticleEmitter emitter(small);
    stage::Random random(1);
    for (int step = 0; step < 8; ++step) emitter.update(1.0f / 60.0f, {}, random);
    for (int i = 0; i < emitter.particleCount(); ++i) {
        const stage::Particle& p = emitter.particle(i);
        requireFinite(p.pos.x);
        requireFinite(p.pos.y);
        requireFinite(p.size);
        requireFinite(p.rotation);
    }
    return 0;
}
