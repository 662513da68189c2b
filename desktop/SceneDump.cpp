/*
 * Writes a scene tree as JSON, from the root down. toJson() puts the header's figures first and
 * then hands the root to writeNode(), which writes a node's own properties and calls itself for
 * the children; nodeToJson() starts the same walk at a given node. Children are put in drawing
 * order on the way, and the nodes are only read, so taking a dump leaves the tree as it was.
 */
#include "desktop/SceneDump.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "desktop/JsonWriter.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// The engine type a node is, most derived first: what a game class that overrides typeName()
// is built on.
std::string_view engineTypeOf(const stage::Node& node) {
    // The first match wins, so a class has to be tested before its own base; otherwise the base's
    // name would be reported for it.
    if (dynamic_cast<const stage::Scene*>(&node) != nullptr) return "Scene";
    if (dynamic_cast<const stage::LayerColor*>(&node) != nullptr) return "LayerColor";
    if (dynamic_cast<const stage::Layer*>(&node) != nullptr) return "Layer";
    if (dynamic_cast<const stage::Label*>(&node) != nullptr) return "Label";
    if (dynamic_cast<const stage::ParticleSystem*>(&node) != nullptr) return "ParticleSystem";
    if (dynamic_cast<const stage::RenderTexture*>(&node) != nullptr) return "RenderTexture";
    if (dynamic_cast<const stage::Sprite*>(&node) != nullptr) return "Sprite";
    return "Node";
}

// The node's bounding box is in its parent's space, so it is the parent's transform that takes it
// to world space. A node with no parent has its box used as it is.
stage::Rect worldBox(const stage::Node& node) {
    const stage::Rect box = node.boundingBox();
    const stage::Node* parent = node.parent();
    return parent != nullptr ? parent->nodeToWorldTransform().applyToRect(box) : box;
}

// Drawing order, whether or not the tree has been drawn (and so sorted) yet.
std::vector<const stage::Node*> childrenInDrawingOrder(const stage::Node& node) {
    // Pointers are sorted in a separate list because the node is const and its own child order
    // must stay. Equal z falls back to the serial: children with (z, serial) of (0, 5), (-1, 9)
    // and (0, 2) come out as (-1, 9), (0, 2), (0, 5).
    std::vector<const stage::Node*> children;
    children.reserve(node.children().size());
    for (const auto& child : node.children()) children.push_back(child.get());
    std::stable_sort(children.begin(), children.end(), [](const stage::Node* a, const stage::Node* b) {
        if (a->localZOrder() != b->localZOrder()) return a->localZOrder() < b->localZOrder();
        return a->serial() < b->serial();
    });
    return children;
}

void pair(JsonWriter& json, std::string_view key, float x, float y) {
    json.key(key).beginArray().value(x).value(y).endArray();
}

void writeNode(JsonWriter& json, const stage::Node& node) {
    const std::string_view engineType = engineTypeOf(node);
    json.beginObject();
    json.key("type").value(engineType);
    // Written only when the node's own name differs from the engine type, so a missing "class"
    // means a plain engine node.
    if (node.typeName() != engineType) json.key("class").value(node.typeName());
    const std::string_view file = stage::pictureFileOf(node);
    json.key("file");
    if (file.empty()) {
        json.null();
    } else {
        json.value(file);
    }
    pair(json, "pos", node.positionX(), node.positionY());
    pair(json, "anchor", node.anchorPoint().x, node.anchorPoint().y);
    pair(json, "scale", node.scaleX(), node.scaleY());
    json.key("rotation").value(node.rotation());
    // The cast selects the integer overload, so the opacity has no decimals.
    json.key("opacity").value(static_cast<int>(node.opacity()));
    json.key("visible").value(node.isVisible());
    json.key("z").value(node.localZOrder());
    json.key("tag").value(node.tag());
    json.key("actions").value(node.numberOfRunningActions());
    const stage::Rect box = worldBox(node);
    json.key("bbox")
        .beginArray()
        .value(box.origin.x)
        .value(box.origin.y)
        .value(box.size.width)
        .value(box.size.height)
        .endArray();
    // Nodes that are not labels have no "text" key at all, unlike "file", which is written as null
    // when there is none.
    if (const auto* label = dynamic_cast<const stage::Label*>(&node)) json.key("text").value(label->string());
    json.key("children").beginArray();
    // The recursion goes as deep as the tree; a node without children still gets an empty array.
    for (const stage::Node* child : childrenInDrawingOrder(node)) writeNode(json, *child);
    json.endArray();
    json.endObject();
}

}  // namespace

std::string SceneDump::toJson(const stage::Scene* scene, const DumpHeader& header) {
    JsonWriter json;
    json.beginObject();
    json.key("t").value(header.time);
    json.key("scene");
    // The scene is named after its first child in stored order, which need not be the first one in
    // the sorted "children" list. With no scene or no children the name is null, but the key
    // stays.
    if (scene != nullptr && !scene->children().empty()) {
        json.value(scene->children().front()->typeName());
    } else {
        json.null();
    }
    json.key("whichLevel").value(header.whichLevel);
    json.key("Music").value(header.music);
    json.key("root");
    if (scene != nullptr) {
        writeNode(json, *scene);
    } else {
        json.null();
    }
    json.endObject();
    return json.text();
}

// The box is still in world space here, since worldBox() goes through the node's parent even when
// the dump starts below the root.
std::string SceneDump::nodeToJson(const stage::Node& node) {
    JsonWriter json;
    writeNode(json, node);
    return json.text();
}
