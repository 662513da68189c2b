/*
 * Checks how a GameSession shares input between the running scene and the host's panels. A
 * listening layer, the key listener and the leave callback all append to one list, so a test
 * compares that list to see who received what and in which order. Touches go in either as design
 * points or as frame pixels. A panel that is open takes the input, and a touch that can't go on is
 * cancelled for whoever held it. The last test follows a share from the game down to a failing
 * disk and back to the printed message.
 */
#include "desktop/GameSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/BridgeClass.h"
#include "common/GameGlobals.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ScratchDirectory.h"

namespace {

constexpr const char* kActivity = "org/stagekit/cpp/AppActivity";

// A session (not launched) running a scene whose layer hears every touch and key, at a window
// twice the design size.
class GameSessionWithListeningScene : public ::testing::Test {
protected:
    GameSessionWithListeningScene() : m_session(settings()) {
        // The game's globals outlive a single test, so each fixture starts by resetting them.
        resetGameGlobals();
        auto scene = stage::Scene::create();
        auto layer = stage::Layer::create();
        auto touches = std::make_shared<stage::EventListenerTouchOneByOne>();
        touches->onTouchBegan = [this](stage::Touch& t) {
            hear("began", t);
            return true;
        };
        touches->onTouchMoved = [this](stage::Touch& t) { hear("moved", t); };
        touches->onTouchEnded = [this](stage::Touch& t) { hear("ended", t); };
        touches->onTouchCancelled = [this](stage::Touch& t) { hear("cancelled", t); };
        auto keys = std::make_shared<stage::EventListenerKeyboard>();
        keys->onKeyPressed = [this](stage::KeyCode) { m_heard.emplace_back("key down"); };
        keys->onKeyReleased = [this](stage::KeyCode) { m_heard.emplace_back("key up"); };
        // Both listeners are tied to the layer, so they hear input through the scene that is run
        // at the end of this constructor.
        m_session.engine().events().addEventListenerWithSceneGraphPriority(touches, layer.get());
        m_session.engine().events().addEventListenerWithSceneGraphPriority(keys, layer.get());
        scene->addChild(layer);
        m_session.director().runWithScene(scene);
    }

    // Runs while the fixture is still being built, which works because m_dir is declared, and so
    // constructed, before m_session. The leave callback writes to the same list as the input, so
    // an empty list also proves that nobody left.
    GameSession::Settings settings() {
        GameSession::Settings s;
        s.width = 2048;
        s.height = 1536;
        s.writableDir = m_dir / "writable";
        s.leave = [this] { m_heard.emplace_back("left the game"); };
        return s;
    }

    void hear(const char* phase, const stage::Touch& touch) {
        m_heard.emplace_back(phase);
        // Each phase overwrites the location, so a test sees that of the latest event only.
        m_lastTouch = touch.location();
    }

    // Calls the host directly, in place of the game, to open the question.
    void askToLeave() { m_session.host().callStaticVoid(kActivity, "exitGameAdPopup", "()V", std::nullopt); }

    // Taps the leave question's button, in frame pixels.
    void tapLeaveButton(int index) {
        // A failed assertion returns from this helper only, not from the test. Index 0 is Yes and
        // 1 is No.
        const HostPanel* panel = m_session.host().modalPanel();
        ASSERT_NE(panel, nullptr);
        const HostPanel::Box box = panel->buttonBox(index);
        const stage::Vec2 centre{static_cast<float>(box.x + box.width / 2),
                                 static_cast<float>(box.y + box.height / 2)};
        m_session.touch(stage::TouchPhase::Began, centre);
        m_session.touch(stage::TouchPhase::Ended, centre);
    }

