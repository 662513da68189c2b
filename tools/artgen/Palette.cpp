/*
 * Resolves colours in two ways, by exact name and by variant number, and derives new ones by
 * mixing. Variants index fixed lists that wrap around. Tints, shades and outline colours all go
 * through mix, which rounds and limits each channel.
 */
#include "tools/artgen/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace artgen::palette {

namespace {

struct Named {
    std::string_view name;
    Rgb colour;
};

// A colour constant can be named in a manifest only if it is listed here. The array size is
// deduced, so a new row needs no other change.
constexpr std::array kNamed{
    Named{"ink", kInk},
    Named{"white", kWhite},
    Named{"cream", kCream},
    Named{"ivory", kIvory},
    Named{"brideskin", kBrideSkin},
    Named{"groomskin", kGroomSkin},
    Named{"blush", kBlush},
    Named{"lips", kLips},
    Named{"hair", kHair},
    Named{"nail", kNail},
    Named{"red", kRed},
    Named{"maroon", kMaroon},
    Named{"rose", kRose},
    Named{"pink", kPink},
    Named{"peach", kPeach},
    Named{"coral", kCoral},
    Named{"orange", kOrange},
    Named{"yellow", kYellow},
    Named{"haldi", kHaldi},
    Named{"gold", kGold},
    Named{"darkgold", kDarkGold},
    Named{"green", kGreen},
    Named{"leaf", kLeaf},
    Named{"darkgreen", kDarkGreen},
    Named{"mint", kMint},
    Named{"teal", kTeal},
    Named{"sky", kSky},
    Named{"blue", kBlue},
    Named{"water", kWater},
    Named{"navy", kNavy},
    Named{"lilac", kLilac},
    Named{"purple", kPurple},
    Named{"plum", kPlum},
    Named{"wood", kWood},
    Named{"darkwood", kDarkWood},
    Named{"brown", kBrown},
    Named{"tan", kTan},
    Named{"silver", kSilver},
    Named{"steel", kSteel},
    Named{"grey", kGrey},
    Named{"charcoal", kCharcoal},
    Named{"black", kBlack},
};

// Neighbours in each list sit far apart on the colour wheel.
constexpr std::array kFabrics{kRed, kTeal, kOrange, kPurple, kPink, kDarkGreen, kGold, kBlue, kMaroon, kRose};
// Order and length decide which colour a variant gets: reordering a list, or adding to it, changes
// the colours of existing items.
constexpr std::array kGems{
    kRed,  Rgb{31, 163, 106}, Rgb{47, 111, 214}, kPink, Rgb{255, 250, 240}, kPurple, kOrange, kTeal,
    kRose, Rgb{120, 200, 255}};
constexpr std::array kFlowers{kOrange, kPink, kRed, kYellow, kWhite, kLilac, kRose, kCoral, kPurple, kPeach};
constexpr std::array kMetals{kGold, kSilver, Rgb{232, 160, 130}};

template <std::size_t N>
Rgb pick(const std::array<Rgb, N>& list, int variant) {
    const int n = static_cast<int>(N);
    // Variants start at 1, and anything lower counts as 1. With ten fabrics, variant 12 gives
    // index 1, teal, the same as variant 2.
    return list[static_cast<std::size_t>(((std::max(variant, 1) - 1) % n + n) % n)];
}

// Clamping comes before the cast, because an out-of-range value would otherwise wrap around to an
// unrelated shade.
unsigned char channel(float value) {
    return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

}  // namespace

// The match is exact and case-sensitive, and an unknown name gives nullopt.
std::optional<Rgb> named(std::string_view name) {
    for (const Named& entry : kNamed) {
        if (entry.name == name) return entry.colour;
    }
    return std::nullopt;
}

Rgb fabric(int variant) {
    return pick(kFabrics, variant);
}

Rgb gem(int variant) {
    return pick(kGems, variant);
}

Rgb flower(int variant) {
    return pick(kFlowers, variant);
}

Rgb metal(int variant) {
    return pick(kMetals, variant);
}

// t = 0 gives a and t = 1 gives b. t itself is not limited, so values outside that range overshoot
// until a channel reaches 0 or 255.
Rgb mix(Rgb a, Rgb b, float t) {
    const auto lerp = [t](unsigned char x, unsigned char y) {
        return channel(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t);
    };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b)};
}

Rgb lighter(Rgb c, float amount) {
    return mix(c, kWhite, amount);
}

Rgb darker(Rgb c, float amount) {
    return mix(c, Rgb{0, 0, 0}, amount);
}

// Red (224, 56, 62) darkens to (123, 31, 34), and the mix with ink then gives (101, 36, 40).
Rgb lineFor(Rgb fill) {
    return mix(darker(fill, 0.45f), kInk, 0.45f);
}

}  // namespace artgen::palette
