/*
 * Scales by the longer side alone: 200 by 100 in a box 150 across gives 0.75.
 */
#include "activities/frame/PanelFit.h"

#include "engine/scene/Node.h"

float fittedScale(const stage::Node& picture, PanelFit fit) {
    const stage::Size size = picture.contentSize();
    if (size.width <= 0.0f || size.height <= 0.0f) return 1.0f;
    return size.width >= size.height ? fit.across / size.width : fit.high / size.height;
}
