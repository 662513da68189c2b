#include "tools/artgen/PictureMaker.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstring>
#include <optional>

#include "tools/artgen/Vocabulary.h"
#include "tools/artgen/tests/Drawing.h"
#include "tools/artgen/tests/TempFolder.h"

namespace artgen {
namespace {

using drawing::alphaAt;
using drawing::clearShare;
using drawing::Drawn;
using drawing::Placed;
using drawing::samePixels;

AssetEntry entryOf(const ShapeInfo& shape, AssetKind kind, int width, int height) {
    return Vocabulary::example(shape, kind == AssetKind::Background, width, height);
}

std::vector<AssetEntry> everyShapeAndScene(int width, int height) {
    std::vector<AssetEntry> all;
    for (const ShapeInfo& shape : Vocabulary::shapes())
        all.push_back(entryOf(shape, AssetKind::Picture, width, height));
    for (const ShapeInfo& scene : Vocabulary::scenes())
        all.push_back(entryOf(scene, AssetKind::Background, width, height));
    return all;
}

TEST(PictureMaker, WritesAPngOfTheEntrysSizeThatLibpngReadsBack) {
    TempFolder folder;
    const std::vector<BodyEntry> bodies;
    PictureMaker maker(VL_ARTGEN_FONT, bodies);
    const AssetEntry entry = entryOf(*Vocabulary::shape("bottle"), AssetKind::Picture, 100, 150);
    const auto path = folder / "Panel_Bottle.png";
    ASSERT_TRUE(maker.make(entry).savePng(path.string()));
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    EXPECT_EQ(image.width, 100u);
    EXPECT_EQ(image.height, 150u);
    png_image_free(&image);
}

TEST(PictureMaker, EveryShapeAndSceneDrawsInsideItsOwnBox) {
    const std::vector<BodyEntry> bodies;
    PictureMaker maker(VL_ARTGEN_FONT, bodies);
    for (AssetEntry entry : everyShapeAndScene(96, 80)) {
        SCOPED_TRACE(entry.style);
        entry.label = "Aa";
        const Canvas canvas = maker.make(entry);
        EXPECT_EQ(canvas.width(), 96);
        EXPECT_EQ(canvas.height(), 80);
        EXPECT_LT(clearShare(canvas), 1.0f - 10.0f / (96 * 80)) << "draws nothing";
    }
}

// A picture shows words only when its line gives them: never its file name or any other.
TEST(PictureMaker, NoShapeWritesWordsItWasNotGiven) {
    const std::vector<BodyEntry> bodies;
    PictureMaker withFont(VL_ARTGEN_FONT, bodies);
    PictureMaker withoutFont("/nonexistent/font.ttf", bodies);
    for (const AssetEntry& entry : everyShapeAndScene(120, 100)) {
        SCOPED_TRACE(entry.style);
        EXPECT_TRUE(samePixels(withFont.make(entry), withoutFont.make(entry)));
    }
}

TEST(PictureMaker, ShapesThatCarryWordsWriteTheirLabel) {
    const char* const lines[] = {
        "picture a.png 220x120 button icon=play label=Play",
        "picture b.png 150x150 category icon=rings label=Rings",
        "picture c.png 300x480 card icon=hand label=7",
        "picture d.png 400x110 banner label=\"Wedding Day\"",
        "picture e.png 100x150 bottle label=Remover",
        "picture f.png 400x70 text label=Doli",
        "picture g.png 150x200 packet label=Flour",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const std::string name = std::string(line).substr(8, 5);
        Drawn drawn(line);
        Drawn mute(line, "/nonexistent/font.ttf");
        EXPECT_FALSE(samePixels(drawn.picture(name), mute.picture(name)));
    }
}

// The level screen mirrors one category button: drawn mirrored, its word reads right there.
TEST(PictureMaker, AFlippedPictureIsDrawnMirrored) {
    Drawn drawn(
        "picture plain.png 150x150 category icon=anklets label=Chains\n"
        "picture flipped.png 150x150 category icon=anklets label=Chains flip=x\n"
        "picture upside.png 150x150 category icon=anklets label=Chains flip=y\n");
    const Canvas plain = drawn.picture("plain.png");
    const Canvas flipped = drawn.picture("flipped.png");
    const Canvas upside = drawn.picture("upside.png");
    for (int y = 0; y < 150; y += 7) {
        for (int x = 0; x < 150; x += 5) {
            ASSERT_EQ(flipped.pixel(x, y), plain.pixel(149 - x, y));
            ASSERT_EQ(upside.pixel(x, y), plain.pixel(x, 149 - y));
        }
    }
}

TEST(PictureMaker, BackgroundsCoverEveryPixel) {
    const std::vector<BodyEntry> bodies;
    PictureMaker maker(VL_ARTGEN_FONT, bodies);
    for (const ShapeInfo& scene : Vocabulary::scenes()) {
        SCOPED_TRACE(scene.name);
        const Canvas canvas = maker.make(entryOf(scene, AssetKind::Background, 160, 120));
        EXPECT_EQ(clearShare(canvas), 0.0f);
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 160; ++x) ASSERT_EQ(canvas.pixel(x, y)[3], 255) << x << "," << y;
        }
    }
}

