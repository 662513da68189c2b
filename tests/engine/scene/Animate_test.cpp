/*
 * Checks which picture a sprite shows on each 1/60 s step while a frame animation runs. Most tests
 * start an Animate on the stage's sprite, step the engine, and compare the file name and content
 * size with what the delays predict, often as a list built from runs of equal entries. The
 * pictures are registered in memory with distinct sizes, so a stale size shows up as well as a
 * wrong name.
 */
#include "engine/scene/Animate.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/CompositeActions.h"
#include "tests/engine/scene/ActionStage.h"

namespace stage {
namespace {

struct Shown {
    std::string file;
    Size size;
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Shown;
// without it a failed comparison would print raw bytes.
void PrintTo(const Shown& s, std::ostream* os) {
    *os << s.file << " " << s.size.width << "x" << s.size.height;
}

// Three frames of different sizes, so that a frame change is visible in the content size.
class AnimateStage : public ActionStage {
protected:
    AnimateStage() {
        headless.addMemoryPicture("still.png", 5, 5);
        headless.addMemoryPicture("f1.png", 10, 10);
        headless.addMemoryPicture("f2.png", 20, 20);
        headless.addMemoryPicture("f3.png", 30, 40);
        // Set before any action runs: this is the picture that a restoring animation has to bring
        // back.
        sprite->setTexture("still.png");
    }

    [[nodiscard]] Shown shown() const { return {sprite->fileName(), sprite->contentSize()}; }

    // What the sprite shows after each of `frames` steps.
    std::vector<Shown> record(int frames) {
        std::vector<Shown> out;
        for (int i = 0; i < frames; ++i) {
            headless.step();
            out.push_back(shown());
        }
        return out;
    }

    static std::vector<Shown> repeated(const Shown& s, int times) { return std::vector<Shown>(times, s); }

    static std::vector<Shown> concat(std::initializer_list<std::vector<Shown>> parts) {
        std::vector<Shown> out;
        for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
        return out;
    }

    const Shown f1{"f1.png", {10, 10}};
    const Shown f2{"f2.png", {20, 20}};
    const Shown f3{"f3.png", {30, 40}};
    const Shown still{"still.png", {5, 5}};
};

TEST_F(AnimateStage, ShowsEachFrameForItsDelayInOrder) {
    sprite->runAction(Animate::create({"f1.png", "f2.png", "f3.png"}, 0.1));
    // Frame k shows from k * 0.1 s: steps 1-5 the first picture, 6-11 the second, 12 on the third.
    EXPECT_EQ(record(20), concat({repeated(f1, 5), repeated(f2, 6), repeated(f3, 9)}));
    EXPECT_EQ(sprite->numberOfRunningActions(), 0);
}

TEST_F(AnimateStage, LoopsAndThenRestoresTheOriginalPictureWhenAsked) {
    const auto animate = Animate::create({"f1.png", "f2.png"}, 0.05, 2, true);
    EXPECT_DOUBLE_EQ(animate->duration(), 0.2);
    // Running a clone also checks that the loop count and the restore flag are copied. Two frames
    // of 0.05 s, looped twice, give the 0.2 s above.
    sprite->runAction(animate->clone());
    // 0.05 s is three steps; the picture changes on steps 3, 6 and 9, and step 12 ends the loops.
    EXPECT_EQ(record(13), concat({repeated(f1, 2), repeated(f2, 3), repeated(f1, 3), repeated(f2, 3),
                                  repeated(still, 2)}));
}

TEST_F(AnimateStage, WithoutRestoringItStaysOnTheLastFrame) {
    sprite->runAction(Animate::create({"f3.png", "f1.png"}, 0.1));
    headless.step(30);
    EXPECT_EQ(shown(), f1);
}

TEST_F(AnimateStage, ReverseShowsTheFramesBackwards) {
    const auto forward = Animate::create({"f1.png", "f2.png", "f3.png"}, 0.1);
    sprite->runAction(forward->reverse());
    EXPECT_EQ(record(18), concat({repeated(f3, 5), repeated(f2, 6), repeated(f1, 7)}));
}

TEST_F(AnimateStage, AMissingFrameShowsNothingAndIsReportedOnceHoweverOftenItLoops) {
    int missing = 0;
    const LogSink previous = setLogSink([&missing](std::string_view line) {
        if (line.find("nowhere.png") != std::string_view::npos) ++missing;
    });
    sprite->runAction(RepeatForever::create(Animate::create({"f1.png", "nowhere.png"}, 0.05)));
    // Each picture lasts three steps. seen[3] is step 4, within the missing picture's steps 3 to
    // 5, and seen[6] is step 7, back on f1 in the second loop. Twelve steps reach the missing
    // picture twice, at 3 and 9.
    const std::vector<Shown> seen = record(12);
    // The sink captures a local by reference, so it must be taken out before the test returns.
    setLogSink(previous);
    EXPECT_EQ(seen[3], (Shown{"", {0, 0}}));
    EXPECT_EQ(seen[6], f1);
    EXPECT_EQ(missing, 1);
}

TEST(Animate, LeavesNodesThatAreNotSpritesAlone) {
    HeadlessEngine headless;
    const auto node = Node::create();
    const auto animate = Animate::create({"f1.png"}, 0.1);
    animate->startWithTarget(node.get());
    // The test drives the action by hand here; one step of 1.0 s goes well past the 0.1 s
    // duration.
    animate->step(1.0);
    EXPECT_TRUE(animate->isDone());
    EXPECT_EQ(node->contentSize(), Size{});
}

}  // namespace
}  // namespace stage
