#pragma once

#include <string>

namespace stage {
class Node;
class Scene;
}  // namespace stage

// The game state a dump starts with, next to the scene graph.
struct DumpHeader {
    double time = 0.0;
    int whichLevel = 0;
    int music = 0;
};

// The scene graph as one line of JSON, for checks that drive the game from outside:
// {"t", "scene", "whichLevel", "Music", "root"}. Every node has "type" (its engine type),
// "class" (only on the game's own classes: the scene layers), "file", "pos", "anchor", "scale",
// "rotation", "opacity", "visible", "z", "tag", "actions", "bbox" (world space, [x, y, w, h]) and
// "children" in drawing order; a label also has "text".
class SceneDump {
public:
    // "scene" is the class of the scene's layer (its first child), or null without one.
    [[nodiscard]] static std::string toJson(const stage::Scene* scene, const DumpHeader& header);
    // One node and everything under it.
    [[nodiscard]] static std::string nodeToJson(const stage::Node& node);
};
