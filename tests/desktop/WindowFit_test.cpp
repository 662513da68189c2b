#include "engine/desktop/WindowFit.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    stage::Size frame;
    stage::Size usable;
    stage::Size window;
};

// The smaller of the two size ratios decides: 1920x1080 on 1280x960 has ratios 2/3 and 8/9, so
// both sides shrink by 2/3 to 1280x720.
TEST(WindowFit, ShrinksOnlyWhatDoesNotFitKeepingItsShape) {
    const FitCase cases[] = {
        {{1024, 768}, {1800, 1000}, {1024, 768}},   // fits: shown as it is
        {{1920, 1080}, {1280, 960}, {1280, 720}},   // too wide
        {{1080, 1920}, {1600, 960}, {540, 960}},    // too tall
        {{2048, 1536}, {1024, 1024}, {1024, 768}},  // too large both ways
        {{1024, 768}, {0, 0}, {1024, 768}},         // unknown screen: as it is
    };
    for (const FitCase& c : cases) {
        const stage::Size window = stage::fitWindowToScreen(c.frame, c.usable);
        EXPECT_EQ(window, c.window) << c.frame.width << "x" << c.frame.height;
    }
}

TEST(WindowFit, MapsWindowPointsToFramePixels) {
    // A 1920x1080 frame shown in a 1280x720 window: the window's centre is the frame's centre,
    // its lower-right corner the frame's.
    EXPECT_EQ(stage::windowToFrame({640, 360}, {1280, 720}, {1920, 1080}), stage::Vec2(960, 540));
    EXPECT_EQ(stage::windowToFrame({1280, 720}, {1280, 720}, {1920, 1080}), stage::Vec2(1920, 1080));
    EXPECT_EQ(stage::windowToFrame({10, 20}, {1024, 768}, {1024, 768}), stage::Vec2(10, 20));
}

}  // namespace
