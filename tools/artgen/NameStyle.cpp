/*
 * Hashes a file name once at construction and picks a note from that hash; the number is parsed
 * from the name's own digits instead.
 */
#include "tools/artgen/NameStyle.h"

#include <array>
#include <cmath>

namespace artgen {

namespace {

std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : text) {
        // Without the cast, a non-ASCII byte would be sign-extended where char is signed, and the
        // hash would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // Names differing only in their last digit would otherwise share their high bits.
    hash ^= hash >> 29;
    hash *= 0xbf58476d1ce4e5b9ull;
    hash ^= hash >> 32;
    return hash;
}

}  // namespace

NameStyle::NameStyle(std::string_view fileName) : m_fileName(fileName), m_hash(fnv1a(fileName)) {}

float NameStyle::pitch() const {
    constexpr std::array<int, 10> kSemitonesAboveC5{0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
    // The last index, 9, gives 21 semitones: 523.25 × 2^(21/12) is about 1760 Hz.
    const int semitones = kSemitonesAboveC5[(m_hash >> 8) % kSemitonesAboveC5.size()];
    return 523.25f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
}

int NameStyle::number() const {
    const std::string_view stem = std::string_view(m_fileName).substr(0, m_fileName.rfind('.'));
    const auto last = stem.find_last_of("0123456789");
    if (last == std::string_view::npos) return 1;
    const auto before = stem.find_last_not_of("0123456789", last);
    const std::size_t first = before == std::string_view::npos ? 0 : before + 1;
    const std::string_view digits = stem.substr(first, last + 1 - first);
    int value = 0;
    // Stopping at six digits keeps the value within int; a run such as 12345678 gives 123456.
    for (char c : digits.substr(0, 6)) value = value * 10 + (c - '0');
    return value;
}

}  // namespace artgen
