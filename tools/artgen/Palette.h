#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "tools/artgen/ManifestParser.h"

// The one palette of the pack: every shape takes its colours from here, so that all pictures look
// as if drawn by one hand. A manifest's colour=NAME names one of them.
namespace artgen::palette {

inline constexpr Rgb kInk{74, 43, 47};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kCream{255, 244, 220};
inline constexpr Rgb kIvory{251, 233, 200};
inline constexpr Rgb kBrideSkin{246, 201, 163};
inline constexpr Rgb kGroomSkin{220, 164, 124};
inline constexpr Rgb kBlush{242, 139, 155};
inline constexpr Rgb kLips{214, 58, 90};
inline constexpr Rgb kHair{58, 36, 32};
inline constexpr Rgb kNail{255, 214, 210};
inline constexpr Rgb kRed{224, 56, 62};
inline constexpr Rgb kMaroon{156, 31, 63};
inline constexpr Rgb kRose{236, 95, 140};
inline constexpr Rgb kPink{247, 161, 196};
inline constexpr Rgb kPeach{255, 199, 166};
inline constexpr Rgb kCoral{255, 138, 101};
inline constexpr Rgb kOrange{247, 148, 49};
inline constexpr Rgb kYellow{255, 210, 63};
inline constexpr Rgb kHaldi{246, 185, 35};
inline constexpr Rgb kGold{242, 182, 50};
inline constexpr Rgb kDarkGold{200, 135, 22};
inline constexpr Rgb kGreen{92, 184, 92};
inline constexpr Rgb kLeaf{124, 194, 74};
inline constexpr Rgb kDarkGreen{47, 140, 74};
inline constexpr Rgb kMint{166, 227, 197};
inline constexpr Rgb kTeal{38, 166, 154};
inline constexpr Rgb kSky{191, 227, 255};
inline constexpr Rgb kBlue{63, 143, 216};
inline constexpr Rgb kWater{127, 208, 247};
inline constexpr Rgb kNavy{44, 74, 134};
inline constexpr Rgb kLilac{201, 167, 238};
inline constexpr Rgb kPurple{138, 85, 201};
inline constexpr Rgb kPlum{106, 44, 112};
inline constexpr Rgb kWood{184, 122, 70};
inline constexpr Rgb kDarkWood{133, 80, 43};
inline constexpr Rgb kBrown{138, 90, 59};
inline constexpr Rgb kTan{217, 179, 140};
inline constexpr Rgb kSilver{207, 216, 224};
inline constexpr Rgb kSteel{154, 168, 181};
inline constexpr Rgb kGrey{127, 138, 150};
inline constexpr Rgb kCharcoal{59, 63, 70};
inline constexpr Rgb kBlack{38, 38, 38};

// The colour a manifest names, by its name in the palette.
[[nodiscard]] std::optional<Rgb> named(std::string_view name);

// Colours of the numbered variants of a thing (item 1, 2, ...), each far from its neighbours so
// that the items of one category are told apart at a glance.
[[nodiscard]] Rgb fabric(int variant);
[[nodiscard]] Rgb gem(int variant);
[[nodiscard]] Rgb flower(int variant);
// Gold, silver or rose gold.
[[nodiscard]] Rgb metal(int variant);

[[nodiscard]] Rgb mix(Rgb a, Rgb b, float t);
[[nodiscard]] Rgb lighter(Rgb c, float amount);
[[nodiscard]] Rgb darker(Rgb c, float amount);
// The outline for a fill: the fill darkened towards the ink.
[[nodiscard]] Rgb lineFor(Rgb fill);

}  // namespace artgen::palette
