/*
 * Drives the loading screen in a headless engine, frame by frame at 60 steps a second, and checks
 * what it shows, which platform calls it makes and when it hands over. Globals are reset before an
 * engine is built; the screen then comes up through launchGame or through showScene with a chosen
 * level. CallTimeline hooks into the engine's step observer to stamp platform calls with frame
 * numbers. Tests that need the screen to outlive its hand-over at two seconds give it a level with
 * no scene, found by searching the level table.
 */
#include "menus/LoadingScreen.h"

#include <gtest/gtest.h>

#include "tests/support/ScratchDirectory.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/GameGlobals.h"
#include "common/LevelChange.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "menus/LevelTable.h"
#include "tests/support/GameBoot.h"

namespace {

using stage::HeadlessEngine;
using stage::Vec2;

// The first level number that opens no scene: the one after the last activity, or one past the
// level screen once the activities reach it.
int aLevelWithoutAScene() {
    // Searching the table instead of fixing a number keeps the tests valid when another activity
    // is added.
    int level = kFirstActivityLevel;
    while (findLevel(level) != nullptr) ++level;
    return level;
}

constexpr const char* kConnectivity = "org/stagekit/cpp/Connectivity";
constexpr const char* kOnlineCheck = "isConnectedToInternet";
constexpr const char* kTrackingKey = "isTrakingPermissionShown";

struct TimedCall {
    std::string method;
    std::uint64_t frame;
    // Whole vectors of these are compared, so order, frame and number of calls count together: an
    // extra call fails a case just as a late one does.
    bool operator==(const TimedCall&) const = default;
};

// GoogleTest prints values through this operator, so a mismatch reads as showBannerAd@120 instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const TimedCall& call) {
    return out << call.method << "@" << call.frame;
}

// Records each platform call with the frame it came in, counted from now (0: before the first
// step, e.g. while a scene is made, once collect() has taken it in).
class CallTimeline {
public:
    // Clearing the platform's record lets m_seen start at 0. The observer holds a pointer to this
    // object, hence the deleted copying and the destructor that unhooks it. Declare a timeline
    // after its engine, so that it is destroyed first.
    explicit CallTimeline(HeadlessEngine& headless) : m_headless(headless), m_start(headless.frames()) {
        headless.platform().clear();
        headless.setStepObserver([this] { collect(); });
    }
    ~CallTimeline() { m_headless.setStepObserver(nullptr); }
    CallTimeline(const CallTimeline&) = delete;
    CallTimeline& operator=(const CallTimeline&) = delete;

    [[nodiscard]] const std::vector<TimedCall>& calls() const { return m_calls; }

    // Takes in the calls made since the last step.
    void collect() {
        // Reads on from m_seen, so a call is stored once however often this runs. Clearing the
        // platform's record while a timeline lives would leave m_seen past the end and hide new
        // calls until the list outgrew it.
        const auto& made = m_headless.platform().calls();
        for (; m_seen < made.size(); ++m_seen)
            m_calls.push_back({made[m_seen].method, m_headless.frames() - m_start});
    }

private:
    HeadlessEngine& m_headless;
    std::uint64_t m_start;
    std::size_t m_seen = 0;
    std::vector<TimedCall> m_calls;
};

// Null when another kind of layer is running, which is how the tests notice that the screen has
// been left.
LoadingScreen* loadingScreen(const HeadlessEngine& headless) {
    return dynamic_cast<LoadingScreen*>(headless.runningLayer());
}

struct TimelineCase {
    const char* name;
    bool adRequest;
    // Nothing: the platform has no connectivity class.
    std::optional<bool> online;
    // Doubles as the expected ad flag: the test wants the flag set exactly when this text is "Ad
    // is".
    const char* label;
    std::vector<TimedCall> calls;
};

