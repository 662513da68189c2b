// Drawing the node tree through the director, and the nodes with pictures of their own.

#include <cstring>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PngCodec.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace stage;

namespace {

// Collects the log lines written during its lifetime. The sink holds a pointer to this object, so
// it must not be copied or moved while in use. The destructor removes the sink instead of putting
// an earlier one back, so two of them cannot be nested.
struct LogCounter {
    std::vector<std::string> lines;
    LogCounter() {
        setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCounter() { setLogSink(nullptr); }
};

constexpr Color4B kRed{255, 0, 0, 255};

// The text starts directly after the opening parenthesis because an XML declaration is allowed
// only at the very beginning of a document. Particles leave in all directions at a speed of 50 and
// live for 1 s, and the bounds in the test that loads this follow from those numbers.
const char* kSparkDescription = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><real>30</real>
<key>duration</key><real>-1</real>
<key>emitterType</key><real>0</real>
<key>particleLifespan</key><real>1</real>
<key>speed</key><real>50</real>
<key>angleVariance</key><real>360</real>
<key>startParticleSize</key><real>8</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>
<key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>
<key>finishColorAlpha</key><real>1</real>
<key>blendFuncSource</key><integer>770</integer>
<key>blendFuncDestination</key><integer>1</integer>
<key>textureFileName</key><string>spark.png</string>
</dict></plist>)";

}  // namespace

TEST(Sprite, MissingEmptyOrCorruptPictureGivesAnEmptySpriteAndOneLogLine) {
    HeadlessEngine headless;
    // The content begins with the PNG signature, so a check of the first bytes alone would let it
    // through; the failure has to come from what follows.
    headless.writeFile("corrupt.png", "\x89PNG\r\n\x1a\nnot really");
    struct Case {
        const char* file;
        std::size_t logLines;
    };
    for (const Case c : {Case{"", 0}, Case{"missing.png", 1}, Case{"corrupt.png", 1}}) {
        // Made anew for each row, so its count covers a single Sprite::create. An empty name is a
        // valid way to ask for no picture and logs nothing, while a picture that cannot be had
        // logs once.
        LogCounter log;
        auto sprite = Sprite::create(c.file);
        EXPECT_EQ(sprite->texture(), nullptr) << c.file;
        EXPECT_EQ(sprite->contentSize(), (Size{})) << c.file;
        EXPECT_EQ(log.lines.size(), c.logLines) << c.file;
    }
}

TEST(Sprite, ReTexturingUpdatesTheContentSize) {
    HeadlessEngine headless;
    headless.writePicture("a.png", 30, 20);
    headless.writePicture("b.png", 64, 8);
    auto sprite = Sprite::create("a.png");
    EXPECT_EQ(sprite->contentSize(), (Size{30, 20}));
    sprite->setTexture("b.png");
    EXPECT_EQ(sprite->contentSize(), (Size{64, 8}));
    EXPECT_EQ(sprite->fileName(), "b.png");
    // A picture that fails to load also resets the size, instead of leaving the 64 by 8 of the one
    // before.
    sprite->setTexture("gone.png");
    EXPECT_EQ(sprite->contentSize(), (Size{}));
}

// The window is twice as wide as the design area and just as high, so the two axes are scaled
// differently.
TEST(Sprite, DrawsWhereTheExactFitMapsIt) {
    HeadlessEngine::Options options;
    options.width = 2048;
    options.height = 768;
    HeadlessEngine headless(options);
    headless.writePicture("red.png", 100, 100, kRed);
    auto scene = Scene::create();
    auto sprite = Sprite::create("red.png");
    sprite->setPosition(100, 668);  // top-left quarter of the design area
    scene->addChild(sprite);
    headless.director().runWithScene(scene);
    const Image& frame = headless.render();
    ASSERT_EQ(frame.width(), 2048);
    // x is stretched twice: design 50..150 covers pixels 100..300; y is not.
    EXPECT_EQ(frame.pixel(110, 60), kRed);
    // Design y points up and pixel rows count down: the sprite spans y 618 to 718, which is rows
    // 50 to 150. The probes lie 10 pixels inside or outside the edges, so rounding at an edge does
    // not matter.
    EXPECT_EQ(frame.pixel(290, 140), kRed);
    EXPECT_NE(frame.pixel(90, 60), kRed);
    EXPECT_NE(frame.pixel(310, 60), kRed);
    EXPECT_NE(frame.pixel(200, 160), kRed);
}

