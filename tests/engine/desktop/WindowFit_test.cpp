/*
 * Checks the arithmetic that relates a frame to the screen and to the window showing it. One
 * function picks the window's size, one places the picture in a window of any shape, and one takes
 * a window point back to frame pixels. All three keep the frame's proportions.
 */
#include "engine/desktop/WindowFit.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    stage::Size frame;
    stage::Size usable;
    stage::Size window;
};

TEST(WindowFit, ShrinksOnlyWhatDoesNotFitKeepingItsShape) {
    const FitCase cases[] = {
        {{1024, 768}, {1800, 1000}, {1024, 768}},   // fits: shown as it is
        {{1920, 1080}, {1280, 960}, {1280, 720}},   // too wide
        {{1080, 1920}, {1600, 960}, {540, 960}},    // too tall
        {{2048, 1536}, {1024, 1024}, {1024, 768}},  // too large both ways
        {{1024, 768}, {0, 0}, {1024, 768}},         // unknown screen: as it is
    };
    for (const FitCase& c : cases) {
        // The smaller of the two ratios decides, and it never enlarges: 1920x1080 on 1280x960 has
        // ratios 0.667 and 0.889, so the window is 1280x720.
        const stage::Size window = stage::fitWindowToScreen(c.frame, c.usable);
        EXPECT_EQ(window, c.window) << c.frame.width << "x" << c.frame.height;
    }
}

struct LetterboxCase {
    const char* name;
    stage::Size frame;
    stage::Size window;
    stage::Rect shown;  // origin top-left, window coordinates
};

// Unlike the window's size, the picture may grow beyond the frame. A 768x1024 frame in a 1024x768
// window is scaled by 0.75 to 576x768 and starts at (1024 - 576) / 2 = 224. A window without area
// gives an empty rectangle.
TEST(WindowFit, ShowsTheFrameAsLargeAsFitsCentredWithBars) {
    const LetterboxCase cases[] = {
        {"same shape, larger", {1024, 768}, {2048, 1536}, {0, 0, 2048, 1536}},
        {"wider window: bars left and right", {1024, 768}, {1600, 768}, {288, 0, 1024, 768}},
        {"taller window: bars above and below", {1024, 768}, {1024, 1024}, {0, 128, 1024, 768}},
        {"portrait frame in a landscape window", {768, 1024}, {1024, 768}, {224, 0, 576, 768}},
        {"smaller than the frame", {1920, 1080}, {960, 960}, {0, 210, 960, 540}},
        {"minimised", {1024, 768}, {0, 0}, {}},
    };
    for (const LetterboxCase& c : cases)
        EXPECT_EQ(stage::fitFrameInWindow(c.frame, c.window), c.shown) << c.name;
}

// Reverses the placing: subtract the picture's origin, then divide by its scale. With scale 2 and
// a top bar of 256, 1024, 1024 becomes 512, 384. Points on a bar are not held to the edge but fall
// outside the frame, as 100 - 288 = -188 shows.
TEST(WindowFit, MapsWindowPointsToFramePixelsThroughThePicture) {
    const struct {
        const char* name;
        stage::Vec2 window;
        stage::Size windowSize;
        stage::Size frame;
        stage::Vec2 expected;
    } cases[] = {
        {"shrunk: centre to centre", {640, 360}, {1280, 720}, {1920, 1080}, {960, 540}},
        {"shrunk: corner to corner", {1280, 720}, {1280, 720}, {1920, 1080}, {1920, 1080}},
        {"same size", {10, 20}, {1024, 768}, {1024, 768}, {10, 20}},
        {"bars left and right: the picture's left edge", {288, 100}, {1600, 768}, {1024, 768}, {0, 100}},
        {"bars left and right: on the left bar", {100, 100}, {1600, 768}, {1024, 768}, {-188, 100}},
        {"bars above and below, enlarged: centre", {1024, 1024}, {2048, 2048}, {1024, 768}, {512, 384}},
        {"bars above and below, enlarged: top edge", {0, 256}, {2048, 2048}, {1024, 768}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stage::windowToFrame(c.window, c.windowSize, c.frame), c.expected) << c.name;
}

}  // namespace