TEST(LoadingScreen, TimelineOfAdsOnlineOfflineAndWithoutAds) {
    // Frames 60 and 120 are 1 s and 2 s. Online with ads, the full-screen ad comes halfway, and
    // the banner and the full-screen request go out in the frame that opens the level screen. When
    // no ads are asked for, not even the connectivity check is expected.
    const std::vector<TimelineCase> cases = {
        {"online",
         true,
         true,
         "Ad is",
         {{kOnlineCheck, 0}, {"ShowFullScreenAd", 60}, {"showBannerAd", 120}, {"requestFullScreenAd", 120}}},
        {"offline", true, false, "Resources are", {{kOnlineCheck, 0}}},
        {"no connectivity class", true, std::nullopt, "Resources are", {}},
        {"no ads asked", false, true, "Resources are", {}},
    };
    for (const TimelineCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetGameGlobals();
        HeadlessEngine headless(packOptions());
        if (c.online) {
            headless.platform().setBooleanAnswer(kConnectivity, kOnlineCheck, *c.online);
        } else {
            // With the method removed no call is expected in the record, unlike the offline
            // answer, which still leaves its check at frame 0.
            headless.platform().removeMethod(kConnectivity, kOnlineCheck);
        }

        CallTimeline timeline(headless);
        showScene(headless, LoadingScreen::createScene(20, c.adRequest));
        // Without this, calls made while the scene was built would be picked up by the first
        // step's observer and stamped 1 instead of 0.
        timeline.collect();
        LoadingScreen* loading = loadingScreen(headless);
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(loading->messageLabel()->string(), c.label);
        EXPECT_EQ(loading->adFlag(), std::string(c.label) == "Ad is");

        // 119 frames stop one short of 2 s, so the single step that follows pins the hand-over to
        // frame 120.
        headless.step(119);
        EXPECT_EQ(headless.runningLayer(), loading);
        // The fade to the level screen starts at 2 s and lasts 1 s.
        headless.step();
        EXPECT_EQ(timeline.calls(), c.calls);
        EXPECT_EQ(headless.runningLayer()->typeName(), "LevelScreen");
        EXPECT_TRUE(headless.director().isInTransition());
        // 54 of the fade's 60 frames; the 6 frames after them must finish it.
        headless.advance(0.9);
        EXPECT_TRUE(headless.director().isInTransition());
        headless.advance(0.1);
        EXPECT_FALSE(headless.director().isInTransition());
    }
}

TEST(LoadingScreen, OpensTheTitleScreenForLevelZero) {
    resetGameGlobals();
    HeadlessEngine headless(packOptions());
    showScene(headless, LoadingScreen::createScene(0, false));
    headless.advance(2.0);
    EXPECT_EQ(headless.runningLayer()->typeName(), "MainScreen");
}

TEST(LoadingScreen, ALevelWithoutASceneKeepsTheScreenAndItsDots) {
    for (int level : {aLevelWithoutAScene(), kLevelScreenLevel + 1, -1}) {
        SCOPED_TRACE(level);
        resetGameGlobals();
        HeadlessEngine headless(packOptions());
        showScene(headless, LoadingScreen::createScene(level, false));
        // Long enough for the hand-over at 2 s and a 1 s fade, so a scene opened by mistake would
        // be running by now and the cast below would give null.
        headless.advance(5.0);
        ASSERT_NE(loadingScreen(headless), nullptr);
        EXPECT_FALSE(headless.director().isInTransition());
        stage::Node* dot = headless.findByFile("LoadingTextDot.png");
        ASSERT_NE(dot, nullptr);
        // 0.3 s into a 0.8 s beat, then 0.1 s into the next one.
        headless.advance(0.1);
        // The clock reads 5.1 s here, and six beats end at 4.8 s. After the next advance it reads
        // 5.7 s, just past the seventh beat's end at 5.6 s.
        EXPECT_TRUE(dot->isVisible());
        headless.advance(0.6);
        EXPECT_FALSE(dot->isVisible());
    }
}

struct LayoutCase {
    int width;
    int height;
    Vec2 label;
    Vec2 text;
    std::vector<Vec2> dots;
};

