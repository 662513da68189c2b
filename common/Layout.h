#pragma once

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

// Every position in the game is a pair of design-unit constants, one for landscape and one for
// portrait, picked by the layout of the scene at the moment of use.

// How a scene lays itself out. Most scenes give a position for each orientation of the window;
// a scene that gives only landscape positions keeps its landscape design area in a portrait
// window too, fitted into it (scaled down, centred, its proportions kept).
enum class SceneLayout { Oriented, LandscapeOnly };

// The layout of the scene being built or played: each scene's layer declares its own as it is
// built and whenever it comes on the stage.
void useSceneLayout(SceneLayout layout);

// The window is wider than tall (a square window counts as portrait).
[[nodiscard]] bool windowIsLandscape();
// Positions are picked for landscape: the window is wider than tall, or the scene lays itself
// out in landscape only.
[[nodiscard]] bool isLandscape();

// A landscape / portrait pair of constants.
template <typename T>
struct Oriented {
    T landscape;
    T portrait;

    [[nodiscard]] T get() const { return isLandscape() ? landscape : portrait; }
    // Lets a pair stand where its value is expected.
    operator T() const { return get(); }  // NOLINT(google-explicit-constructor)
};

using OrientedPoint = Oriented<stage::Vec2>;
using OrientedFloat = Oriented<float>;

// The centre of the design area: (512, 384) / (384, 512).
[[nodiscard]] stage::Vec2 designCentre();
// The design area: 1024 x 768 / 768 x 1024.
[[nodiscard]] stage::Size designArea();

// A point that a scene gives for landscape alone, where the scene otherwise lays itself out
// for portrait too: it keeps its place relative to the design centre, so that what stands on a
// picture placed that way still stands on it.
[[nodiscard]] OrientedPoint aboutCentre(stage::Vec2 landscape);

// Edge buttons on landscape phones: pushed outwards by phonePosChange so that they land near the
// real screen edges once the layer is squeezed.
[[nodiscard]] stage::Vec2 leftEdge(stage::Vec2 p);
[[nodiscard]] stage::Vec2 rightEdge(stage::Vec2 p);
