/*
 * Builds the AssetEntry values that a test expects a manifest line to give, one function for each
 * kind of entry. The functions set the fields their kind uses and leave the rest at their
 * defaults, line and options among them, so a test has to check those two by itself.
 */
#pragma once

#include <optional>
#include <string>

#include "tools/artgen/ManifestParser.h"

namespace artgen::entries {

inline AssetEntry picture(std::string name, int width, int height, std::string shape, std::string label = {},
                          std::optional<Rgb> colour = std::nullopt) {
    AssetEntry entry;
    entry.kind = AssetKind::Picture;
    entry.fileName = std::move(name);
    entry.width = width;
    entry.height = height;
    entry.style = std::move(shape);
    entry.label = std::move(label);
    entry.colour = colour;
    return entry;
}

// Goes through picture() and then changes the kind, so the scene name lands in style just as a
// shape does.
inline AssetEntry background(std::string name, int width, int height, std::string scene) {
    AssetEntry entry = picture(std::move(name), width, height, std::move(scene));
    entry.kind = AssetKind::Background;
    return entry;
}

inline AssetEntry speech(std::string name, std::string sentence) {
    AssetEntry entry;
    entry.kind = AssetKind::Speech;
    entry.fileName = std::move(name);
    entry.label = std::move(sentence);
    return entry;
}

// A length of 0 stands for a line without seconds=.
inline AssetEntry sound(std::string name, std::string style, float seconds = 0.0f) {
    AssetEntry entry;
    entry.kind = AssetKind::Sound;
    entry.fileName = std::move(name);
    entry.style = std::move(style);
    entry.seconds = seconds;
    return entry;
}

// Music has no style, so sound() gets an empty one.
inline AssetEntry music(std::string name, float seconds = 0.0f) {
    AssetEntry entry = sound(std::move(name), {}, seconds);
    entry.kind = AssetKind::Music;
    return entry;
}

inline AssetEntry particle(std::string name, std::string texture, std::string preset) {
    AssetEntry entry;
    entry.kind = AssetKind::Particle;
    entry.fileName = std::move(name);
    entry.texture = std::move(texture);
    entry.style = std::move(preset);
    return entry;
}

}  // namespace artgen::entries
