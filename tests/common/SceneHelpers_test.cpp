/*
 * Checks the helpers that scenes use to add sprites, mirrored backgrounds and particle bursts to a
 * parent node and to play sounds. Each test resets the game's globals, starts a headless engine,
 * calls a helper, and then reads back the child nodes it added or the audio calls the engine
 * recorded. The parents are bare nodes outside any running scene, so what is checked is the state
 * the helper leaves, not a later frame. The globals outlive an engine, and the remembered effect
 * id SFX is one of them, so the reset comes first.
 */
#include "common/SceneHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/GameGlobals.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GameBoot.h"

namespace {

using stage::HeadlessEngine;
using stage::Vec2;

TEST(SceneHelpers, CreateSpriteWithAnEmptyNameStillAddsPlacesAndScalesIt) {
    resetGameGlobals();
    HeadlessEngine headless;
    auto parent = stage::Node::create();
    stage::Sprite* sprite = createSprite(parent.get(), "", {100, 200}, 5, 2.0f, 3.0f);

    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->parent(), parent.get());
    EXPECT_EQ(sprite->localZOrder(), 5);
    EXPECT_EQ(sprite->position(), Vec2(100, 200));
    EXPECT_EQ(sprite->scaleX(), 2.0f);
    EXPECT_EQ(sprite->scaleY(), 3.0f);
    EXPECT_EQ(sprite->anchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(sprite->fileName().empty());
    EXPECT_EQ(sprite->texture(), nullptr);
    // No picture means no size, and the scale of 2 by 3 still leaves the box empty.
    EXPECT_TRUE(sprite->boundingBox().isEmpty());
}

// The two positions are in the background's own space, not its parent's. One flag covers both
// axes: a copy flipped in x must not be flipped in y, and the other way round.
struct BackgroundCase {
    int width;
    int height;
    Vec2 first;
    Vec2 second;
    bool flippedX;
};

TEST(SceneHelpers, CreateSpriteBGMirrorsTheBackgroundBesideItAlongTheLongAxis) {
    constexpr BackgroundCase kCases[] = {
        {.width = 1024, .height = 768, .first = {-512, 384}, .second = {1536, 384}, .flippedX = true},
        {.width = 768, .height = 1024, .first = {384, -512}, .second = {384, 1536}, .flippedX = false},
    };
    for (const BackgroundCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        resetGameGlobals();
        HeadlessEngine headless(packOptions(c.width, c.height));
        // The picture is as large as the design, and the expected places follow from that size: at
        // 1024 wide its middle is x = 512, so the copies' middles lie one width away, at 512 -
        // 1024 = -512 and 512 + 1024 = 1536.
        headless.writePicture("bg.png", c.width, c.height);
        auto parent = stage::Node::create();
        stage::Sprite* bg = createSpriteBG(parent.get(), "bg.png", {300, 400}, 2, 1.0f, 1.0f);

        EXPECT_EQ(bg->parent(), parent.get());
        EXPECT_EQ(bg->position(), Vec2(300, 400));
        EXPECT_EQ(bg->localZOrder(), 2);
        ASSERT_EQ(bg->children().size(), 2u);
        // Order counts: the copy on the low side, left or bottom, must be the first child.
        const Vec2 expected[] = {c.first, c.second};
        for (std::size_t i = 0; i < 2; ++i) {
            const auto* copy = dynamic_cast<const stage::Sprite*>(bg->children()[i].get());
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->fileName(), "bg.png");
            EXPECT_EQ(copy->position(), expected[i]);
            EXPECT_EQ(copy->isFlippedX(), c.flippedX);
            EXPECT_EQ(copy->isFlippedY(), !c.flippedX);
            EXPECT_EQ(copy->scaleX(), 1.0f);
            EXPECT_EQ(copy->localZOrder(), 0);
        }
    }
}

