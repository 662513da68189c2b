#pragma once

#include <string>
#include <vector>

#include "engine/core/Rect.h"

namespace stage {
class Node;
}

// A part of a picture: `part` in the picture's own content space (its whole box when `part` is
// empty), drawn as that rectangle or as the oval inside it.
struct PictureArea {
    const stage::Node* picture = nullptr;
    stage::Rect part{};
    bool oval = false;
};

// Things that move inside an area drawn for them: fish in their water, the stream of a jug over
// the pan it pours into, the pictures of a panel on its board. `atRest`: held to the area only
// once they and what carries them have stopped moving (a panel sliding in, a picture growing in
// with a swing).
struct Container {
    std::vector<const stage::Node*> movers;
    PictureArea area;
    bool atRest = false;
};

// What a scene says about where its pictures belong, so that every window shape can be held to
// it. Only what is on show counts: a picture hidden, scaled to nothing or fully clear is left
// out. A button, a picture to touch or a character still on its way to its place (growing in,
// sliding in) is looked at once it has come to rest; what moves for good, as a fish swims, is
// held to its area all the while, unless its container says `atRest`.
struct LayoutTable {
    // The buttons along the top: they stand in the top quarter of the screen, clear of faces.
    std::vector<const stage::Node*> topBar;
    std::vector<PictureArea> faces;
    // Characters standing together: each picture's bottom edge is where its feet are, and the
    // feet rest on one line, on the ground drawn for them.
    std::vector<const stage::Node*> standing;
    PictureArea ground;
    std::vector<Container> containers;
    // Pictures a player must touch: each lies wholly on the screen (or wholly beyond it, waiting
    // out of view until it is offered).
    std::vector<const stage::Node*> touched;
};

// The rules of `table` that the pictures break as they stand now, one line each, on a screen that
// shows `screen` of the world; empty when every rule holds.
[[nodiscard]] std::vector<std::string> layoutFaults(const LayoutTable& table, const stage::Rect& screen);
