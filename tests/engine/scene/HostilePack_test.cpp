// A pack made to hurt: picture headers that claim gigabytes, a picture file of 3 GiB, a particle
// description that asks for a hundred thousand particles living 1e-38 seconds. Scenes built from
// it must stay within fixed bounds of memory and of work per step; the bounds are checked as
// counts and sizes, never as times.

#include <zlib.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/render/PngCodec.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace stage;

namespace {

// Most significant byte first, as PNG stores its numbers: 16384 becomes 00 00 40 00.
void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// Writes one PNG chunk. The length counts the data alone, while the checksum covers the type and
// the data together. Both must be right, or the picture could be refused as damaged before its
// claimed size matters. The type must have at least four characters, since exactly four are read.
void appendChunk(std::string& out, const char* type, const std::string& data) {
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    appendBigEndian(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                          static_cast<uInt>(typed.size()))));
}

// A well-formed PNG header claiming an RGBA picture of this size, followed by no pixel data.
std::string claimedPicture(std::uint32_t width, std::uint32_t height) {
    std::string header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    // The explicit length is needed because the bytes include zeros; without it the string would
    // end after the second byte.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    std::string png(kPngSignature);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IEND", "");
    return png;
}

// Each number is far outside a sensible range, and the texture is one of the pictures that cannot
// be loaded, so the storm has to run without one.
constexpr const char* kStorm = R"(<plist version="1.0"><dict>
<key>maxParticles</key><real>1e9</real>
<key>particleLifespan</key><real>1e-38</real>
<key>duration</key><real>-1</real>
<key>startParticleSize</key><real>1e30</real>
<key>speed</key><real>1e30</real>
<key>textureFileName</key><string>bomb0.png</string>
</dict></plist>)";

class HostilePack : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test starts with its own pack and
    // nothing remembered from earlier failures.
    HostilePack() {
        // Decoded at four bytes a pixel, each picture would take 16384 * 16384 * 4 bytes, which is
        // 1 GiB, though its file is tiny.
        for (int i = 0; i < 20; ++i)
            m_headless.writeFile("bomb" + std::to_string(i) + ".png", claimedPicture(16384, 16384));
        m_headless.writeFile("huge.png", std::string(kPngSignature));
        // Growing the file fills it with zeros, which takes hardly any disk space where sparse
        // files are supported. The wide type matters, as 3 << 30 does not fit in a 32-bit int.
        std::filesystem::resize_file(m_headless.fixtureDir() + "huge.png", std::uintmax_t{3} << 30);
        m_headless.writeFile("storm.plist", kStorm);
    }

    HeadlessEngine m_headless;
};

TEST_F(HostilePack, PicturesAskedForEveryFrameAreTriedOnceAndTakeNoMemory) {
    auto scene = Scene::create();
    // Taken before the move below, which hands the scene to the director. The pointer stays usable
    // while the director keeps the scene.
    Scene* raw = scene.get();
    m_headless.director().runWithScene(std::move(scene));
    std::vector<std::string> lines;
    const LogSink previous = setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    for (int frame = 0; frame < 60; ++frame) {
        // Sprites pile up in the scene: 21 requests a frame over 60 frames make 1260, for only 21
        // different files.
        for (int i = 0; i < 20; ++i) raw->addChild(Sprite::create("bomb" + std::to_string(i) + ".png"));
        raw->addChild(Sprite::create("huge.png"));
        m_headless.step();
    }
    // The sink refers to the local lines, so the previous one has to be back before they go out of
    // scope.
    setLogSink(previous);
    // Twenty claimed pictures and the huge one.
    EXPECT_EQ(lines.size(), 21u) << "one line per bad picture, however often it is asked for";
    EXPECT_EQ(m_headless.engine().textures().bytes(), 0u);
}

TEST_F(HostilePack, ParticleDescriptionsThatCannotBeReadAreSaidOnceAndEmitNothing) {
    // Breaks off in the middle of a value, so the file exists but cannot be parsed.
    m_headless.writeFile("torn.plist", "<plist><dict><key>speed</key><real>4");
    auto scene = Scene::create();
    Scene* raw = scene.get();
    m_headless.director().runWithScene(std::move(scene));
    std::vector<std::string> lines;
    const LogSink previous = setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    for (int burst = 0; burst < 10; ++burst) {
        for (const char* name : {"missing.plist", "torn.plist"}) {
            auto system = ParticleSystem::create(name);
            // An empty file name is how a system shows that its description was not taken up; it
            // is still a valid node that can be added and stepped.
            EXPECT_EQ(system->fileName(), "");
            raw->addChild(std::move(system));
        }
        m_headless.step();
    }
    // Restored ahead of the assertion below, which would leave the function early on failure and
    // skip this.
    setLogSink(previous);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[particle] cannot use missing.plist: not found");
    // rfind with position 0 tests for a prefix, so the parser's own wording after it is left open.
    EXPECT_EQ(lines[1].rfind("[particle] cannot use torn.plist: damaged (not a readable XML document", 0), 0u)
        << lines[1];
    // The cast is sound because only particle systems were added to this scene.
    for (const auto& child : raw->children())
        EXPECT_EQ(static_cast<ParticleSystem*>(child.get())->emitter().particlesBorn(), 0u);
}

TEST_F(HostilePack, TheParticleStormStaysWithinItsCapsEveryStep) {
    auto scene = Scene::create();
    auto storm = ParticleSystem::create("storm.plist");
    ParticleSystem* raw = storm.get();
    scene->addChild(std::move(storm));
    m_headless.director().runWithScene(std::move(scene));

    // The counter is a running total, so births are measured as the difference between steps,
    // starting from whatever was born before the first.
    std::uint64_t born = raw->emitter().particlesBorn();
    for (int frame = 0; frame < 120; ++frame) {
        m_headless.step();
        const std::uint64_t now = raw->emitter().particlesBorn();
        ASSERT_LE(now - born, static_cast<std::uint64_t>(kMaxBirthsPerUpdate)) << "frame " << frame;
        born = now;
    }
    // Without this, a storm that emitted nothing would pass every upper limit.
    EXPECT_GT(born, 0u);
    EXPECT_LE(raw->totalParticles(), kParticleLimit);
    EXPECT_LE(raw->description().startParticleSize, 1.0e4f);
    EXPECT_EQ(raw->texture(), nullptr);
    // What the storm may hold at most, with the pictures the cache may hold: the memory bound.
    EXPECT_LT(sizeof(Particle) * static_cast<std::size_t>(raw->totalParticles()) + kTextureBudgetBytes,
              std::size_t{200} << 20);
}

}  // namespace
