/*
 * Checks ManifestParser::parse by giving it small manifests as strings and looking at the entries,
 * bodies and errors it returns. Two tables drive the tests of single lines: one pairs good lines
 * with the entry they give, the other pairs bad lines with part of the message they cause. The
 * remaining tests use manifests of several lines for the rules that span lines, such as line
 * counting, duplicate names, and pictures or particles that refer to another line. Each test
 * parses its own text, so the constant tables are all that is shared.
 */
#include "tools/artgen/ManifestParser.h"

#include <gtest/gtest.h>

#include "tools/artgen/tests/Entries.h"

namespace artgen {
namespace {

// The expected entry holds neither a line number nor options: the test checks the number apart and
// does not compare options such as icon=.
struct GoodLine {
    std::string_view line;
    AssetEntry expected;
};

// The rows also fix how values are read: blanks and tabs in any number separate words, quotes keep
// a blank inside a file name, and a background without a scene becomes "plain". A colour may be
// hex, where #ff8000 gives 255, 128, 0, or a palette name, where green gives 92, 184, 92.
const GoodLine kGoodLines[] = {
    {"picture MS_play.png 220x120 button icon=play", entries::picture("MS_play.png", 220, 120, "button")},
    {"  picture\tLevel1.png   300x480 card icon=hand label=\"1\" colour=#ff8000",
     entries::picture("Level1.png", 300, 480, "card", "1", Rgb{255, 128, 0})},
    {"picture Tick.png 60x60 tick colour=green",
     entries::picture("Tick.png", 60, 60, "tick", {}, Rgb{92, 184, 92})},
    {"picture brush.png 40x40 disc", entries::picture("brush.png", 40, 40, "disc")},
    {"background MS_background.png 1024x768", entries::background("MS_background.png", 1024, 768, "plain")},
    {"background HO_bg.png 1024x768 velvet", entries::background("HO_bg.png", 1024, 768, "velvet")},
    {"sound TapButton.mp3 chime", entries::sound("TapButton.mp3", "chime")},
    {"sound \"Vacum Cleaner.mp3\" hum seconds=2.5", entries::sound("Vacum Cleaner.mp3", "hum", 2.5f)},
    {"music music.mp3", entries::music("music.mp3")},
    {"speech Say_Level1.mp3 \"Wash her hands with the shower!\"",
     entries::speech("Say_Level1.mp3", "Wash her hands with the shower!")},
    {"particle Shower_Particle.plist texture=star1.png preset=shower",
     entries::particle("Shower_Particle.plist", "star1.png", "shower")},
};

// The star picture is added after the line under test, so the particle row also shows that a
// texture may be named before the picture that provides it.
TEST(ManifestParser, ReadsEveryKindOfLine) {
    for (const GoodLine& good : kGoodLines) {
        SCOPED_TRACE(good.line);
        // The particle's texture must be a picture of the same manifest.
        const Manifest manifest =
            ManifestParser::parse(std::string(good.line) + "\npicture star1.png 32x32 star\n");
        // The message is built just when the check fails, so front() is not called on an empty
        // list of errors. A failure here ends the whole test, and the rows after it are not tried.
        ASSERT_TRUE(manifest.errors.empty()) << manifest.errors.front().message;
        // The line under test comes first in the text, so its entry is at the front and the star
        // picture follows it.
        const AssetEntry& entry = manifest.entries.front();
        EXPECT_EQ(entry.kind, good.expected.kind);
        EXPECT_EQ(entry.fileName, good.expected.fileName);
        EXPECT_EQ(entry.width, good.expected.width);
        EXPECT_EQ(entry.height, good.expected.height);
        EXPECT_EQ(entry.style, good.expected.style);
        EXPECT_EQ(entry.label, good.expected.label);
        // Both sides are optional, so a line without colour= must give no colour at all, not a
        // default one.
        EXPECT_EQ(entry.colour, good.expected.colour);
        EXPECT_FLOAT_EQ(entry.seconds, good.expected.seconds);
        EXPECT_EQ(entry.texture, good.expected.texture);
        EXPECT_EQ(entry.line, 1);
    }
}

// Point values arrive as one flat list of numbers in the order written. The segment
// 243,512>334,427 and the two points 715,330/700,300 both become four floats, so the separators
// are gone and a reader has to know from the key how to group them.
TEST(ManifestParser, ReadsABodyAndThePicturesDrawnOnIt) {
    const Manifest manifest = ManifestParser::parse(
        "body bride-hand hand little=243,512>334,427 ring=252,603>358,476 middle=280,681>397,546 "
        "index=403,695>504,570 thumb=663,596>640,440 wrist=600,235 palm=715,330/700,300 who=bride\n"
        "picture Girl_Nail_Color_1.png 50x60 polish body=bride-hand at=243,512 finger=little\n");
    ASSERT_TRUE(manifest.errors.empty()) << manifest.errors.front().message;
    ASSERT_EQ(manifest.bodies.size(), 1u);
    const BodyEntry& body = manifest.bodies[0];
    EXPECT_EQ(body.name, "bride-hand");
    EXPECT_EQ(body.kind, "hand");
    EXPECT_EQ(body.options.at("little").numbers, (std::vector<float>{243, 512, 334, 427}));
    EXPECT_EQ(body.options.at("palm").numbers, (std::vector<float>{715, 330, 700, 300}));
    EXPECT_EQ(body.options.at("who").text, "bride");
    const AssetEntry& polish = manifest.entries.at(0);
    EXPECT_EQ(polish.options.at("body").text, "bride-hand");
    EXPECT_EQ(polish.options.at("at").numbers, (std::vector<float>{243, 512}));
    EXPECT_EQ(polish.options.at("finger").text, "little");
    // The lookup gives a pointer to the element inside the manifest's own list, not to a copy, so
    // it must not outlive the manifest. An unknown name gives null.
    EXPECT_EQ(manifest.body("bride-hand"), &manifest.bodies[0]);
    EXPECT_EQ(manifest.body("groom-hand"), nullptr);
}

TEST(ManifestParser, SkipsCommentsAndBlankLinesButCountsThem) {
    const Manifest manifest = ManifestParser::parse(
        "# Main screen\r\n"
        "\r\n"
        "   # indented comment with picture words: picture x.png 1x1\r\n"
        "picture MS_play.png 220x120 button icon=play\r\n"
        "\t\r\n"
        "sound TapItem.mp3 tap");
    ASSERT_TRUE(manifest.errors.empty());
    ASSERT_EQ(manifest.entries.size(), 2u);
    EXPECT_EQ(manifest.entries[0].fileName, "MS_play.png");
    EXPECT_EQ(manifest.entries[0].line, 4);
    EXPECT_EQ(manifest.entries[1].fileName, "TapItem.mp3");
    EXPECT_EQ(manifest.entries[1].line, 6);
}

// The reason is a fragment looked for inside the message, so the wording around it can change
// without breaking the row.
struct BadLine {
    std::string_view line;
    std::string_view reason;
};

// Each row must cause exactly one error, even where a second could be expected: the row with
// at=243 names a body h that is not given, yet just the bad point is reported. In the row with the
// unquoted Vacum Cleaner.mp3 the name ends at the blank, so what fails is the ending of "Vacum".
// The particle rows with brush.png rely on the picture that the test puts before the line.
const BadLine kBadLines[] = {
    {"pictur MS_play.png 220x120", "unknown kind 'pictur'"},
    {"picture", "needs a file name"},
    {"picture MS_play.png", "needs a size"},
    {"picture MS_play.png 220x", "bad size '220x'"},
    {"picture MS_play.png 0x120", "bad size"},
    {"picture MS_play.png 220x120x3", "bad size"},
    {"picture MS_play.png 5000x10", "bad size"},
    {"picture MS_play.png 220x120", "needs a shape"},
    {"picture MS_play.png 220x120 buton", "unknown shape 'buton'"},
    {"picture MS_play.png 220x120 tick extra", "unexpected value 'extra'"},
    {"picture MS_play.png 220x120 tick lable=Play", "unknown key 'lable'"},
    {"picture MS_play.png 220x120 tick label=a label=b", "given twice"},
    {"picture MS_play.png 220x120 tick colour=reddish", "bad colour 'reddish'"},
    {"picture MS_play.png 220x120 button", "needs icon="},
    {"picture MS_play.png 220x120 button icon=jump", "bad icon 'jump'"},
    {"picture Level1.png 300x480 card icon=hand/wing", "bad icon 'wing'"},
    {"picture a.png 80x120 category icon=face/hair:x", "bad icon 'hair:x' (SHAPE:N"},
    {"picture a.png 80x120 category icon=face/hair:0", "bad icon 'hair:0'"},
    {"picture a.png 50x60 polish body=h at=243", "bad at '243'"},
    {"picture a.png 50x60 polish body=h", "needs at=X,Y"},
    {"picture a.png 50x60 tick body=h at=1,2", "is not drawn on a body"},
    {"picture a.png 50x60 tick flip=z", "bad flip 'z'"},
    {"picture a.png 125x750 panel span=100", "span '100' must be from the picture's width"},
    {"picture a.png 125x750 panel span=99999", "to 4096"},
    {"picture a.png 200x50 bowl whole=200,40", "whole '200,40' must be from the picture's size"},
    {"picture a.png 200x50 bowl whole=200,100 span=300", "cannot both be given"},
    {"picture MS_play.mp3 220x120 tick", "should end in .png"},
    {"picture ../MS_play.png 220x120 tick", "plain name"},
    {"picture .png 220x120 tick", "plain name"},
    {"picture \"MS play.png 220x120", "quote is not closed"},
    {"background LS_Bg.png", "needs a size"},
    {"background LS_Bg.png 1024x768 moon", "unknown scene 'moon'"},
    {"body", "needs a name"},
    {"body h", "needs a kind"},
    {"body h elbow", "needs a kind"},
    {"body h! face centre=1,2 size=3,4", "should be letters"},
    {"body h face size=3,4", "needs centre="},
    {"body h face centre=1,2 size=3,4 eyes=1,2", "bad eyes '1,2'"},
    {"body h hand thumb=1,2 index=1,2>3,4 middle=1,2>3,4 ring=1,2>3,4 little=1,2>3,4 wrist=0,0", "bad thumb"},
    {"sound TapItem.mp3", "needs a style"},
    {"sound TapItem.mp3 bang", "unknown sound style 'bang'"},
    {"sound TapItem.mp3 tap seconds=0", "bad length '0'"},
    {"sound TapItem.mp3 tap seconds=fast", "bad length"},
    {"sound Vacum Cleaner.mp3 hum", "should end in .mp3"},
    {"music music.mp3 loud", "unexpected value 'loud'"},
    {"speech Say_Level1.mp3", "needs one sentence"},
    {"speech Say_Level1.mp3 Wash her hands", "needs one sentence"},
    {"speech Say_Level1.png \"Hello!\"", "should end in .mp3"},
    {"particle drier.plist preset=air", "needs texture="},
    {"particle drier.plist texture=brush.png", "needs preset="},
    {"particle drier.plist texture=brush.png preset=fog", "unknown particle preset 'fog'"},
    {"particle drier.plist texture=missing.png preset=air", "'missing.png' is not a picture"},
};

// The bad line is placed third, after a comment and a good picture and before a good sound, so its
// number also proves that the comment was counted.
TEST(ManifestParser, ReportsMalformedLinesWithTheirNumbers) {
    for (const BadLine& bad : kBadLines) {
        SCOPED_TRACE(bad.line);
        const Manifest manifest =
            ManifestParser::parse("# pack\npicture brush.png 40x40 disc\n" + std::string(bad.line) +
                                  "\nsound TapButton.mp3 chime\n");
        // This has to stop the test on failure, because the next lines read errors[0].
        ASSERT_EQ(manifest.errors.size(), 1u);
        EXPECT_EQ(manifest.errors[0].line, 3);
        EXPECT_NE(manifest.errors[0].message.find(bad.reason), std::string::npos)
            << manifest.errors[0].message;
        // The good lines around the mistake are still read, so one run shows every mistake.
        EXPECT_EQ(manifest.entries.front().fileName, "brush.png");
        EXPECT_EQ(manifest.entries.back().fileName, "TapButton.mp3");
    }
}

TEST(ManifestParser, APictureMustNameABodyOfAKindItIsDrawnOn) {
    const Manifest manifest = ManifestParser::parse(
        "body leg foot big=1,1>2,2 second=1,1>2,2 third=1,1>2,2 fourth=1,1>2,2 little=1,1>2,2 ankle=3,3\n"
        "picture a.png 50x60 polish body=leg at=1,1 finger=thumb\n"
        "picture b.png 50x60 toepolish body=arm at=1,1\n"
        "picture c.png 50x60 toepolish body=leg at=1,1 toe=big\n");
    ASSERT_EQ(manifest.errors.size(), 2u);
    EXPECT_EQ(manifest.errors[0].line, 2);
    EXPECT_NE(manifest.errors[0].message.find("drawn on a hand, not on the foot 'leg'"), std::string::npos)
        << manifest.errors[0].message;
    EXPECT_EQ(manifest.errors[1].line, 3);
    EXPECT_NE(manifest.errors[1].message.find("body 'arm' is not given"), std::string::npos);
}

TEST(ManifestParser, ReportsEveryMalformedLineInOrder) {
    const Manifest manifest =
        ManifestParser::parse("sound a.mp3 bang\npicture b.png\nmusic music.mp3\npicture c.png 1x\n");
    ASSERT_EQ(manifest.errors.size(), 3u);
    EXPECT_EQ(manifest.errors[0].line, 1);
    EXPECT_EQ(manifest.errors[1].line, 2);
    EXPECT_EQ(manifest.errors[2].line, 4);
}

// The first line with a name wins and the later one is reported on its own line with the number of
// the first. Bodies share one set of names whatever their kind, so a figure h clashes with a face
// h.
TEST(ManifestParser, ReportsADuplicateNameWithTheLineOfTheFirst) {
    const Manifest manifest = ManifestParser::parse(
        "picture Tick.png 60x60 tick\n# again, for the groom\npicture Tick.png 80x80 tick\n"
        "body h face centre=1,2 size=3,4\nbody h figure head=1,2 feet=1,0\n");
    ASSERT_EQ(manifest.errors.size(), 2u);
    EXPECT_EQ(manifest.errors[0].line, 3);
    EXPECT_NE(manifest.errors[0].message.find("already given on line 1"), std::string::npos);
    EXPECT_EQ(manifest.errors[1].line, 5);
    EXPECT_NE(manifest.errors[1].message.find("body 'h' already given on line 4"), std::string::npos);
    // Width 60 shows that the first Tick.png was kept and the second, 80 wide, was dropped; bodies
    // are not counted among the entries.
    ASSERT_EQ(manifest.entries.size(), 1u);
    EXPECT_EQ(manifest.entries[0].width, 60);
}

TEST(ManifestParser, RejectsATextureThatIsASoundOrAParticle) {
    const Manifest manifest = ManifestParser::parse(
        "sound star1.png.mp3 tap\nparticle a.plist texture=star1.png.mp3 preset=trail\n"
        "particle b.plist texture=a.plist preset=trail\n");
    ASSERT_EQ(manifest.errors.size(), 2u);
    EXPECT_EQ(manifest.errors[0].line, 2);
    EXPECT_EQ(manifest.errors[1].line, 3);
}

}  // namespace
}  // namespace artgen
