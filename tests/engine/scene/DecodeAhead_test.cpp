// When pictures are decoded: a sprite learns its size from the file's header, and its pixels
// are decoded ahead of drawing, a bounded number of pixels a step, while a new scene is still
// behind the black of its fade, or else when it is first drawn; never for a sprite that shows
// nothing.

#include "engine/scene/DecodeAhead.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/harness/HeadlessEngine.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace stage;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};

class DecodeAheadTest : public ::testing::Test {
protected:
    DecodeAheadTest() {
        for (int i = 0; i < 4; ++i) m_headless.writePicture(name(i), 100, 100, kRed);
    }

    static std::string name(int i) { return "tile" + std::to_string(i) + ".png"; }

    // A scene of four 100x100 sprites in a row along the bottom of the screen.
    std::shared_ptr<Scene> tiles() {
        auto scene = Scene::create();
        m_sprites.clear();
        for (int i = 0; i < 4; ++i) {
            auto sprite = Sprite::create(name(i));
            sprite->setPosition(60.0f + 110.0f * static_cast<float>(i), 60.0f);
            m_sprites.push_back(sprite.get());
            scene->addChild(std::move(sprite));
        }
        return scene;
    }

    [[nodiscard]] int decodedCount() const {
        int count = 0;
        for (const Sprite* sprite : m_sprites) count += sprite->texture()->isDecoded() ? 1 : 0;
        return count;
    }

    HeadlessEngine m_headless;
    std::vector<Sprite*> m_sprites;
};

TEST_F(DecodeAheadTest, SpendsTheStepsPixelsInTheOrderOfTheTree) {
    auto scene = tiles();
    DecodeAhead ahead;
    ahead.setPixelsPerStep(150 * 100);
    ahead.step(*scene, m_headless.engine().textures());
    EXPECT_EQ(decodedCount(), 1) << "one and a half pictures' worth";
    EXPECT_TRUE(m_sprites[0]->texture()->isDecoded());
    ahead.step(*scene, m_headless.engine().textures());
    EXPECT_EQ(decodedCount(), 3);
    ahead.step(*scene, m_headless.engine().textures());
    EXPECT_EQ(decodedCount(), 4);
}

TEST_F(DecodeAheadTest, PicturesThatShowNothingWait) {
    auto scene = tiles();
    m_sprites[0]->setScale(0.0f);
    m_sprites[1]->setVisible(false);
    // Opacity 0 and off the screen still count: such sprites tend to fade or slide in.
    m_sprites[2]->setOpacity(0);
    m_sprites[3]->setPosition(-500.0f, 60.0f);
    DecodeAhead ahead;
    ahead.decodeAllShown(*scene);
    EXPECT_FALSE(m_sprites[0]->texture()->isDecoded());
    EXPECT_FALSE(m_sprites[1]->texture()->isDecoded());
    EXPECT_TRUE(m_sprites[2]->texture()->isDecoded());
    EXPECT_TRUE(m_sprites[3]->texture()->isDecoded());

    auto hidden = Scene::create();
    hidden->setScaleX(0.0f);
    auto child = Sprite::create(name(0));
    Sprite* raw = child.get();
    hidden->addChild(std::move(child));
    ahead.decodeAllShown(*hidden);
    EXPECT_FALSE(raw->texture()->isDecoded()) << "nothing under a squeezed parent shows";
}

TEST_F(DecodeAheadTest, PicturesAskedForAheadAreDecodedWithWhatIsLeftOfAStep) {
    auto scene = tiles();
    // Asked for ahead, as a scene asks for what it will change to; shown by nothing yet.
    const std::shared_ptr<Texture> later = m_headless.engine().textures().addImageAhead(name(3));
    m_sprites[3]->setVisible(false);
    DecodeAhead ahead;
    ahead.setPixelsPerStep(350 * 100);
    ahead.step(*scene, m_headless.engine().textures());
    EXPECT_EQ(decodedCount(), 3) << "the pictures that show come first";
    EXPECT_FALSE(later->isDecoded());
    ahead.step(*scene, m_headless.engine().textures());
    EXPECT_TRUE(later->isDecoded());
}

TEST_F(DecodeAheadTest, TurnedOffItDecodesNothing) {
    auto scene = tiles();
    DecodeAhead ahead;
    ahead.setPixelsPerStep(0);
    ahead.step(*scene, m_headless.engine().textures());
    ahead.decodeAllShown(*scene);
    EXPECT_EQ(decodedCount(), 0);
}

TEST_F(DecodeAheadTest, DrawingDecodesOnlyPicturesThatReachTheFrame) {
    m_headless.director().decodeAhead().setPixelsPerStep(0);
    auto scene = tiles();
    m_sprites[1]->setScale(0.0f);
    m_sprites[2]->setPosition(-500.0f, 60.0f);
    m_headless.director().runWithScene(scene);
    EXPECT_EQ(decodedCount(), 0);
    const Image& frame = m_headless.render();
    EXPECT_EQ(frame.pixel(60, 768 - 60), kRed);
    EXPECT_TRUE(m_sprites[0]->texture()->isDecoded());
    EXPECT_FALSE(m_sprites[1]->texture()->isDecoded());
    EXPECT_FALSE(m_sprites[2]->texture()->isDecoded());
    EXPECT_TRUE(m_sprites[3]->texture()->isDecoded());
}

TEST_F(DecodeAheadTest, ASceneWithoutAFadeHasItsPicturesDecodedAsItStarts) {
    m_headless.director().runWithScene(tiles());
    EXPECT_EQ(decodedCount(), 4);
}

TEST_F(DecodeAheadTest, AFadedInSceneIsDecodedBehindTheBlackAFewPixelsAStep) {
    Director& director = m_headless.director();
    director.runWithScene(Scene::create());
    director.decodeAhead().setPixelsPerStep(100 * 100);
    director.replaceScene(tiles(), 1.0);
    EXPECT_EQ(decodedCount(), 0);
    m_headless.step();
    EXPECT_EQ(decodedCount(), 0) << "the step that built the scene decodes none of it";
    for (int step = 1; step <= 4; ++step) {
        m_headless.step();
        EXPECT_EQ(decodedCount(), step);
    }
    // All of it is ready long before the scene is first drawn, half-way through the fade.
    EXPECT_LT(m_headless.now(), 0.5);
}

}  // namespace
