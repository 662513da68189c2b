/*
 * Reads a script of timed touches and plays them into a headless engine one at a time. Times are
 * turned into whole frame numbers before they are compared, so rounding in the script cannot delay
 * a touch by a frame. Touches should be played in time order, since the engine is only ever
 * stepped forward.
 */
#include "tests/support/ShippedPlaythrough.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// A script's moments are written to the 1e-7 s; a frame is 1/60 s.
constexpr double kFrameTolerance = 1e-4;

// A moment written as 0.0166667 gives 1.000002 frames, which would round up to 2; less the
// tolerance it gives 1.
long long frameAt(double seconds) {
    return static_cast<long long>(std::ceil(seconds / stage::HeadlessEngine::kStep - kFrameTolerance));
}

long long frameOf(const stage::HeadlessEngine& headless) {
    return std::llround(headless.now() / stage::HeadlessEngine::kStep);
}

}  // namespace

std::vector<PlaythroughTouch> readShippedPlaythrough(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    std::vector<PlaythroughTouch> touches;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines count too, so a failure names the line's real place in the
        // script.
        ++number;
        if (line.empty() || line.front() == '#') continue;
        std::istringstream words(line);
        PlaythroughTouch touch;
        std::string verb;
        words >> touch.time >> verb >> touch.point.x >> touch.point.y;
        const bool known = verb == "down" || verb == "move" || verb == "up";
        EXPECT_TRUE(words && known) << path << ":" << number << " is not a touch: " << line;
        if (!words || !known) break;
        touch.kind = verb == "down"   ? PlaythroughTouch::Kind::Down
                     : verb == "move" ? PlaythroughTouch::Kind::Move
                                      : PlaythroughTouch::Kind::Up;
        touches.push_back(touch);
    }
    return touches;
}

void playTouch(stage::HeadlessEngine& headless, const PlaythroughTouch& touch) {
    // A touch whose frame has come or gone is given at once, so several can share one frame.
    const long long frame = frameAt(touch.time);
    while (frameOf(headless) < frame) headless.step();
    switch (touch.kind) {
        case PlaythroughTouch::Kind::Down:
            headless.touchDown(touch.point);
            break;
        case PlaythroughTouch::Kind::Move:
            headless.touchMove(touch.point);
            break;
        case PlaythroughTouch::Kind::Up:
            headless.touchUp(touch.point);
            break;
    }
}
