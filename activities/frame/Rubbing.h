#pragma once

#include <cstdint>
#include <span>

class DraggedTools;

namespace stage {
class Sprite;
}

// How rubbing moves a target whose opacity shows how far the rubbing has got: old polish wiped
// off towards 0, cream or wax rubbed on towards 255.
struct RubRule {
    // The opacity of a finished target: 0 for what is wiped off, 255 for what is rubbed on.
    std::uint8_t done;
    // How far one rub moves a target towards done.
    std::uint8_t perRub;
    // Where the last stretch begins: the next rub finishes a target below it when wiping off,
    // at it or above when rubbing on.
    std::uint8_t lastStretch;
};

// One rub of the tool in the hand: the first of `targets`, in their order, that lies under its
// hit brush and is not yet done moves by one rub, or is set to done from its last stretch on.
// Returns the target that this rub finished; null for none.
stage::Sprite* rubFirst(const DraggedTools& tools, std::span<stage::Sprite* const> targets,
                        const RubRule& rule);