// The brush stamps of the painting scenes erase where they are bright.
TEST(PictureMaker, TheBrushIsWhiteAndSolidInTheMiddleAndClearAtItsEdge) {
    Drawn drawn("picture brush.png 40x40 disc\n");
    const Canvas brush = drawn.picture("brush.png");
    const auto middle = brush.pixel(20, 20);
    EXPECT_GT(middle[3], 200);
    EXPECT_EQ(middle[0], 255);
    EXPECT_EQ(middle[2], 255);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{39, 0}, std::pair{0, 39}, std::pair{39, 39}})
        EXPECT_EQ(brush.pixel(x, y)[3], 0) << x << "," << y;
    EXPECT_LT(brush.pixel(20, 0)[3], 8);
    EXPECT_GT(brush.pixel(20, 20)[3], brush.pixel(20, 10)[3]);
}

// What a child taps must look solid all over the area that takes the tap.
TEST(PictureMaker, ButtonsTilesAndCardsAreSolidOverTheirMiddle) {
    struct Case {
        const char* line;
        const char* name;
        int width;
        int height;
    };
    const Case cases[] = {
        {"picture a.png 90x90 button icon=menu", "a.png", 90, 90},
        {"picture b.png 220x120 button icon=play label=Play", "b.png", 220, 120},
        {"picture c.png 150x150 category icon=rings label=Rings", "c.png", 150, 150},
        {"picture d.png 300x480 card icon=doli label=15", "d.png", 300, 480},
        {"picture e.png 60x60 tick", "e.png", 60, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Drawn drawn(c.line);
        const Canvas canvas = drawn.picture(c.name);
        for (int y = c.height * 3 / 10; y < c.height * 7 / 10; ++y) {
            for (int x = c.width * 3 / 10; x < c.width * 7 / 10; ++x)
                ASSERT_EQ(canvas.pixel(x, y)[3], 255) << x << "," << y;
        }
        EXPECT_EQ(canvas.pixel(0, 0)[3], 0) << "a corner shows";
    }
}

// Ornaments and decorations lie over something: they are the things themselves on a clear
// ground, not framed boxes.
TEST(PictureMaker, OrnamentsAndDecorationsLieOnAClearGround) {
    const char* const shapes[] = {"garland", "flowers",  "drapes",   "lanterns",  "rings",
                                  "bangles", "anklets",  "sheet",    "floorlamp", "veil",
                                  "turban",  "necklace", "earrings", "tikka"};
    const std::vector<BodyEntry> bodies;
    PictureMaker maker(VL_ARTGEN_FONT, bodies);
    for (const char* name : shapes) {
        SCOPED_TRACE(name);
        const Canvas canvas = maker.make(entryOf(*Vocabulary::shape(name), AssetKind::Picture, 200, 160));
        EXPECT_GT(clearShare(canvas), 0.3f);
    }
}

// A bride's hand as the manicure lays it out, in the scene's coordinates.
constexpr const char* kHand =
    "body h hand little=243,512>334,427 ring=252,603>358,476 middle=280,681>397,546 index=403,695>504,570 "
    "thumb=663,596>640,440 wrist=600,235 arm=832,-120\n";

struct NailPoint {
    const char* finger;
    float x;
    float y;
};
constexpr NailPoint kNails[] = {
    {"little", 243, 512}, {"ring", 252, 603}, {"middle", 280, 681}, {"index", 403, 695}, {"thumb", 663, 596}};

TEST(PictureMaker, PicturesOnABodyDrawTheirPartWhereTheBodyHasIt) {
    Drawn drawn(std::string(kHand) +
                "picture hand.png 760x720 hand body=h at=552,357\n"
                "picture nails.png 480x230 nails body=h at=445,604\n"
                "picture little.png 50x60 polish body=h at=243,512 finger=little\n"
                "picture aside.png 50x60 polish body=h at=263,532 finger=little\n");
    const Canvas hand = drawn.picture("hand.png");
    const Canvas nails = drawn.picture("nails.png");
    for (const NailPoint& nail : kNails) {
        SCOPED_TRACE(nail.finger);
        EXPECT_EQ(alphaAt(hand, nail.x - (552 - 380), nail.y - (357 - 360)), 255);
        EXPECT_EQ(alphaAt(nails, nail.x - (445 - 240), nail.y - (604 - 115)), 255);
    }
    EXPECT_EQ(alphaAt(hand, 600 - 172, 235 + 3), 255) << "the wrist";
    EXPECT_EQ(alphaAt(hand, 10, 710), 0) << "far from the hand";
    EXPECT_EQ(alphaAt(nails, 240, 10), 0) << "between the nails";
    // The polish sits on its nail: in a picture centred 20 units away it moves off the middle.
    const Canvas little = drawn.picture("little.png");
    const Canvas aside = drawn.picture("aside.png");
    EXPECT_EQ(alphaAt(little, 25, 30), 255);
    EXPECT_EQ(alphaAt(aside, 25, 30), 0);
    EXPECT_EQ(alphaAt(aside, 5, 10), 255);
}

TEST(PictureMaker, AShiftedBodyMovesWhatIsDrawnOnIt) {
    Drawn drawn(std::string(kHand) +
                "picture moved.png 480x420 rings body=h shift=10,27 at=456,630\n"
                "picture home.png 480x420 rings body=h at=446,603\n");
    EXPECT_TRUE(samePixels(drawn.picture("moved.png"), drawn.picture("home.png")));
}

TEST(PictureMaker, DirtStaysOnTheSkin) {
    Drawn drawn(std::string(kHand) + "picture dirt.png 700x700 dirt body=h at=500,400\n");
    const Canvas dirt = drawn.picture("dirt.png");
    // The top right of the picture is beyond the thumb and the index finger.
    for (int y = 0; y < 60; ++y) {
        for (int x = 600; x < 700; ++x) ASSERT_EQ(dirt.pixel(x, y)[3], 0) << x << "," << y;
    }
    EXPECT_LT(clearShare(dirt), 0.98f);
}

// What the scenes see through: the paste jar's clear front shows the turmeric behind it, the
// haldi paste lies on the skin alone, the lower-length lehenga leaves the feet bare.
TEST(PictureMaker, ClearPartsShowWhatLiesUnderThem) {
    Drawn drawn(
        "body b figure head=512,690 feet=512,159 hands=462,448/563,445\n"
        "picture front.png 250x190 glassjar part=front\n"
        "picture back.png 250x190 glassjar part=back\n"
        "picture paste.png 340x608 paste body=b at=512,464\n"
        "picture ankle.png 340x608 lehenga body=b at=512,464 length=ankle\n"
        "picture floor.png 340x608 lehenga body=b at=512,464\n");
    EXPECT_LT(alphaAt(drawn.picture("front.png"), 125, 95), 128);
    EXPECT_GT(alphaAt(drawn.picture("back.png"), 125, 95), 128);
    const Canvas paste = drawn.picture("paste.png");
    // The picture's lower-left corner stands at (342, 160) in the scene.
    const auto atScene = [](const Canvas& c, float x, float y) { return alphaAt(c, x - 342, y - 160); };
    EXPECT_GT(atScene(paste, 512, 685), 200) << "the face";
    EXPECT_GT(atScene(paste, 462, 452), 200) << "a hand";
    EXPECT_EQ(atScene(paste, 512, 745), 0) << "the hair";
    EXPECT_EQ(atScene(paste, 512, 400), 0) << "the dress";
    const float ankle = 159 + 0.06f * 589;
    EXPECT_EQ(atScene(drawn.picture("ankle.png"), 485, ankle), 0);
    EXPECT_EQ(atScene(drawn.picture("floor.png"), 485, ankle), 255);
}

// The dress-up layers the bride's body, her bangles, her dress and her veil: the dress leaves
// the forearms of her hands in front clear and the veil her face, so that the bangles and the
// face under them show; the veil and the groom's garland cover the neck that the body's
// picture does not reach.
TEST(PictureMaker, ClothesShowTheArmsAndTheFaceUnderThem) {
    Drawn drawn(
        "body b figure head=512,682 feet=512,58 headsize=94 hands=446,520/578,520 elbows=435,445/589,445 "
        "shoulders=140\n"
        "picture dress.png 220x520 lehenga body=b at=513,309\n"
        "picture veil.png 140x180 veil body=b at=511,653\n"
        "picture mala.png 110x160 mala body=b at=512,566\n");
    const Canvas dress = drawn.picture("dress.png");
    const auto onDress = [&dress](float x, float y) { return alphaAt(dress, x - 403, y - 49); };
    EXPECT_EQ(onDress(578, 515), 0) << "the right hand";
    EXPECT_EQ(onDress(512, 500), 255) << "the chest";
    EXPECT_EQ(onDress(512, 200), 255) << "the skirt";
    const Canvas veil = drawn.picture("veil.png");
    EXPECT_EQ(alphaAt(veil, 512 - 441, 680 - 563), 0) << "the face";
    EXPECT_GT(alphaAt(veil, 512 - 441, 620 - 563), 200) << "the neck";
    EXPECT_EQ(alphaAt(drawn.picture("mala.png"), 512 - 457, 625 - 486), 255) << "the neck";
}

// The spa's lips, cap and bust lie on a face larger than their pictures: each keeps to its own
// picture, the cap with its round crown, and the bust goes on down to the bottom edge.
TEST(PictureMaker, LayersOnALargeFaceKeepToTheirPictures) {
    Drawn drawn(
        "body f face centre=554,505 size=280,390 eyes=493,497/621,497 mouth=553,349\n"
        "picture lips.png 110x40 lips body=f at=553,349\n"
        "picture cap.png 360x130 cap body=f at=556,656\n"
        "picture bust.png 520x290 bust body=f at=572,145\n");
    const Canvas lips = drawn.picture("lips.png");
    const Canvas cap = drawn.picture("cap.png");
    for (int x = 0; x < 110; ++x) {
        ASSERT_EQ(lips.pixel(x, 0)[3], 0) << x;
        ASSERT_EQ(lips.pixel(x, 39)[3], 0) << x;
    }
    EXPECT_EQ(alphaAt(lips, 55, 20), 255);
    for (int x = 0; x < 360; ++x) ASSERT_EQ(cap.pixel(x, 0)[3], 0) << x;
    EXPECT_EQ(alphaAt(cap, 180, 120), 255);
    EXPECT_EQ(alphaAt(drawn.picture("bust.png"), 240, 0), 255);
}

// Where a face's picture ends over the shoulders' picture under it, the neck runs on from one
// into the other, as wide, without a gap: in makeup and in both spas, as their scenes place them.
TEST(PictureMaker, TheShippedNecksRunOnFromTheFacesIntoTheShoulders) {
    struct Case {
        const char* face;
        Vec faceAt;
        const char* shoulders;
        Vec shouldersAt;
        // The middle of the neck.
        float neck;
    };
    const Case cases[] = {
        {"SV_Character5.png", {511, 530}, "SV_Character1.png", {506, 185}, 511},
        {"GSV_face.png", {554, 515}, "GSV_Character2.png", {572, 145}, 554},
        {"MDV_Ch_Face.png", {578, 497}, "SV_Character2.png", {572, 145}, 578},
    };
    Drawn shipped(drawing::shippedManifest());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        const Placed face{shipped.picture(c.face), c.faceAt};
        const Placed shoulders{shipped.picture(c.shoulders), c.shouldersAt};
        // Just above the face picture's bottom edge.
        const float y = c.faceAt.y - static_cast<float>(face.canvas.height()) * 0.5f + 4.0f;
        EXPECT_EQ(face.alphaAtScene(c.neck, y), 255);
        ASSERT_EQ(shoulders.alphaAtScene(c.neck, y), 255) << "the shoulders reach up under the face";
        for (const float side : {-1.0f, 1.0f}) {
            const auto edge = [&](const Placed& picture) {
                float x = c.neck;
                while (picture.alphaAtScene(x + side, y) == 255 && std::abs(x - c.neck) < 200.0f) x += side;
                return x;
            };
            EXPECT_NEAR(edge(face), edge(shoulders), 2.0f) << (side < 0 ? "left" : "right");
        }
    }
}

