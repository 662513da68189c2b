#pragma once

#include <cstdint>
#include <vector>

#include "tools/artgen/Sketch.h"

// Small pieces that several families of shapes draw: glints, flowers, leaves, beads, gems.
namespace artgen::kit {

// A four-pointed glint.
void glint(Sketch& s, Vec centre, float radius, Rgb colour = {255, 255, 255});
// A round flower seen from the front; `petals` petals around a centre of its own colour.
void flower(Sketch& s, Vec centre, float radius, Rgb petal, int petals = 6);
// A marigold: a round ball of ruffled petals, as garlands are strung of.
void marigold(Sketch& s, Vec centre, float radius, Rgb colour);
// A rose seen from above: a spiral of petals.
void rose(Sketch& s, Vec centre, float radius, Rgb colour);
// A pointed leaf from its stalk end to its tip.
[[nodiscard]] Region leafForm(Vec base, Vec tip, float width);
void leaf(Sketch& s, Vec base, Vec tip, float width, Rgb colour);
// A faceted gem with a highlight.
void gem(Sketch& s, Vec centre, float radius, Rgb colour);
// Round beads one after another along the line.
void beads(Sketch& s, const std::vector<Vec>& line, float radius, Rgb colour, float gap = 0.15f);
// A rounded paper label in the box with the picture's label written on it.
void labelTag(Sketch& s, Box tag, Rgb paper, Rgb ink, Rgb edge);
// A soft white shine on the upper left of a round thing.
void shine(Sketch& s, Vec centre, float rx, float ry, float opacity = 0.55f);

// The whole plane less a region: painting clipped to it lands outside the region.
[[nodiscard]] Region outside(const Box& box, const Region& region);

// The line through the points, resampled so that its points lie `spacing` apart.
[[nodiscard]] std::vector<Vec> evenly(const std::vector<Vec>& line, float spacing);
// A garland's sag between two points: a curve hanging `depth` below the chord.
[[nodiscard]] std::vector<Vec> sag(Vec from, Vec to, float depth, int steps = 20);
// A steady stream of pseudo-random numbers in [0, 1) from a seed, for scattered details that
// must come out the same in every build.
class Scatter {
public:
    explicit Scatter(std::uint64_t seed) : m_state(seed * 6364136223846793005ull + 1442695040888963407ull) {}
    float next();
    float between(float low, float high) { return low + (high - low) * next(); }

private:
    std::uint64_t m_state;
};

}  // namespace artgen::kit