TEST(LoadingScreen, PlacesTheMessageTextAndDotsForTheOrientation) {
    // In both orientations the text sits 25 left of the label and 60 below it, and the first dot
    // 110 right of the text and 9 below, with 15 between dots: 512 - 25 = 487, 487 + 110 = 597.
    // Only the label's height depends on the orientation.
    const std::vector<LayoutCase> cases = {
        {1024, 768, {512, 316}, {487, 256}, {{597, 247}, {612, 247}, {627, 247}}},
        {768, 1024, {384, 401}, {359, 341}, {{469, 332}, {484, 332}, {499, 332}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        resetGameGlobals();
        HeadlessEngine headless(packOptions(c.width, c.height));
        launchGame();
        LoadingScreen* loading = loadingScreen(headless);
        ASSERT_NE(loading, nullptr);

        const stage::Label* label = loading->messageLabel();
        EXPECT_EQ(label->position(), c.label);
        EXPECT_EQ(label->fontName(), "arial");
        EXPECT_EQ(label->fontSize(), 50.0f);
        EXPECT_TRUE(label->hasShadow());
        EXPECT_EQ(label->shadowOffset(), Vec2(2, -2));
        EXPECT_EQ(label->anchorPoint(), Vec2(0.5f, 0.5f));

        ASSERT_NE(headless.findByFile("LoadingText.png"), nullptr);
        EXPECT_EQ(headless.findByFile("LoadingText.png")->position(), c.text);
        // Compared by index, so the search must return the dots from left to right.
        const std::vector<stage::Node*> dots = headless.findAllByFile("LoadingTextDot.png");
        ASSERT_EQ(dots.size(), c.dots.size());
        for (std::size_t i = 0; i < dots.size(); ++i) EXPECT_EQ(dots[i]->position(), c.dots[i]);
    }
}

TEST(LoadingScreen, DotsAppearOneByOneAndVanishTogether) {
    // Frames count from the start of the scene. The pattern repeats after 48 frames, so 54 matches
    // 6, 66 matches 18 and 90 matches 42.
    struct Moment {
        int frame;
        bool shown[3];
    };
    // Mid-way between the 0.2 s beats.
    constexpr Moment kMoments[] = {
        {6, {false, false, false}}, {18, {true, false, false}},  {30, {true, true, false}},
        {42, {true, true, true}},   {54, {false, false, false}}, {66, {true, false, false}},
        {90, {true, true, true}},
    };
    resetGameGlobals();
    HeadlessEngine headless(packOptions());
    showScene(headless, LoadingScreen::createScene(aLevelWithoutAScene(), false));
    const std::vector<stage::Node*> dots = headless.findAllByFile("LoadingTextDot.png");
    ASSERT_EQ(dots.size(), 3u);
    int frame = 0;
    for (const Moment& m : kMoments) {
        // The table holds absolute frames while step takes a count: going from 6 to 18 runs 12
        // frames.
        headless.step(m.frame - frame);
        frame = m.frame;
        SCOPED_TRACE(frame);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(dots[i]->isVisible(), m.shown[i]) << "dot " << i;
    }
}

TEST(LoadingScreen, MessageShrinksAwayDuringTheSecondSecond) {
    resetGameGlobals();
    HeadlessEngine headless(packOptions());
    // A level with a scene would replace this screen at 2 s, just when the last check reads the
    // label.
    showScene(headless, LoadingScreen::createScene(aLevelWithoutAScene(), false));
    const stage::Label* label = loadingScreen(headless)->messageLabel();
    headless.advance(1.0);
    EXPECT_FLOAT_EQ(label->scale(), 1.0f);
    headless.advance(0.5);
    // One frame changes the scale by about 0.017, so the tolerance forgives a single frame of
    // shift.
    EXPECT_NEAR(label->scale(), 0.5f, 0.02f);
    headless.advance(0.5);
    EXPECT_FLOAT_EQ(label->scale(), 0.0f);
}

TEST(LoadingScreen, StoresTheTrackingKeyOnceAcrossLaunches) {
    // Lives outside the loop, so the second launch finds the file the first one wrote, while
    // engine and globals start afresh each time.
    const ScratchDirectory folder;
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(testing::Message() << "launch " << launch);
        resetGameGlobals();
        HeadlessEngine::Options options = packOptions();
        options.writablePath = folder.folder();
        HeadlessEngine headless(options);
        stage::KeyValueStore& store = headless.engine().store();
        int writes = 0;
        store.setObserver([&writes](const std::string& key, const stage::KeyValueStore::Value&) {
            if (key == kTrackingKey) ++writes;
        });
        EXPECT_EQ(store.getBoolForKey(kTrackingKey, false), launch == 2);

        launchGame();
        // 59 frames; the single step after the check reaches 1 s, where the first launch must
        // write the key and the second must not.
        headless.advance(1.0 - HeadlessEngine::kStep);
        EXPECT_EQ(writes, 0) << "written before the hand-over";
        headless.step();
        EXPECT_EQ(writes, launch == 1 ? 1 : 0);
        // Flushed at once: once the writer is done, the file holds it.
        ASSERT_TRUE(store.sync());
        // A second store opened on the same file shows that the value reached the disk and is not
        // just held in memory by the first.
        EXPECT_TRUE(stage::KeyValueStore(store.filePath()).getBoolForKey(kTrackingKey, false));

        // The next hand-over of the same run leaves the key alone.
        showScene(headless, LoadingScreen::createScene(aLevelWithoutAScene(), false));
        headless.advance(1.0);
        EXPECT_EQ(writes, launch == 1 ? 1 : 0);
    }
}

}  // namespace