// Makeup's earrings hang from the face's earlobes, where its body (in the shipped manifest) puts
// them: the hooks there, nothing of them above. A jhumka and a hoop.
TEST(PictureMaker, TheShippedEarringsHangFromTheEarlobes) {
    Drawn shipped(drawing::shippedManifest());
    for (const char* name : {"MV_Earing1.png", "MV_Earing3.png"}) {
        SCOPED_TRACE(name);
        const Placed earrings{shipped.picture(name), {505, 374}};
        for (const Vec lobe : {Vec{388.5f, 445.9f}, Vec{633.5f, 445.9f}}) {
            EXPECT_GT(earrings.alphaAtScene(lobe.x, lobe.y - 3.0f), 200);
            EXPECT_EQ(earrings.alphaAtScene(lobe.x, lobe.y + 20.0f), 0);
        }
    }
}

// The spa's second brush paints where its middle is.
TEST(PictureMaker, AWideBrushHasItsBristlesInTheMiddle) {
    Drawn drawn("picture brush.png 140x60 brush\n");
    EXPECT_EQ(alphaAt(drawn.picture("brush.png"), 70, 30), 255);
}

// The side panel's picture is the left part of a board that the game completes with its mirror
// image; the cooking bowl's front is the middle band of the bowl that its back shows whole.
TEST(PictureMaker, APictureCanShowAPartOfALargerDrawing) {
    Drawn drawn(
        "picture half.png 125x750 panel span=250\n"
        "picture board.png 250x750 panel\n"
        "picture back.png 200x100 bowl\n"
        "picture front.png 200x50 bowl whole=200,100\n");
    const Canvas half = drawn.picture("half.png");
    const Canvas board = drawn.picture("board.png");
    for (int y = 0; y < 750; y += 7) {
        for (int x = 0; x < 125; x += 3) ASSERT_EQ(half.pixel(x, y), board.pixel(x, y)) << x << "," << y;
    }
    EXPECT_EQ(half.pixel(124, 4)[3], 255) << "no rounded corner on the open edge";
    const Canvas back = drawn.picture("back.png");
    const Canvas front = drawn.picture("front.png");
    for (int y = 0; y < 50; y += 3) {
        for (int x = 0; x < 200; x += 3) ASSERT_EQ(front.pixel(x, y), back.pixel(x, y + 25)) << x << "," << y;
    }
}