TEST(Sprite, InvisibleOrTransparentDrawsNothing) {
    HeadlessEngine headless;
    headless.writePicture("red.png", 100, 100, kRed);
    auto scene = Scene::create();
    auto hidden = Sprite::create("red.png");
    hidden->setPosition(512, 384);
    hidden->setVisible(false);
    auto clear = Sprite::create("red.png");
    clear->setPosition(200, 200);
    clear->setOpacity(0);
    scene->addChild(hidden);
    scene->addChild(clear);
    headless.director().runWithScene(scene);
    const Image& frame = headless.render();
    EXPECT_EQ(frame.pixel(512, 384), (Color4B{0, 0, 0, 255}));
    // The sprite at design y 200 is centred on row 768 - 200 = 568.
    EXPECT_EQ(frame.pixel(200, 568), (Color4B{0, 0, 0, 255}));
}

TEST(Director, AFrameNeverShowsTheOneBefore) {
    HeadlessEngine headless;
    headless.writePicture("red.png", 1024, 768, kRed);
    auto scene = Scene::create();
    auto background = Sprite::create("red.png");
    background->setPosition(512, 384);
    // The scene takes over the shared pointer below, so a raw one is kept for moving the sprite
    // later. It stays valid as long as the scene does.
    Sprite* raw = background.get();
    scene->addChild(std::move(background));
    headless.director().runWithScene(scene);
    // The picture is as large as the design area and opaque, so this frame is red up to its corner
    // and anything left over from it would show in the next.
    EXPECT_EQ(headless.render().pixel(0, 0), kRed);
    // Once the picture no longer covers the frame, the uncovered strip is cleared again.
    raw->setPositionX(522);
    // Moved right by 10, the picture starts at column 10: column 5 has to be black again and
    // column 15 is still covered.
    const Image& frame = headless.render();
    EXPECT_EQ(frame.pixel(5, 100), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(frame.pixel(15, 100), kRed);
}

TEST(Label, StaysCrispWhenTheWindowStretchesIt) {
    HeadlessEngine::Options options;
    options.width = 2048;
    options.height = 1536;
    HeadlessEngine headless(options);
    auto scene = Scene::create();
    auto label = Label::createWithSystemFont("Soft edges", "arial", 40);
    label->setPosition(300, 300);
    Label* raw = label.get();
    scene->addChild(std::move(label));
    headless.director().runWithScene(scene);
    // Smoothing is turned on for the scene on purpose, since the label has to stay sharp in spite
    // of it. With nearest sampling the check below would prove nothing.
    headless.director().setSampling(Sampling::Bilinear);
    const Image& frame = headless.render();
    // Twice the design size: each glyph texel fills two by two pixels of one value, where
    // smoothing would mix neighbours into every second pixel.
    const Rect box = raw->boundingBox();
    int differing = 0, lit = 0;
    // The box is in design units with y up, so its top edge is at row 2 * (768 - maxY). Both loops
    // go by two, which visits each block of two by two pixels once, at its upper left pixel.
    for (int y = static_cast<int>(2 * (768 - box.maxY())); y < static_cast<int>(2 * (768 - box.minY()));
         y += 2) {
        for (int x = static_cast<int>(2 * box.minX()); x < static_cast<int>(2 * box.maxX()); x += 2) {
            const Color4B c = frame.pixel(x, y);
            lit += c.r > 0 ? 1 : 0;
            // A block counts as mixed if its right or lower neighbour differs from the first
            // pixel.
            differing += c == frame.pixel(x + 1, y) && c == frame.pixel(x, y + 1) ? 0 : 1;
        }
    }
    // Without this, a label that drew nothing would pass, as an all-black area has no differing
    // blocks.
    EXPECT_GT(lit, 100);
    EXPECT_EQ(differing, 0);
}

TEST(RenderTexture, SavesAnUprightPngWithAlpha) {
    HeadlessEngine headless;
    headless.writePicture("red.png", 10, 10, kRed);
    auto canvas = RenderTexture::create(40, 30);
    auto stamp = Sprite::create("red.png");
    // The stamp covers x 0 to 10 and y 20 to 30 of a canvas 30 high, which is rows 0 to 10 in the
    // file. Written upside down, it would land in rows 20 to 30 and the check at (2, 2) would
    // fail.
    stamp->setPosition(5, 25);  // near the top-left corner in canvas space (y up)
    canvas->beginWithClear(0, 0, 0, 0);
    canvas->drawNode(*stamp);
    canvas->end();
    const std::string path = headless.writablePath() + "canvas.png";
    ASSERT_TRUE(canvas->saveToFile(path));
    // The file is read back and decoded, so the checks cover what was written and not the canvas
    // in memory.
    const auto bytes = headless.engine().files().readFile(path);
    ASSERT_TRUE(bytes);
    const auto image = decodePng(*bytes, path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 40);
    EXPECT_EQ(image->height(), 30);
    EXPECT_EQ(image->pixel(2, 2), kRed);
    // A spot the stamp does not reach keeps the transparency it was cleared to.
    EXPECT_EQ(image->pixel(30, 25).a, 0);
}

TEST(RenderTexture, ShowsAllThatWasDrawnIntoIt) {
    // What was drawn since the canvas was last cleared must show, and nothing of what was
    // cleared away: the canvas is drawn turned and scaled in a frame, and compared with its
    // pixels drawn the same way without knowing where it holds anything.
    HeadlessEngine headless;
    headless.writePicture("red.png", 10, 10, kRed);
    auto scene = Scene::create();
    auto canvas = RenderTexture::create(64, 48);
    canvas->setPosition(512, 384);
    canvas->setScale(5.0f);
    canvas->setRotation(12.0f);
    scene->addChild(canvas);
    headless.director().runWithScene(scene);
    auto stamp = Sprite::create("red.png");
    // One sprite serves for all stamps: drawNode puts its pixels on the canvas at once, so moving
    // it afterwards leaves earlier stamps where they are.
    const auto stampAt = [&](float x, float y) {
        stamp->setPosition(x, y);
        canvas->drawNode(*stamp);
    };
    struct Step {
        const char* name;
        std::function<void()> draw;
    };
    // The steps share one canvas and depend on their order: the second adds to what the first left
    // there, and the later two clear it. A frame is drawn after each one, so a record of the drawn
    // area that was not brought up to date between frames would show as missing or extra pixels.
    const Step steps[] = {
        {"two stamps", [&] { stampAt(10, 10), stampAt(50, 30); }},
        {"a third one after a frame", [&] { stampAt(30, 45); }},
        {"cleared to transparent, one stamp", [&] { canvas->clear(0, 0, 0, 0), stampAt(60, 5); }},
        {"cleared to a colour", [&] { canvas->clear(0, 1, 0, 0.5f); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        canvas->begin();
        step.draw();
        canvas->end();
        const Image& frame = headless.render();
        // The comparison picture starts as opaque black, like an empty frame, and gets the whole
        // canvas, 64 by 48, drawn with the same sampling. The canvas's own transform is applied
        // first and the one from design to pixels after it, as when the node is drawn in the
        // scene.
        Image expected(frame.width(), frame.height());
        expected.clear({0, 0, 0, 255});
        QuadStyle style;
        style.sampling = headless.director().sampling();
        raster::drawImage(expected, canvas->image(), {64, 48},
                          headless.director().designToPixelTransform().after(canvas->nodeToParentTransform()),
                          style);
        // Every byte has to match, four to a pixel. The width is cast first so that the whole
        // product is computed as a size_t.
        ASSERT_EQ(std::memcmp(frame.data(), expected.data(),
                              static_cast<std::size_t>(frame.width()) * frame.height() * 4),
                  0);
    }
}

TEST(RenderTexture, DrawingOutsideBeginAndEndDoesNothing) {
    HeadlessEngine headless;
    headless.writePicture("red.png", 10, 10, kRed);
    auto canvas = RenderTexture::create(20, 20);
    auto stamp = Sprite::create("red.png");
    stamp->setPosition(10, 10);
    canvas->drawNode(*stamp);
    // A new canvas is transparent, so an alpha of 0 in the middle of where the stamp would be
    // means that nothing was drawn.
    EXPECT_EQ(canvas->image().pixel(10, 10).a, 0);
}

TEST(Label, RendersItsTextWithAShadow) {
    HeadlessEngine headless;
    auto label = Label::createWithSystemFont("Ad is", "arial", 50);
    EXPECT_GT(label->contentSize().width, 50.0f);
    EXPECT_GT(label->contentSize().height, 30.0f);
    label->enableShadow({0, 0, 0, 255}, {2, -2});
    // An empty string has no size at all, not even the height of a line. Setting a text again
    // afterwards checks that the label recovers from that and still has its shadow.
    label->setString("");
    EXPECT_EQ(label->contentSize(), (Size{}));
    label->setString("Resources are");
    EXPECT_EQ(label->string(), "Resources are");
    auto scene = Scene::create();
    // The blue layer is added first and so lies behind the label. It makes the shadow countable:
    // on the black of an empty frame, dark pixels would be found everywhere.
    scene->addChild(LayerColor::create({0, 0, 255, 255}));
    label->setPosition(512, 384);
    Label* raw = label.get();
    scene->addChild(std::move(label));
    headless.director().runWithScene(scene);
    const Image& frame = headless.render();
    const Rect box = raw->boundingBox();
    int white = 0, dark = 0;
    for (int y = static_cast<int>(768 - box.maxY()); y < static_cast<int>(768 - box.minY()); ++y) {
        for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x) {
            const Color4B c = frame.pixel(x, y);
            // Blue is left out of the test for white, since it is full in the background too; red
            // and green tell the two apart. The test for dark does need blue, because the
            // background has no red or green either.
            white += c.r > 200 && c.g > 200 ? 1 : 0;
            dark += c.r < 30 && c.g < 30 && c.b < 30 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 100);
    EXPECT_GT(dark, 20);
}

// The first file breaks off in the middle of its dictionary and the second does not exist. Both
// have to give a system that can still be stepped and drawn, just without particles.
TEST(ParticleSystem, MalformedOrMissingDescriptionEmitsNothing) {
    HeadlessEngine headless;
    headless.writeFile("broken.plist", "<plist><dict><key>maxParticles</key>");
    for (const char* file : {"broken.plist", "missing.plist"}) {
        // Set up before the system is created, so it catches a line logged while loading. After 60
        // steps the count is still one, so the problem is not reported again in each step.
        LogCounter log;
        auto scene = Scene::create();
        auto system = ParticleSystem::create(file);
        ParticleSystem* raw = system.get();
        scene->addChild(std::move(system));
        headless.director().runWithScene(scene);
        headless.step(60);
        EXPECT_EQ(raw->particleCount(), 0) << file;
        EXPECT_EQ(log.lines.size(), 1u) << file;
        (void)headless.render();
    }
}

TEST(ParticleSystem, DescriptionFileEmitsAndDrawsAdditively) {
    HeadlessEngine headless;
    headless.writeFile("spark.plist", kSparkDescription);
    headless.writePicture("spark.png", 8, 8, {255, 255, 255, 255});
    auto scene = Scene::create();
    auto system = ParticleSystem::create("spark.plist");
    ParticleSystem* raw = system.get();
    system->setPosition(512, 384);
    scene->addChild(std::move(system));
    headless.director().runWithScene(scene);
    // Half a second is less than the lifespan of 1 s, so no particle has died yet, and the upper
    // bound is the description's maximum of 30.
    headless.step(30);
    EXPECT_EQ(raw->blendFunc(), BlendFunc::additive());
    EXPECT_GT(raw->particleCount(), 10);
    EXPECT_LE(raw->particleCount(), 30);
    const Image& frame = headless.render();
    int lit = 0;
    // The window reaches 50 pixels to each side of the system at (512, 384). In half a second at
    // speed 50 a particle gets 25 away, so they all lie well inside it.
    for (int y = 334; y < 434; ++y) {
        for (int x = 462; x < 562; ++x) lit += frame.pixel(x, y).r > 0 ? 1 : 0;
    }
    EXPECT_GT(lit, 50);
    raw->stopSystem();
    // A stopped system gives off nothing new but lets its living particles finish. Ninety steps
    // are 1.5 s, longer than the 1 s that the youngest one has left.
    headless.step(90);
    EXPECT_EQ(raw->particleCount(), 0);
}

TEST(ParticleSystem, AdditiveParticlesAddTheirPremultipliedColourOnce) {
    // A still particle of a half-transparent white picture over the black frame: additive light
    // adds the picture's premultiplied colour, half white, not a quarter.
    HeadlessEngine headless;
    // Size and colour are the same at start and finish, so the particle looks alike at whatever
    // age it is drawn. A size of 16 matches the picture below, and a life of 10 s far outlasts the
    // two steps.
    headless.writeFile("glow.plist", R"(<plist version="1.0"><dict>
<key>maxParticles</key><real>1</real><key>duration</key><real>-1</real>
<key>particleLifespan</key><real>10</real><key>startParticleSize</key><real>16</real>
<key>finishParticleSize</key><real>16</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>
<key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>
<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>1</real>
<key>finishColorBlue</key><real>1</real><key>finishColorAlpha</key><real>1</real>
<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
<key>textureFileName</key><string>glow.png</string>
</dict></plist>)");
    headless.writePicture("glow.png", 16, 16, {255, 255, 255, 128});
    auto scene = Scene::create();
    auto system = ParticleSystem::create("glow.plist");
    // At 1000 a second, a step of 1/60 s is due about 16 particles, and the maximum of 1 cuts that
    // down to a single one. Two overlapping particles would add up to a brighter pixel.
    system->setEmissionRate(1000);  // born in the first step
    system->setPosition(512, 384);
    scene->addChild(std::move(system));
    headless.director().runWithScene(scene);
    headless.step(2);
    // An alpha of 128 makes the white 128 once premultiplied, and over black the sum stays 128.
    // Multiplying by alpha a second time would give about 64.
    EXPECT_EQ(headless.render().pixel(512, 384), (Color4B{128, 128, 128, 255}));
}

TEST(ParticleSystem, FreeParticlesStayBehindWhenTheSystemMoves) {
    HeadlessEngine headless;
    auto scene = Scene::create();
    auto system = ParticleSystem::createWithTotalParticles(1);
    ParticleSystem* raw = system.get();
    // A rate of 100 is more than one particle a step, so the single one allowed is born at once.
    // With a life of 10 s, it is still the same particle at index 0 when the position is read
    // again.
    system->setEmissionRate(100);
    system->setLife(10);
    system->setStartSize(4);
    scene->addChild(std::move(system));
    headless.director().runWithScene(scene);
    raw->setPosition(100, 100);
    headless.step(2);
    ASSERT_EQ(raw->particleCount(), 1);
    const Vec2 born = raw->emitter().particle(0).pos;
    raw->setPosition(300, 100);
    headless.step(2);
    // The stored position does not follow the node: the system moved 200 to the right and the
    // particle's x stayed as it was at birth.
    EXPECT_NEAR(raw->emitter().particle(0).pos.x, born.x, 1e-3f);
}
