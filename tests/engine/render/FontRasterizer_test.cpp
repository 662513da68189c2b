/*
 * Renders short texts with FontRasterizer and judges the pictures by size, by ink and by the lines
 * logged, since exact glyph shapes would tie the tests to one font. Most checks compare two
 * renderings with each other: the same text in two sizes, or a font found in a pack against one
 * given by its path. Fonts reach the rasterizer by name, by path or through a FileUtils with
 * search paths, which a rasterizer built without arguments does not have. The tests that touch the
 * disk prepare their own files first.
 */
#include "engine/render/FontRasterizer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/FileUtils.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/ScratchDirectory.h"

namespace stage {
namespace {

// Counts the pixels with any alpha at all, so faint antialiased edges count as ink too.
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
            // White premultiplied by its coverage has four equal channels: a half covered pixel
            // reads 128, 128, 128, 128.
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
    // Both lines take the same height, even though the second is shorter, so the doubling is
    // exact. The width is that of the widest line, "Ad is".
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

// A font the stand-in is easy to tell from: every glyph of a monospaced face is as wide.
constexpr const char* kOtherFont = "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf";

TEST(FontRasterizer, APackFontIsFoundAlongTheSearchPathsFirst) {
    ScratchDirectory pack;
    std::filesystem::copy_file(kOtherFont, pack / "arial.ttf");
    std::filesystem::copy_file(kOtherFont, pack / "Marker.otf");
    FileUtils files;
    files.setSearchPaths({pack.folder()});
    FontRasterizer fromPack(&files);
    FontRasterizer standIn;
    const Image mono = standIn.render(kOtherFont, 20, "iiii");
    const Image sans = standIn.render("arial", 20, "iiii");
    // If both fonts gave the same width, the comparisons below could not tell which one was used.
    ASSERT_NE(mono.width(), sans.width());
    EXPECT_EQ(fromPack.render("arial", 20, "iiii").width(), mono.width());
    EXPECT_EQ(fromPack.render("Marker.otf", 20, "iiii").width(), mono.width());
    EXPECT_EQ(fromPack.render("Verdana", 20, "iiii").width(), sans.width());
}

TEST(FontRasterizer, AStrayFileInTheWorkingDirectoryIsNeverUsed) {
    ScratchDirectory stray;
    stray.write("arial", "not a font at all");
    stray.write("arial.ttf", "not a font either");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(stray.path());
    FileUtils files;
    // This names a folder the test does not create, so the stray files lie outside the search
    // paths.
    files.setSearchPaths({stray.folder() + "pack"});
    FontRasterizer fonts(&files);
    test::LogCapture log;
    const Image image = fonts.render("arial", 20, "Ad is");
    // The working directory belongs to the whole process, so it is put back before the checks.
    std::filesystem::current_path(previous);
    EXPECT_GT(inkedPixels(image), 50);
    EXPECT_TRUE(log.lines().empty());
}

TEST(FontRasterizer, UnreadableFontLogsOnceAndRendersNothing) {
    const std::string path = testing::TempDir() + "/not_a_font.ttf";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the font is read.
    std::ofstream(path) << "definitely not a font";
    FontRasterizer fonts;
    test::LogCapture log;
    EXPECT_TRUE(fonts.render(path, 20, "Ad is").empty());
    // Another text with the same font fails again but adds no second log line.
    EXPECT_TRUE(fonts.render(path, 20, "again").empty());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.countTagged("font"), 1u);
}

}  // namespace
}  // namespace stage
