/*
 * Checks how a texture cache loads, shares, refuses and drops PNG pictures, using small files held
 * in memory. A test asks for a picture by name, then looks at the pointer it gets, the byte count
 * and the captured log lines. Loading has two stages: the size is known and charged to the budget
 * at once, while the pixels are decoded on first use. Who still holds a shared pointer decides
 * what a purge or a tight budget frees, so keeping or dropping a result is part of the setup.
 */
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/platform/FileUtils.h"
#include "engine/render/PngCodec.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace stage {
namespace {

std::vector<std::uint8_t> tinyPng(int width, int height) {
    test::RawPng raw{width, height, PNG_COLOR_TYPE_RGB, 8, false, {}, {}, {}, {}};
    raw.rows.assign(static_cast<std::size_t>(height),
                    std::vector<std::uint8_t>(static_cast<std::size_t>(width) * 3, 9));
    return test::encodePng(raw);
}

class TextureCacheTest : public testing::Test {
protected:
    TextureCacheTest() {
        m_files.setSearchPaths({testing::TempDir() + "/no_textures_here"});
        m_files.addMemoryFile("ball.png", tinyPng(3, 2));
        m_files.addMemoryFile("star.png", tinyPng(5, 5));
        m_files.addMemoryFile("broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
    }

    // Declared before the cache because members are built in order and the cache is constructed
    // from it. Files that a test adds later are seen by the cache too.
    FileUtils m_files;
    TextureCache m_cache{m_files};
};

TEST_F(TextureCacheTest, DecodesOnceAndSharesTheTexture) {
    const std::shared_ptr<Texture> first = m_cache.addImage("ball.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "ball.png");
    EXPECT_EQ(first->size(), (Size{3, 2}));
    EXPECT_EQ(first->image().pixel(2, 1), (Color4B{9, 9, 9, 255}));
    EXPECT_EQ(m_cache.addImage("ball.png"), first);
    EXPECT_EQ(m_cache.find("ball.png"), first);
    EXPECT_EQ(m_cache.size(), 1u);
}

TEST_F(TextureCacheTest, ATextureHasItsSizeBeforeItsPixelsAreDecoded) {
    const std::shared_ptr<Texture> star = m_cache.addImage("star.png");
    ASSERT_NE(star, nullptr);
    EXPECT_FALSE(star->isDecoded());
    EXPECT_EQ(star->size(), (Size{5, 5}));
    EXPECT_EQ(m_cache.bytes(), 5u * 5 * 4) << "counted against the budget from the start";
    // Decoding works through the 25 pixels in portions: 10 are done here, and isDecoded() stays
    // false until image() finishes the other 15.
    EXPECT_EQ(star->decodeSome(10), 10u) << "two rows of five";
    EXPECT_FALSE(star->isDecoded());
    EXPECT_EQ(star->image().pixel(4, 4), (Color4B{9, 9, 9, 255}));
    EXPECT_TRUE(star->isDecoded());
}

// Damage that only inflating the data shows: the checksums match, the pixels cannot be had.
std::vector<std::uint8_t> pngWithDamagedPixelData() {
    std::vector<std::uint8_t> bytes = tinyPng(40, 30);
    constexpr std::size_t kDataStart = 8 + 25 + 8;  // signature, header chunk, data chunk's length and type
    // Bytes 33 to 36 hold the length of the chunk after the header, most significant byte first.
    // This relies on the encoder writing the pixel data chunk directly after the header.
    const std::size_t length = (std::size_t{bytes[33]} << 24) | (std::size_t{bytes[34]} << 16) |
                               (std::size_t{bytes[35]} << 8) | bytes[36];
    // The two bytes of zlib header stay intact. The 0xFF after them opens a deflate block of the
    // reserved type 3, which inflating rejects.
    for (std::size_t i = kDataStart + 2; i < kDataStart + length; ++i) bytes[i] = 0xFF;
    // A PNG checksum covers the chunk's type as well as its data, hence the start at 37 and the
    // length + 4. It is recomputed so that the damage gets past the checksum and shows when the
    // data is inflated.
    const auto crc = static_cast<std::uint32_t>(crc32(0, bytes.data() + 37, static_cast<uInt>(length + 4)));
    for (int i = 0; i < 4; ++i)
        bytes[kDataStart + length + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    return bytes;
}

TEST_F(TextureCacheTest, APictureWhosePixelsTurnOutDamagedDrawsNothingAtItsSize) {
    m_files.addMemoryFile("smudged.png", pngWithDamagedPixelData());
    test::LogCapture log;
    const std::shared_ptr<Texture> smudged = m_cache.addImage("smudged.png");
    ASSERT_NE(smudged, nullptr);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(smudged->size(), (Size{40, 30}));

    EXPECT_TRUE(smudged->image().empty());
    EXPECT_TRUE(smudged->image().empty());
    ASSERT_EQ(log.lines().size(), 1u) << "found once, while decoding";
    EXPECT_EQ(log.countTagged("texture"), 1u);
    EXPECT_NE(log.lines()[0].find("cannot use smudged.png: damaged ("), std::string::npos) << log.lines()[0];
    EXPECT_EQ(smudged->size(), (Size{40, 30}));
    EXPECT_EQ(m_cache.bytes(), 0u) << "it holds no pixels";
    EXPECT_EQ(m_cache.addImage("smudged.png"), smudged) << "and is not read again";
}

TEST_F(TextureCacheTest, CachedTextureOutlivesItsFile) {
    const std::shared_ptr<Texture> first = m_cache.addImage("ball.png");
    m_files.addMemoryFile("ball.png", {});
    EXPECT_EQ(m_cache.addImage("ball.png"), first);
}

TEST_F(TextureCacheTest, FailedLoadsGiveNullAndOneTextureLine) {
    for (const char* name : {"missing.png", "broken.png"}) {
        SCOPED_TRACE(name);
        test::LogCapture log;
        EXPECT_EQ(m_cache.addImage(name), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.countTagged("texture"), 1u);
        EXPECT_NE(log.lines()[0].find(name), std::string::npos);
    }
    EXPECT_EQ(m_cache.size(), 0u);
    EXPECT_EQ(m_cache.find("missing.png"), nullptr);
}

TEST_F(TextureCacheTest, EmptyNameGivesNullQuietly) {
    test::LogCapture log;
    EXPECT_EQ(m_cache.addImage(""), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsOnlyHeldTextures) {
    const std::shared_ptr<Texture> held = m_cache.addImage("ball.png");
    // The star's pointer is dropped as soon as this check ends, which leaves the cache as its sole
    // holder; ball.png stays held by the test.
    ASSERT_NE(m_cache.addImage("star.png"), nullptr);
    ASSERT_EQ(m_cache.size(), 2u);

    m_cache.removeUnusedTextures();
    EXPECT_EQ(m_cache.size(), 1u);
    EXPECT_EQ(m_cache.find("ball.png"), held);
    EXPECT_EQ(m_cache.find("star.png"), nullptr);
}

TEST_F(TextureCacheTest, APurgeFreesWhatNobodyHoldsAndHandsHeldTexturesOutAgain) {
    const std::shared_ptr<Texture> held = m_cache.addImage("ball.png");
    std::weak_ptr<Texture> unheld = m_cache.addImage("star.png");
    m_cache.removeAllTextures();
    EXPECT_EQ(m_cache.size(), 0u);
    EXPECT_EQ(m_cache.bytes(), 0u);
    EXPECT_TRUE(unheld.expired());
    EXPECT_EQ(held->size(), (Size{3, 2}));
    EXPECT_EQ(held->image().pixel(2, 1), (Color4B{9, 9, 9, 255}));

    // Read from its file again, the held picture would be decoded a second time.
    m_files.addMemoryFile("ball.png", tinyPng(7, 7));
    // The file now holds a 7x7 picture, so getting the same pointer back shows that the cache kept
    // track of the held texture without owning it. Its 24 bytes count against the budget again
    // from here.
    EXPECT_EQ(m_cache.addImage("ball.png"), held);
    EXPECT_EQ(m_cache.bytes(), 3u * 2 * 4);
    const std::shared_ptr<Texture> star = m_cache.addImage("star.png");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->size(), (Size{5, 5}));
}

TEST_F(TextureCacheTest, AFailedPictureIsRememberedUntilTheCacheIsPurged) {
    test::LogCapture log;
    for (int frame = 0; frame < 100; ++frame) EXPECT_EQ(m_cache.addImage("broken.png"), nullptr);
    EXPECT_EQ(log.countTagged("texture"), 1u) << "asked for every frame, tried once";

    m_files.addMemoryFile("broken.png", tinyPng(2, 2));
    // The file is good by now, yet the answer stays null: removeUnusedTextures() does not forget a
    // failure, removeAllTextures() does. The load that then succeeds adds no log line.
    EXPECT_EQ(m_cache.addImage("broken.png"), nullptr);
    m_cache.removeUnusedTextures();
    EXPECT_EQ(m_cache.addImage("broken.png"), nullptr);
    m_cache.removeAllTextures();
    ASSERT_NE(m_cache.addImage("broken.png"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(TextureCacheTest, AMissingPictureIsSaidOnceHoweverOftenTheCacheIsPurged) {
    test::LogCapture log;
    for (int scene = 0; scene < 3; ++scene) {
        // Purging before each request gives three separate failures; the exact list below allows
        // one line in total, not one per round.
        m_cache.removeAllTextures();
        EXPECT_EQ(m_cache.addImage("missing.png"), nullptr);
    }
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[texture] cannot use missing.png: not found"});
}

TEST_F(TextureCacheTest, FilesThatAreNotPicturesAreRefusedUnread) {
    m_files.addMemoryFile("gif.png", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0});
    std::vector<std::uint8_t> huge = tinyPng(1, 1);
    // A valid 1x1 picture padded with zeros to one byte past the limit, so its length is the
    // reason to refuse it.
    huge.resize(kMaxPictureFileBytes + 1);
    m_files.addMemoryFile("huge.png", std::move(huge));
    for (const char* name : {"gif.png", "huge.png"}) {
        SCOPED_TRACE(name);
        test::LogCapture log;
        EXPECT_EQ(m_cache.addImage(name), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(std::string("cannot use ") + name), std::string::npos)
            << log.lines()[0];
    }
}

// Room for 30 pixels: ball.png (6) and one 5x5 star (25) do not fit together.
class SmallTextureBudget : public TextureCacheTest {
protected:
    TextureCache m_small{m_files, 30 * 4};
};

TEST_F(SmallTextureBudget, APictureBeyondTheBudgetIsRefusedWhileTheOthersAreShown) {
    // Holding this pointer keeps ball.png from being evicted. Its 24 bytes and the star's 100 make
    // 124, over the budget of 120, so the star is refused.
    const std::shared_ptr<Texture> shown = m_small.addImage("ball.png");
    ASSERT_NE(shown, nullptr);
    test::LogCapture log;
    EXPECT_EQ(m_small.addImage("star.png"), nullptr);
    EXPECT_EQ(log.countTagged("texture"), 1u);
    EXPECT_LE(m_small.bytes(), 30u * 4);
    EXPECT_EQ(m_small.find("ball.png"), shown);
}

TEST_F(SmallTextureBudget, PicturesNobodyShowsMakeRoomForANewOne) {
    // The result is not kept, so the cache may evict ball.png for the star, and the count ends at
    // 100 bytes instead of 124.
    ASSERT_NE(m_small.addImage("ball.png"), nullptr);
    const std::shared_ptr<Texture> star = m_small.addImage("star.png");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(m_small.find("ball.png"), nullptr);
    EXPECT_EQ(m_small.bytes(), 25u * 4);
}

TEST_F(SmallTextureBudget, AnyNumberOfPicturesStaysWithinTheBudget) {
    std::vector<std::shared_ptr<Texture>> shown;
    for (int i = 0; i < 40; ++i) {
        const std::string name = "tile" + std::to_string(i) + ".png";
        m_files.addMemoryFile(name, tinyPng(2, 2));
        // Keeping the pointers stops the cache from making room. Seven tiles of 16 bytes take 112;
        // an eighth would need 128 of the 120, so the other 33 requests give null.
        if (auto texture = m_small.addImage(name)) shown.push_back(std::move(texture));
        ASSERT_LE(m_small.bytes(), 30u * 4) << name;
    }
    EXPECT_EQ(shown.size(), 7u) << "as many 2x2 tiles as fit in 30 pixels";
}

}  // namespace
}  // namespace stage
