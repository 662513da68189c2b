#include "tools/artgen/PictureMaker.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <optional>

#include "tools/artgen/tests/Entries.h"
#include "tools/artgen/tests/TempFolder.h"

namespace artgen {
namespace {

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    [[nodiscard]] std::uint8_t alpha(int x, int y) const {
        return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                        4 +
                    3];
    }
};

// Reads the file back through libpng itself, not through anything of the generator.
std::optional<Decoded> decode(const std::filesystem::path& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    Decoded decoded{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    decoded.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr)) return std::nullopt;
    return decoded;
}

using entries::background;
using entries::picture;

int countWhite(const Decoded& image) {
    int white = 0;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] > 250 && image.rgba[i + 1] > 250 && image.rgba[i + 2] > 250 &&
            image.rgba[i + 3] > 250)
            ++white;
    }
    return white;
}

class PictureMakerTest : public ::testing::Test {
protected:
    Decoded makeAndDecode(const AssetEntry& entry, const std::string& font = VL_ARTGEN_FONT) {
        PictureMaker maker(font);
        const auto path = folder / entry.fileName;
        EXPECT_TRUE(maker.make(entry).savePng(path.string()));
        auto decoded = decode(path);
        EXPECT_TRUE(decoded.has_value()) << entry.fileName << " is no readable PNG";
        return decoded.value_or(Decoded{});
    }
    TempFolder folder;
};

TEST_F(PictureMakerTest, WritesAPngOfTheEntrysSize) {
    const AssetEntry entries[] = {
        picture("MS_play.png", 220, 120, "box"),    picture("Tick.png", 60, 60, "round"),
        picture("LS_Next.png", 100, 120, "arrow"),  picture("star1.png", 32, 32, "star"),
        picture("brush.png", 40, 40, "disc"),       picture("LoadingText.png", 200, 50, "text"),
        picture("LoadingTextDot.png", 1, 1, "box"), background("LS_Bg.png", 1024, 768),
    };
    for (const AssetEntry& entry : entries) {
        SCOPED_TRACE(entry.fileName);
        const Decoded image = makeAndDecode(entry);
        EXPECT_EQ(image.width, entry.width);
        EXPECT_EQ(image.height, entry.height);
    }
}

TEST_F(PictureMakerTest, ShapesAreSolidInsideAndClearAtTheCorners) {
    const AssetEntry entries[] = {picture("MS_play.png", 220, 120, "box"),
                                  picture("Tick.png", 60, 60, "round"), picture("star1.png", 32, 32, "star"),
                                  picture("brush.png", 40, 40, "disc")};
    for (const AssetEntry& entry : entries) {
        SCOPED_TRACE(entry.fileName);
        const Decoded image = makeAndDecode(entry);
        EXPECT_EQ(image.alpha(0, 0), 0);
        EXPECT_EQ(image.alpha(image.width - 1, image.height - 1), 0);
        EXPECT_GT(image.alpha(image.width / 2, image.height / 2), 200);
    }
}

TEST_F(PictureMakerTest, BackgroundCoversEveryPixel) {
    const Decoded image = makeAndDecode(background("Manicure_Bg.png", 1024, 768));
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) ASSERT_EQ(image.rgba[i], 255) << "pixel " << i / 4;
}

TEST_F(PictureMakerTest, WritesTheNameInWhiteWhenTheFontOpens) {
    const AssetEntry entries[] = {picture("MS_play.png", 220, 120, "box"),
                                  picture("LevelName1.png", 400, 70, "text"),
                                  background("LS_Bg.png", 1024, 768)};
    for (const AssetEntry& entry : entries) {
        SCOPED_TRACE(entry.fileName);
        EXPECT_GT(countWhite(makeAndDecode(entry)), 100);
        EXPECT_EQ(countWhite(makeAndDecode(entry, "/nonexistent/font.ttf")), 0);
    }
}

TEST_F(PictureMakerTest, SiblingNamesGetColoursFarApart) {
    // The ten items of one category sit next to each other on screen and must be told apart.
    std::vector<std::array<int, 3>> colours;
    for (int item = 1; item <= 10; ++item) {
        const AssetEntry entry =
            picture("RD_Use_1_Item_" + std::to_string(item) + ".png", 40, 40, "box", "-");
        const Decoded image = makeAndDecode(entry);
        const std::size_t at = (static_cast<std::size_t>(8) * 40 + 20) * 4;
        colours.push_back({image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]});
    }
    for (std::size_t i = 1; i < colours.size(); ++i) {
        const int distance = std::abs(colours[i][0] - colours[i - 1][0]) +
                             std::abs(colours[i][1] - colours[i - 1][1]) +
                             std::abs(colours[i][2] - colours[i - 1][2]);
        EXPECT_GT(distance, 40) << "items " << i << " and " << i + 1;
    }
}

}  // namespace
}  // namespace artgen
