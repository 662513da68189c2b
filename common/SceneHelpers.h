#pragma once

#include <memory>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

// The shortcuts every scene builds its picture with.

// A sprite from `file` (empty when the name is empty or the file is missing), added to
// `parent` with z-order `z`, placed at `position` and scaled; anchored at its centre.
stage::Sprite* createSprite(stage::Node* parent, const std::string& file, stage::Vec2 position, unsigned z,
                            float scaleX, float scaleY);
// The same, plus two mirrored copies of the picture beside it (landscape: left and right;
// portrait: below and above) that fill the bands a phone's squeezed layer leaves uncovered.
stage::Sprite* createSpriteBG(stage::Node* parent, const std::string& file, stage::Vec2 position, unsigned z,
                              float scaleX, float scaleY);

void TapItem();
void TapButton();
// Plays a sound effect once.
void playSound(const std::string& file);
// Stops the effect started by the previous playSFX, then plays this one and remembers its id.
void playSFX(const std::string& file);
// A burst of star particles with a sound: the big one (completion) at the design centre, the
// small one (a step done) at `position`.
void setParticle(stage::Node* parent, stage::Vec2 position, bool big);

// The mute volume: the smallest positive normal float, in effect silence.
inline constexpr float kMutedVolume = 1.17549435e-38f;

// A new scene holding one freshly initialised layer of class T. A layer whose init() fails is
// discarded and the scene stays empty.
template <typename T, typename... Args>
std::shared_ptr<stage::Scene> createLayerScene(Args&&... args) {
    auto scene = stage::Scene::create();
    auto layer = std::make_shared<T>(std::forward<Args>(args)...);
    if (layer->init()) scene->addChild(layer);
    return scene;
}