TEST(SceneHelpers, PlaySFXStopsThePreviousEffectAndPlaySoundStopsNothing) {
    resetGameGlobals();
    HeadlessEngine headless(packOptions());
    playSFX("TapItem.mp3");
    // Read before the next playSFX, which overwrites SFX with its own id.
    const unsigned first = SFX;
    playSFX("TapButton.mp3");
    const unsigned second = SFX;
    playSound("ViewDone.mp3");

    EXPECT_NE(first, second);
    std::vector<std::string> ops;
    for (const stage::AudioCall& call : headless.audioCalls()) {
        // A stop is told by its id and a play by its file, so one list of strings shows the order
        // of both.
        ops.push_back(call.op + " " + (call.op == "stopEffect" ? std::to_string(call.id) : call.file));
    }
    // Before the first effect the remembered id is 0.
    const std::vector<std::string> expected = {"stopEffect 0", "playEffect TapItem.mp3",
                                               "stopEffect " + std::to_string(first),
                                               "playEffect TapButton.mp3", "playEffect ViewDone.mp3"};
    EXPECT_EQ(ops, expected);
    std::vector<std::string> playing;
    // TapItem was stopped by the second playSFX, which leaves two effects playing. Their paths are
    // searched for the name, so a folder in front of it does no harm.
    for (const auto& effect : headless.audio().playingEffects()) playing.push_back(effect.path);
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_NE(playing[0].find("TapButton.mp3"), std::string::npos);
    EXPECT_NE(playing[1].find("ViewDone.mp3"), std::string::npos);
    EXPECT_EQ(SFX, second);
}

// The particle count is also the expected emission rate, whatever the duration.
struct BurstCase {
    const char* name;
    int width;
    int height;
    bool big;
    Vec2 expectedPosition;
    int particles;
    float duration;
    Vec2 variance;
};

TEST(SceneHelpers, SetParticleBurstsBigAtTheDesignCentreAndSmallAtThePoint) {
    const BurstCase kCases[] = {
        {.name = "big landscape",
         .width = 1024,
         .height = 768,
         .big = true,
         .expectedPosition = {512, 384},
         .particles = 100,
         .duration = 2.0f,
         .variance = {500, 800}},
        {.name = "big portrait",
         .width = 768,
         .height = 1024,
         .big = true,
         .expectedPosition = {384, 512},
         .particles = 100,
         .duration = 2.0f,
         .variance = {500, 800}},
        {.name = "small",
         .width = 1024,
         .height = 768,
         .big = false,
         .expectedPosition = {40, 60},
         .particles = 50,
         .duration = 0.3f,
         .variance = {100, 100}},
    };
    for (const BurstCase& c : kCases) {
        SCOPED_TRACE(c.name);
        resetGameGlobals();
        HeadlessEngine headless(packOptions(c.width, c.height));
        auto parent = stage::Node::create();
        // The same point goes to every case; a big burst must ignore it and take half the design
        // size, such as {512, 384} for 1024 x 768.
        setParticle(parent.get(), {40, 60}, c.big);

        ASSERT_EQ(parent->children().size(), 1u);
        const auto* burst = dynamic_cast<const stage::ParticleSystem*>(parent->children()[0].get());
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->position(), c.expectedPosition);
        EXPECT_EQ(burst->localZOrder(), 1000);
        EXPECT_EQ(burst->totalParticles(), c.particles);
        EXPECT_EQ(burst->duration(), c.duration);
        EXPECT_EQ(burst->emissionRate(), static_cast<float>(c.particles));
        const stage::ParticleConfig& config = burst->description();
        EXPECT_EQ(config.sourcePositionVariance, c.variance);
        EXPECT_EQ(config.speed, 20.0f);
        EXPECT_EQ(config.speedVariance, 5.0f);
        EXPECT_EQ(config.angleVariance, 360.0f);
        EXPECT_EQ(config.gravity, Vec2());
        EXPECT_EQ(config.rotationStartVariance, 180.0f);
        EXPECT_EQ(config.rotationEndVariance, 180.0f);
        EXPECT_EQ(burst->blendFunc(), stage::BlendFunc::additive());
        EXPECT_NE(burst->texture(), nullptr);
        if (c.big) {
            EXPECT_EQ(headless.audioCount("playEffect", "ViewDone.mp3"), 1);
        } else {
            // Either sound may be picked, so the two counts are added: exactly one must have
            // played. The engine is new for each case, so earlier bursts are not counted.
            EXPECT_EQ(headless.audioCount("playEffect", "Sparkle_1.mp3") +
                          headless.audioCount("playEffect", "Sparkle_2.mp3"),
                      1);
        }
    }
}

TEST(SceneHelpers, SmallBurstsPickEitherSparkleSound) {
    resetGameGlobals();
    HeadlessEngine headless(packOptions());
    auto parent = stage::Node::create();
    for (int i = 0; i < 40; ++i) setParticle(parent.get(), {}, false);
    // An even pick would give about 20 of each in 40 bursts. Asking for at least 6 leaves wide
    // room for chance, yet fails if one sound is hardly ever picked.
    EXPECT_GT(headless.audioCount("playEffect", "Sparkle_1.mp3"), 5);
    EXPECT_GT(headless.audioCount("playEffect", "Sparkle_2.mp3"), 5);
}

}  // namespace