// A makeup item shows the bride's own hair whatever its number: a shape in a list keeps the
// variant it names, the others take the picture's.
TEST(PictureMaker, AShapeInAListCanNameItsOwnVariant) {
    Drawn drawn(
        "picture Lips_3.png 80x120 category icon=face/hair:10/lips\n"
        "picture Same_1.png 80x120 category icon=face/hair:10/lips:3\n"
        "picture Other_3.png 80x120 category icon=face/hair:5/lips\n");
    EXPECT_TRUE(samePixels(drawn.picture("Lips_3.png"), drawn.picture("Same_1.png")));
    EXPECT_FALSE(samePixels(drawn.picture("Lips_3.png"), drawn.picture("Other_3.png")));
}

TEST(PictureMaker, TheItemsOfOneCategoryDiffer) {
    std::string manifest;
    for (int item = 1; item <= 10; ++item)
        manifest += "picture Item_" + std::to_string(item) + ".png 100x100 bangles\n";
    Drawn drawn(manifest);
    for (int item = 2; item <= 10; ++item) {
        EXPECT_FALSE(samePixels(drawn.picture("Item_" + std::to_string(item - 1) + ".png"),
                                drawn.picture("Item_" + std::to_string(item) + ".png")))
            << "items " << item - 1 << " and " << item;
    }
}

}  // namespace
}  // namespace artgen
