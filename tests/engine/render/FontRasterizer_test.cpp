#include "engine/render/FontRasterizer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/engine/render/RenderTestSupport.h"

namespace stage {
namespace {

int inkedPixels(const Image& image) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) inked += image.pixel(x, y).a > 0 ? 1 : 0;
    }
    return inked;
}

TEST(FontRasterizer, RendersWhitePremultipliedText) {
    FontRasterizer fonts;
    const Image image = fonts.render("arial", 24, "Ad is");
    ASSERT_FALSE(image.empty());
    EXPECT_GT(image.width(), image.height());
    EXPECT_GT(inkedPixels(image), 50);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Color4B p = image.pixel(x, y);
            ASSERT_EQ(p, (Color4B{p.a, p.a, p.a, p.a})) << x << "," << y;
        }
    }
}

TEST(FontRasterizer, EmptyTextGivesAnEmptyPicture) {
    FontRasterizer fonts;
    EXPECT_TRUE(fonts.render("arial", 24, "").empty());
}

TEST(FontRasterizer, SizeAndLinesSetThePictureSize) {
    FontRasterizer fonts;
    const Image small = fonts.render("arial", 12, "Ad is");
    const Image large = fonts.render("arial", 36, "Ad is");
    const Image twoLines = fonts.render("arial", 36, "Ad is\nAd");
    EXPECT_GT(large.width(), small.width() * 2);
    EXPECT_GT(large.height(), small.height() * 2);
    EXPECT_EQ(twoLines.height(), large.height() * 2);
    EXPECT_EQ(twoLines.width(), large.width());
}

TEST(FontRasterizer, UnknownFontNamesUseTheDefaultFont) {
    FontRasterizer fonts;
    const Image arial = fonts.render("arial", 20, "Ad is");
    const Image marker = fonts.render("Marker Felt", 20, "Ad is");
    const Image byPath = fonts.render(STAGE_DEFAULT_FONT, 20, "Ad is");
    ASSERT_FALSE(arial.empty());
    EXPECT_EQ(marker.width(), arial.width());
    EXPECT_EQ(byPath.width(), arial.width());
    EXPECT_EQ(byPath.height(), arial.height());
}

TEST(FontRasterizer, UnreadableFontLogsOnceAndRendersNothing) {
    const std::string path = testing::TempDir() + "/not_a_font.ttf";
    std::ofstream(path) << "definitely not a font";
    FontRasterizer fonts;
    test::LogCapture log;
    EXPECT_TRUE(fonts.render(path, 20, "Ad is").empty());
    EXPECT_TRUE(fonts.render(path, 20, "again").empty());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.countTagged("font"), 1u);
}

}  // namespace
}  // namespace stage