    // The session's settings use m_dir and its callbacks write to m_heard, so m_session stays the
    // last member: built after them and destroyed before them.
    ScratchDirectory m_dir;
    std::vector<std::string> m_heard;
    stage::Vec2 m_lastTouch;
    GameSession m_session;
};

TEST_F(GameSessionWithListeningScene, DesignPointsReachTheGameThroughTheDirector) {
    m_session.touchAtDesignPoint(stage::TouchPhase::Began, {100, 700});
    ASSERT_EQ(m_heard, (std::vector<std::string>{"began"}));
    // The window is twice the design size, so a scaling applied only one way would give 200 or 50
    // here. A y counted from the other edge of the 768 high design would give 68 instead of 700.
    EXPECT_FLOAT_EQ(m_lastTouch.x, 100.0f);
    EXPECT_FLOAT_EQ(m_lastTouch.y, 700.0f);
}

TEST_F(GameSessionWithListeningScene, APanelOpeningOverAHeldTouchCancelsItForTheGame) {
    m_session.touchAtDesignPoint(stage::TouchPhase::Began, {100, 100});
    askToLeave();
    m_session.step();
    // The move and the lift belong to a touch that was already cancelled. They must reach neither
    // the game nor the panel, which could otherwise take them for its own.
    m_session.touchAtDesignPoint(stage::TouchPhase::Moved, {120, 100});
    m_session.touchAtDesignPoint(stage::TouchPhase::Ended, {120, 100});
    EXPECT_EQ(m_heard, (std::vector<std::string>{"began", "cancelled"}));
    EXPECT_TRUE(m_session.host().isModal()) << "the rest of that touch is nobody's";
}

TEST_F(GameSessionWithListeningScene, APanelTakesTheInputUntilItCloses) {
    askToLeave();
    m_session.backKey(true);
    m_session.backKey(false);
    EXPECT_FALSE(m_session.host().isModal());
    askToLeave();
    tapLeaveButton(1);  // No
    EXPECT_FALSE(m_session.host().isModal());
    // Covers touches, keys and leaving at once, since all of them write to this list. Neither the
    // back key nor the No button may reach the game or count as Yes.
    EXPECT_TRUE(m_heard.empty());

    m_session.touchAtDesignPoint(stage::TouchPhase::Began, {10, 10});
    m_session.touchAtDesignPoint(stage::TouchPhase::Ended, {10, 10});
    m_session.backKey(true);
    m_session.backKey(false);
    EXPECT_EQ(m_heard, (std::vector<std::string>{"began", "ended", "key down", "key up"}));
}

TEST_F(GameSessionWithListeningScene, YesOnTheLeaveQuestionLeavesTheGame) {
    askToLeave();
    tapLeaveButton(0);
    // This being the only entry also shows that the tap on the button did not pass through to the
    // layer.
    EXPECT_EQ(m_heard, (std::vector<std::string>{"left the game"}));
}

TEST_F(GameSessionWithListeningScene, ASecondDownCancelsTheTouchInProgressBeforeItBegins) {
    m_session.touchAtDesignPoint(stage::TouchPhase::Began, {10, 10});
    m_session.touchAtDesignPoint(stage::TouchPhase::Moved, {20, 10});
    m_session.touchAtDesignPoint(stage::TouchPhase::Began, {300, 400});
    // The first touch is closed before the second begins, so the game never has two at once, and
    // each "began" gets its own end.
    EXPECT_EQ(m_heard, (std::vector<std::string>{"began", "moved", "cancelled", "began"}));
    // The cancel was heard before the second "began", so the location left over is that of the new
    // touch.
    EXPECT_FLOAT_EQ(m_lastTouch.x, 300.0f);
    m_session.touchAtDesignPoint(stage::TouchPhase::Ended, {300, 400});
    EXPECT_EQ(m_heard.back(), "ended");
}

TEST_F(GameSessionWithListeningScene, AMoveOrLiftWithNoTouchInProgressGoesNowhere) {
    // Nothing was pressed before these two, and the last lift below repeats one already delivered;
    // all three are dropped.
    m_session.touchAtDesignPoint(stage::TouchPhase::Moved, {10, 10});
    m_session.touchAtDesignPoint(stage::TouchPhase::Ended, {10, 10});
    m_session.touchAtDesignPoint(stage::TouchPhase::Began, {10, 10});
    m_session.touchAtDesignPoint(stage::TouchPhase::Ended, {10, 10});
    m_session.touchAtDesignPoint(stage::TouchPhase::Ended, {10, 10});
    EXPECT_EQ(m_heard, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(GameSessionWithListeningScene, GoingToTheBackgroundCancelsAPanelsTouchToo) {
    askToLeave();
    const HostPanel* panel = m_session.host().modalPanel();
    ASSERT_NE(panel, nullptr);
    const HostPanel::Box yes = panel->buttonBox(0);
    const stage::Vec2 centre{static_cast<float>(yes.x + yes.width / 2),
                             static_cast<float>(yes.y + yes.height / 2)};
    // Pressed but not released, so the answer is still pending when the session goes to the
    // background.
    m_session.touch(stage::TouchPhase::Began, centre);
    m_session.enterBackground();
    m_session.enterForeground();
    m_session.touch(stage::TouchPhase::Ended, centre);
    // An empty list shows two things: the leave callback did not run, and the game did not hear a
    // cancel for a touch that belonged to the panel.
    EXPECT_TRUE(m_heard.empty()) << "a press from before the trip does not answer Yes";
    EXPECT_TRUE(m_session.host().isModal());
}

TEST_F(GameSessionWithListeningScene, GoingToTheBackgroundCancelsTheGamesTouchAndPauses) {
    m_session.touchAtDesignPoint(stage::TouchPhase::Began, {10, 10});
    m_session.enterBackground();
    // The cancel comes with entering the background, not with the return, so the game holds no
    // touch while it is paused.
    EXPECT_EQ(m_heard, (std::vector<std::string>{"began", "cancelled"}));
    EXPECT_TRUE(m_session.director().isPaused());
    m_session.enterForeground();
    EXPECT_FALSE(m_session.director().isPaused());
}

struct DiskCase {
    const char* name;
    stage::AtomicFileWriter disk;
    // The system's wording for the error, expected inside the printed message.
    const char* reason;
};

TEST_F(GameSessionWithListeningScene, AShareThatCouldNotBeWrittenSaysWhy) {
    const DiskCase cases[] = {
        {"full", diskWithRoomFor(1000), "No space left on device"},
        {"read-only", stage::AtomicFileWriter([](int, const std::uint8_t*, std::size_t) -> ssize_t {
             // Follows the convention of write(): -1 with the cause in errno. EROFS is the code
             // behind "Read-only file system".
             errno = EROFS;
             return -1;
         }),
         "Read-only file system"},
    };
    for (const DiskCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Swaps the disk under the running session, so both failures and the later success go
        // through the same engine and host.
        m_session.engine().files().setFileWriter(c.disk);
        ::testing::internal::CaptureStdout();
        // Starts at the game's side, so the reason has to travel from the file writer all the way
        // to the host's message.
        BridgeClass::shareImage();
        const std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_NE(printed.find("could not be written"), std::string::npos) << printed;
        EXPECT_NE(printed.find(c.reason), std::string::npos) << printed;
    }
    // And once the disk has room again, the share says where the picture is.
    m_session.engine().files().setFileWriter(stage::AtomicFileWriter());
    ::testing::internal::CaptureStdout();
    BridgeClass::shareImage();
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("was written to"), std::string::npos);
}

}  // namespace
