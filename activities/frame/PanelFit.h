#pragma once

namespace stage {
class Node;
}

// The box a panel picture (a tool, an item, a switch) is fitted into: `across` units wide when
// the picture is at least as wide as tall, else `high` units tall.
struct PanelFit {
    float across;
    float high;
};

// The scale that fits `picture` into `fit`. A picture without a size (its file is missing) keeps
// scale 1: dividing by its zero side would make it infinitely large.
[[nodiscard]] float fittedScale(const stage::Node& picture, PanelFit fit);
