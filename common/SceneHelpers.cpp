/*
 * Gives scenes their sprites, mirrored backgrounds, sounds and star bursts. The sprite helpers
 * hand the new node to its parent and return a plain pointer, which the caller may use while the
 * parent keeps the node. Sounds go to the engine's audio, and only playSFX() stores the id it
 * gets, in the global SFX, so that its next call can stop that effect.
 */
#include "common/SceneHelpers.h"

#include "common/GameGlobals.h"
#include "common/Layout.h"
#include "engine/core/Random.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ParticleSystem.h"

using stage::Vec2;

stage::Sprite* createSprite(stage::Node* parent, const std::string& file, Vec2 position, unsigned z,
                            float scaleX, float scaleY) {
    auto sprite = file.empty() ? stage::Sprite::create() : stage::Sprite::create(file);
    // Taken before the move, which leaves `sprite` empty.
    stage::Sprite* raw = sprite.get();
    parent->addChild(std::move(sprite), static_cast<int>(z));
    raw->setPosition(position);
    raw->setScale(scaleX, scaleY);
    return raw;
}

stage::Sprite* createSpriteBG(stage::Node* parent, const std::string& file, Vec2 position, unsigned z,
                              float scaleX, float scaleY) {
    stage::Sprite* bg = createSprite(parent, file, position, z, scaleX, scaleY);
    const stage::Size size = bg->contentSize();
    const float w = size.width;
    const float h = size.height;
    // The copies are children of the background, so they are placed in its own content units and
    // follow its scale. The design centre is only a first position; the branch below sets the
    // final one.
    stage::Sprite* first = createSprite(bg, file, designCentre(), 0, 1.0f, 1.0f);
    stage::Sprite* second = createSprite(bg, file, designCentre(), 0, 1.0f, 1.0f);
    // The copies fill the bands the window leaves beside the layer, whatever its layout.
    if (windowIsLandscape()) {
        // For a picture 1024 wide the copies' centres lie at x = -512 and 1536, so they touch the
        // original edge to edge, and the flip makes the picture continue across each seam.
        first->setPosition(-w * 0.5f, h * 0.5f);
        second->setPosition(w + w * 0.5f, h * 0.5f);
        first->setFlippedX(true);
        second->setFlippedX(true);
    } else {
        first->setPosition(w * 0.5f, -h * 0.5f);
        second->setPosition(w * 0.5f, h + h * 0.5f);
        first->setFlippedY(true);
        second->setFlippedY(true);
    }
    return bg;
}

void TapItem() {
    playSound("TapItem.mp3");
}

void TapButton() {
    playSound("TapButton.mp3");
}

void playSound(const std::string& file) {
    stage::engine().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void playSFX(const std::string& file) {
    stage::AudioEngine& audio = stage::engine().audio();
    audio.stopEffect(SFX);
    SFX = audio.playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void setParticle(stage::Node* parent, Vec2 position, bool big) {
    const int count = big ? 100 : 50;
    if (big) {
        playSound("ViewDone.mp3");
    } else {
        // Each small burst uses up one of the engine's random draws and a big one uses none here,
        // so adding or removing a small burst shifts the draws that follow.
        playSound(stage::engine().random().uniform() < 0.5f ? "Sparkle_1.mp3" : "Sparkle_2.mp3");
    }
    auto burst = stage::ParticleSystem::createWithTotalParticles(count);
    burst->setDuration(big ? 2.0f : 0.3f);
    burst->setEmitterMode(stage::EmitterMode::Gravity);
    burst->setGravity({0.0f, 0.0f});
    burst->setSpeed(20.0f);
    burst->setSpeedVar(5.0f);
    burst->setAngle(90.0f);
    burst->setAngleVar(360.0f);
    burst->setLife(1.0f);
    burst->setLifeVar(0.5f);
    burst->setStartSize(30.0f);
    burst->setStartSizeVar(10.0f);
    burst->setEndSize(-1.0f);
    // The big burst emits 100 stars a second for 2 s; the small one emits 50 a second for 0.3 s,
    // about 15 in all.
    burst->setEmissionRate(static_cast<float>(count));
    burst->setPosVar(big ? Vec2{500.0f, 800.0f} : Vec2{100.0f, 100.0f});
    const stage::Color4F white{1.0f, 1.0f, 1.0f, 1.0f};
    burst->setStartColor(white);
    burst->setStartColorVar(white);
    burst->setEndColor(white);
    burst->setEndColorVar(white);
    burst->setStartSpinVar(180.0f);
    burst->setEndSpinVar(180.0f);
    burst->setBlendAdditive(true);
    burst->setTexture("star1.png");
    burst->setPosition(big ? designCentre() : position);
    parent->addChild(std::move(burst), 1000);
}
