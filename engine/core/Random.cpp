/*
 * Expands a 64-bit seed into four 32-bit state words and steps them to give a repeatable sequence.
 * Float and integer draws both go through next(), so either kind advances the same state by one
 * step.
 */
#include "engine/core/Random.h"

namespace stage {
namespace {

std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint32_t rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void Random::reseed(std::uint64_t seed) {
    std::uint64_t s = seed;
    const std::uint64_t a = splitMix(s);
    const std::uint64_t b = splitMix(s);
    m_state[0] = static_cast<std::uint32_t>(a);
    m_state[1] = static_cast<std::uint32_t>(a >> 32);
    m_state[2] = static_cast<std::uint32_t>(b);
    m_state[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::next() {
    const std::uint32_t result = rotl(m_state[1] * 5, 7) * 9;
    const std::uint32_t t = m_state[1] << 9;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotl(m_state[3], 11);
    return result;
}

float Random::uniform() {
    // Keeps the top 24 bits, as many as a float holds exactly, so the largest result is
    // 16777215/16777216 and rounding can't reach 1.
    return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}

int Random::uniformInt(int lo, int hi) {
    if (hi <= lo) return lo;
    // For lo 1 and hi 6 the span is 6; a draw of 0x80000000 scales to 3 and returns 4.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo + 1);
    return lo + static_cast<int>((static_cast<std::uint64_t>(next()) * span) >> 32);
}

}  // namespace stage
