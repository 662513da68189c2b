#include "common/Layout.h"

#include "common/GameGlobals.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"

namespace {

SceneLayout g_sceneLayout = SceneLayout::Oriented;

}  // namespace

void useSceneLayout(SceneLayout layout) {
    g_sceneLayout = layout;
}

bool windowIsLandscape() {
    const stage::Size frame = stage::engine().director().frameSize();
    return frame.width > frame.height;
}

bool isLandscape() {
    return g_sceneLayout == SceneLayout::LandscapeOnly || windowIsLandscape();
}

stage::Vec2 designCentre() {
    return OrientedPoint{{512, 384}, {384, 512}};
}

stage::Size designArea() {
    return Oriented<stage::Size>{{1024, 768}, {768, 1024}};
}

// A portrait phone squeezes its layers vertically, so its left and right edges are already the
// screen's: pushing buttons sideways there would put them off the screen.
stage::Vec2 leftEdge(stage::Vec2 p) {
    return windowIsLandscape() ? stage::Vec2{p.x - phonePosChange, p.y} : p;
}

stage::Vec2 rightEdge(stage::Vec2 p) {
    return windowIsLandscape() ? stage::Vec2{p.x + phonePosChange, p.y} : p;
}

OrientedPoint aboutCentre(stage::Vec2 landscape) {
    const OrientedPoint centre{{512, 384}, {384, 512}};
    return {landscape, landscape + (centre.portrait - centre.landscape)};
}
