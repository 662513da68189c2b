#pragma once

#include <cstdint>

namespace stage {

// Seeded uniform random source (xoshiro128**), identical on every platform for the same seed.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed);

    // Uniform in [0, 1).
    [[nodiscard]] float uniform();
    // Uniform in [-1, 1), as particle variances use it.
    [[nodiscard]] float symmetric() { return uniform() * 2.0f - 1.0f; }
    // Uniform integer in [lo, hi], both included; lo when hi < lo.
    [[nodiscard]] int uniformInt(int lo, int hi);
    [[nodiscard]] std::uint32_t next();

private:
    std::uint32_t m_state[4] = {};
};

}  // namespace stage
