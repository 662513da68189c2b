#include "tools/artgen/NameStyle.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace artgen {

namespace {

std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // Names differing only in their last digit would otherwise share their high bits.
    hash ^= hash >> 29;
    hash *= 0xbf58476d1ce4e5b9ull;
    hash ^= hash >> 32;
    return hash;
}

Rgb fromHsv(float hueDegrees, float saturation, float value) {
    const float h = std::fmod(hueDegrees, 360.0f) / 60.0f;
    const float c = value * saturation;
    const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    std::array<float, 3> rgb{};
    switch (static_cast<int>(h)) {
        case 0:
            rgb = {c, x, 0};
            break;
        case 1:
            rgb = {x, c, 0};
            break;
        case 2:
            rgb = {0, c, x};
            break;
        case 3:
            rgb = {0, x, c};
            break;
        case 4:
            rgb = {x, 0, c};
            break;
        default:
            rgb = {c, 0, x};
            break;
    }
    const float m = value - c;
    const auto channel = [m](float v) { return static_cast<unsigned char>(std::lround((v + m) * 255.0f)); };
    return {channel(rgb[0]), channel(rgb[1]), channel(rgb[2])};
}

}  // namespace

NameStyle::NameStyle(std::string_view fileName) : m_fileName(fileName), m_hash(fnv1a(fileName)) {}

Rgb NameStyle::colour() const {
    const float hue = static_cast<float>(m_hash % 360);
    const float saturation = 0.45f + static_cast<float>((m_hash >> 12) % 25) / 100.0f;
    const float value = 0.78f + static_cast<float>((m_hash >> 20) % 15) / 100.0f;
    return fromHsv(hue, saturation, value);
}

Rgb NameStyle::partnerColour() const {
    const float hue = static_cast<float>(m_hash % 360) + 35.0f + static_cast<float>((m_hash >> 28) % 30);
    return fromHsv(hue, 0.30f, 0.97f);
}

float NameStyle::pitch() const {
    constexpr std::array<int, 10> kSemitonesAboveC5{0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
    const int semitones = kSemitonesAboveC5[(m_hash >> 8) % kSemitonesAboveC5.size()];
    return 523.25f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
}

std::string NameStyle::label() const {
    std::string text = m_fileName.substr(0, m_fileName.rfind('.'));
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

}  // namespace artgen
