/*
 * Moves at most one target per call: finished and untouched targets are passed over, and the first
 * one left takes the rub alone.
 */
#include "activities/frame/Rubbing.h"

#include <algorithm>

#include "activities/frame/DraggedTools.h"
#include "engine/scene/Sprite.h"

namespace {

bool inLastStretch(std::uint8_t opacity, const RubRule& rule) {
    return rule.done == 0 ? opacity < rule.lastStretch : opacity >= rule.lastStretch;
}

}  // namespace

stage::Sprite* rubFirst(const DraggedTools& tools, std::span<stage::Sprite* const> targets,
                        const RubRule& rule) {
    for (stage::Sprite* target : targets) {
        const std::uint8_t opacity = target->opacity();
        if (opacity == rule.done || !tools.brushTouches(*target)) continue;
        if (inLastStretch(opacity, rule)) {
            target->setOpacity(rule.done);
            return target;
        }
        const int step = rule.done == 0 ? -rule.perRub : rule.perRub;
        // The sum is an int and is clamped before it is narrowed: 250 + 10 becomes 255 instead of
        // wrapping round to 4.
        target->setOpacity(static_cast<std::uint8_t>(std::clamp(opacity + step, 0, 255)));
        return nullptr;
    }
    return nullptr;
}
