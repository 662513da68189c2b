/*
 * Checks how pictures are laid out on a contact sheet, first through ContactSheet itself and then
 * through its command line. The layout tests build pictures in memory, join them and read single
 * pixels back at positions worked out from the cell size, the gaps and the caption band. The
 * command tests go through real PNG files in a temporary folder and look at the exit code, the
 * messages and the sheet's size. Pixel rows count downwards from the top here.
 */
#include "tools/artgen/ContactSheet.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tools/artgen/SheetCommand.h"
#include "tools/artgen/tests/TempFolder.h"

namespace artgen {
namespace {

// Appends four bytes a pixel, so a 10x10 picture holds 400.
Picture filled(int width, int height, std::array<std::uint8_t, 4> rgba) {
    Picture picture{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        picture.rgba.insert(picture.rgba.end(), rgba.begin(), rgba.end());
    return picture;
}

// A check is an opaque neutral grey from 201 to 244. The plain sheet must fall outside that range,
// since the tests use this to tell the two apart.
bool isCheck(std::array<std::uint8_t, 4> pixel) {
    return pixel[3] == 255 && pixel[0] == pixel[1] && pixel[1] == pixel[2] && pixel[0] > 200 &&
           pixel[0] < 245;
}

TEST(ContactSheet, PutsEachPictureInItsCellShrunkToFitAndCentred) {
    TextPainter text(VL_ARTGEN_FONT);
    const ContactSheet::Cell cells[] = {
        {filled(400, 100, {220, 0, 0, 255}), "wide"},
        {filled(10, 10, {0, 0, 220, 255}), "small"},
        {filled(50, 50, {0, 0, 0, 0}), "clear"},
    };
    const Canvas sheet = ContactSheet(2, 100, 100).join(cells, text);
    // Two columns of 100-unit cells 10 apart with 10 around, two rows with a caption band each.
    EXPECT_EQ(sheet.width(), 230);
    // Three cells in two columns need two rows. Each takes 100 for the picture, 26 for the caption
    // and 10 for the gap, which makes 282 in all.
    EXPECT_EQ(sheet.height(), 10 + 2 * (100 + 26 + 10));
    // The wide picture, shrunk to 100x25, fills its cell's width in the middle of its height.
    EXPECT_EQ(sheet.pixel(10 + 50, 10 + 50), (std::array<std::uint8_t, 4>{220, 0, 0, 255}));
    // One pixel in from the cell's left edge is already red, so the picture reaches across the
    // cell.
    EXPECT_EQ(sheet.pixel(10 + 1, 10 + 50)[0], 220);
    EXPECT_FALSE(isCheck(sheet.pixel(10 + 50, 10 + 20))) << "above it the sheet shows";
    // The small one keeps its size.
    EXPECT_EQ(sheet.pixel(120 + 50, 10 + 50)[2], 220);
    // Ten pixels high and centred on row 60, the picture covers about rows 55 to 65. Row 50 would
    // be blue if it had been enlarged to fill the cell.
    EXPECT_FALSE(isCheck(sheet.pixel(120 + 50, 10 + 40)));
    // A clear picture shows the checkerboard where it lies.
    EXPECT_TRUE(isCheck(sheet.pixel(10 + 50, 146 + 50)));
}

TEST(ContactSheet, WritesEachCaptionUnderItsPicture) {
    TextPainter text(VL_ARTGEN_FONT);
    // With no font file behind it this painter leaves the captions out, so the two sheets should
    // differ just by the text.
    TextPainter mute("/nonexistent/font.ttf");
    const ContactSheet::Cell cells[] = {{filled(20, 20, {0, 0, 0, 255}), "Level 1"}};
    const Canvas captioned = ContactSheet(1, 100, 100).join(cells, text);
    const Canvas bare = ContactSheet(1, 100, 100).join(cells, mute);
    int differing = 0;
    // The cell ends at row 110, and the caption band takes the 26 rows below it.
    for (int y = 110; y < 136; ++y) {
        for (int x = 0; x < captioned.width(); ++x)
            differing += captioned.pixel(x, y) != bare.pixel(x, y) ? 1 : 0;
    }
    EXPECT_GT(differing, 20);
}

class SheetCommandTest : public ::testing::Test {
protected:
    int run(std::vector<std::string> arguments) {
        std::vector<std::string_view> views{"vl_sheet"};
        for (const std::string& argument : arguments) views.emplace_back(argument);
        return SheetCommand::run(views, out, err);
    }
    TempFolder folder;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(SheetCommandTest, JoinsTheFilesItIsGiven) {
    Canvas picture(30, 20);
    picture.blend(0, 0, Rgb{10, 20, 30}, 1.0f);
    ASSERT_TRUE(picture.savePng((folder / "a.png").string()));
    const std::string sheet = (folder / "sheet.png").string();
    // The text after the equals sign is the caption, and the second picture is given without one.
    EXPECT_EQ(run({sheet, "--cell", "64x48", "--columns", "3", (folder / "a.png").string() + "=Title",
                   (folder / "a.png").string()}),
              0)
        << err.str();
    const auto read = readPng(sheet);
    ASSERT_TRUE(read.has_value());
    // Three columns are allowed but two pictures are given, and the sheet is just as wide as the
    // columns in use: 148 pixels.
    EXPECT_EQ(read->width, 10 + 2 * (64 + 10));
    EXPECT_NE(out.str().find("2 pictures"), std::string::npos);
}

TEST_F(SheetCommandTest, RefusesBadArgumentsAndFilesItCannotRead) {
    folder.write("broken.png", "not a picture");
    // In order: nothing at all, an output without pictures, a cell size without its height, zero
    // columns, and an unknown option.
    const std::vector<std::vector<std::string>> usage = {
        {},
        {"out.png"},
        {"out.png", "--cell", "64", "a.png"},
        {"out.png", "--columns", "0", "a.png"},
        {"--size", "a.png"},
    };
    for (const auto& arguments : usage) {
        err.str("");
        EXPECT_EQ(run(arguments), 2);
        EXPECT_NE(err.str().find("usage: vl_sheet"), std::string::npos);
    }
    // The arguments are in order but the file is not a PNG, so the result is 1, and no sheet is
    // left behind.
    EXPECT_EQ(run({(folder / "out.png").string(), (folder / "broken.png").string()}), 1);
    EXPECT_NE(err.str().find("cannot read"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "out.png"));
}

}  // namespace
}  // namespace artgen
