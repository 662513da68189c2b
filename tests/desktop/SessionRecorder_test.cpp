/*
 * Checks that a play session written down by the recorder comes back from the script parser as the
 * same input, and that replaying it leads the game to the same result. Text goes from
 * SessionRecorder through Script::parse to events, and ScriptPlayer turns an event's time into the
 * frame it belongs to. The full-session test plays a stored script through one GameSession while
 * recording it, then replays the recording in a second one and compares what the two showed. Both
 * runs share one process, so the game globals are reset before each.
 */
#include "desktop/SessionRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/GameGlobals.h"
#include "desktop/CommandLine.h"
#include "desktop/GameSession.h"
#include "desktop/Script.h"
#include "desktop/ScriptPlayer.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using stage::TouchPhase;

// Uses ADD_FAILURE because a fatal ASSERT cannot stand in a function that returns a value. After a
// parse error the test goes on with an empty list, so callers check the size or loop by it before
// they index.
std::vector<ScriptEvent> eventsOf(const std::string& text) {
    auto parsed = Script::parse(text);
    if (const auto* error = std::get_if<ScriptError>(&parsed)) {
        ADD_FAILURE() << "line " << error->line << ": " << error->message << "\n" << text;
        return {};
    }
    return std::get<Script>(parsed).events();
}

// What a run of the game showed: the scenes that started, in order, and the celebrations.
struct SeenRun {
    std::vector<std::string> scenes;
    int completions = 0;
};

// Each run gets its own writable folder inside the scratch directory, so nothing one run saves is
// there for the other to find. Both are offline, so connectivity cannot make them differ.
GameSession::Settings sessionSettings(const ScratchDirectory& folder, const std::string& writable) {
    GameSession::Settings settings;
    settings.assetDir = VL_BINARY_DIR "/assets";
    settings.writableDir = folder / writable;
    settings.offline = true;
    return settings;
}

// The observers keep a reference to run, so it has to outlive the session that calls them. Callers
// attach them before launch(), so that a scene started by the launch itself is seen too.
void watch(GameSession& session, SeenRun& run) {
    session.director().setSceneObserver([&run](stage::Scene& scene) {
        // A scene is known by the type name of its first child; one that has no children when it
        // is observed leaves no entry.
        if (!scene.children().empty()) run.scenes.emplace_back(scene.children().front()->typeName());
    });
    session.engine().audio().setObserver([&run](const stage::AudioCall& call) {
        if (call.op == "playEffect" && call.file == "ViewDone.mp3") ++run.completions;
    });
}

}  // namespace

TEST(SessionRecorder, WritesWhatOneFingerCanDoAndNothingElse) {
    ScratchDirectory folder;
    auto recorder = SessionRecorder::open(folder / "session.txt", "# a session\n");
    ASSERT_TRUE(recorder);
    recorder->touch(1.0, TouchPhase::Moved, {5, 5});  // a mouse passing by, no finger down
    recorder->touch(1.5, TouchPhase::Began, {100, 200});
    recorder->touch(1.6, TouchPhase::Moved, {110.25f, 190});
    recorder->background(2.0);
    recorder->touch(2.1, TouchPhase::Ended, {110, 190});  // lifted while away: already cancelled
    recorder->foreground(3.0);
    recorder->backKey(3.5);
    recorder->touch(4.0, TouchPhase::Began, {10, 10});
    recorder->touch(4.0, TouchPhase::Ended, {10, 10});
    // Destroying the recorder ends the recording before the file is read back.
    recorder.reset();

    const std::string text = folder.read("session.txt");
    EXPECT_EQ(text.rfind("# a session\n", 0), 0u);
    const std::vector<ScriptEvent> events = eventsOf(text);
    // Nine calls give seven events: the move at 1.0 had no finger down, and the lift at 2.1 came
    // after going to the background had already ended the touch.
    ASSERT_EQ(events.size(), 7u);
    using Kind = ScriptEvent::Kind;
    const Kind kinds[] = {Kind::Down,    Kind::Move, Kind::Background, Kind::Foreground,
                          Kind::KeyBack, Kind::Down, Kind::Up};
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].kind, kinds[i]) << i;
    EXPECT_DOUBLE_EQ(events[1].time, 1.6);
    EXPECT_FLOAT_EQ(events[1].point.x, 110.25f);
    EXPECT_FLOAT_EQ(events[1].point.y, 190.0f);
}

// A session played in the window, as the window hands its input to the game, and written down,
// then replayed headless from what was written: the same scenes and the same completions.
TEST(SessionRecorder, ASessionRecordedInTheWindowReplaysHeadlessToTheSameScenes) {
    ScratchDirectory folder;
    const std::string shipped = folder.read(VL_SOURCE_DIR "/playthroughs/15-doli-decoration.txt");
    ASSERT_FALSE(shipped.empty());
    const std::vector<ScriptEvent> played = eventsOf(shipped);

    SeenRun window;
    {
        resetGameGlobals();
        GameSession session(sessionSettings(folder, "window"));
        watch(session, window);
        session.launch();
        auto recorder = SessionRecorder::open(folder / "recorded.txt", "# recorded\n");
        ASSERT_TRUE(recorder);
        std::size_t next = 0;
        // 2400 frames, which is 40 seconds at 60 frames a second. The replay below runs for the
        // same number, so both have equal time to reach their scenes.
        for (int frame = 0; frame < 60 * 40; ++frame) {
            // Hands over every event due by this frame before the step, in script order; several
            // may fall in one frame. next only moves forward, so no event is given twice.
            for (; next < played.size() && ScriptPlayer::frameAt(played[next].time) <= session.frames();
                 ++next) {
                const ScriptEvent& e = played[next];
                // The window gives frame pixels; the recorder is told design units, as the runner does.
                const stage::Vec2 pixel = session.director().convertToUI(e.point);
                // Whatever is neither Down nor Move becomes Ended, so this loop suits a script
                // made of touches only.
                const TouchPhase phase = e.kind == ScriptEvent::Kind::Down   ? TouchPhase::Began
                                         : e.kind == ScriptEvent::Kind::Move ? TouchPhase::Moved
                                                                             : TouchPhase::Ended;
                // The recorder gets the session's time before the step, so that frameAt() places
                // the event in this same frame on replay. The point goes to pixels and back first,
                // and so carries the same rounding as real window input.
                recorder->touch(session.now(), phase, session.director().convertToGL(pixel));
                session.touch(phase, pixel);
            }
            session.step();
        }
    }
    // Without at least one completion the comparison at the end could pass with two runs in which
    // nothing happened.
    ASSERT_GE(window.completions, 1);

    auto loaded = ScriptPlayer::load(folder / "recorded.txt");
    ASSERT_TRUE(std::holds_alternative<ScriptPlayer>(loaded)) << std::get<std::string>(loaded);
    ScriptPlayer replay = std::move(std::get<ScriptPlayer>(loaded));
    SeenRun headless;
    resetGameGlobals();
    GameSession session(sessionSettings(folder, "headless"));
    watch(session, headless);
    session.launch();
    // Same order as in the window loop: input that is due first, then the step. Stepping first
    // would deliver each touch a frame late.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        replay.applyDue(session);
        session.step();
    }
    EXPECT_EQ(headless.scenes, window.scenes);
    EXPECT_EQ(headless.completions, window.completions);
}

// Offline, the title's Play leads to another level than online (no ad stands between), so a
// recording must say how it was made for its replay to be the same game.
TEST(SessionRecorder, TheHeaderReplaysAsTheSameGameSizeSeedAndConnectivity) {
    struct Case {
        int width;
        int height;
        std::uint64_t seed;
        bool offline;
    };
    for (const Case c : {Case{1024, 768, 1, false}, Case{768, 1024, 42, true}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.offline ? " offline" : ""));
        const std::string header = SessionRecorder::header(c.width, c.height, c.seed, c.offline);
        EXPECT_TRUE(eventsOf(header).empty()) << "the header is comments only";

        const std::string prefix = "\n# velvetlantern ";
        const std::size_t command = header.find(prefix);
        ASSERT_NE(command, std::string::npos) << header;
        // Words are read up to the end of the header, so the command has to be the last thing in
        // it; text after it would be parsed as further arguments.
        std::istringstream words(header.substr(command + prefix.size()));
        std::vector<std::string> args;
        for (std::string word; words >> word;) args.push_back(word);
        // The views point into the strings of args, which must stay alive and unchanged while they
        // are in use.
        const std::vector<std::string_view> views(args.begin(), args.end());
        auto parsed = CommandLine::parse(views);
        ASSERT_TRUE(std::holds_alternative<DesktopOptions>(parsed)) << std::get<std::string>(parsed);
        const DesktopOptions& replay = std::get<DesktopOptions>(parsed);
        // Headless is not passed to header(), yet the command has to ask for it by itself.
        EXPECT_TRUE(replay.headless);
        EXPECT_EQ(replay.offline, c.offline);
        EXPECT_EQ(replay.width, c.width);
        EXPECT_EQ(replay.height, c.height);
        EXPECT_EQ(replay.seed, c.seed);
    }
}

// Time times 60 is rounded up, with a small tolerance: 1.001 s is 60.06 frames and gives 61, while
// 1.0 + 1e-9 is 60.00000006 and still gives 60.
TEST(ScriptPlayer, GivesEachEventInTheFrameAtOrAfterItsMoment) {
    EXPECT_EQ(ScriptPlayer::frameAt(0.0), 0u);
    EXPECT_EQ(ScriptPlayer::frameAt(1.0), 60u);
    EXPECT_EQ(ScriptPlayer::frameAt(1.0 + 1e-9), 60u) << "a whole frame up to rounding";
    EXPECT_EQ(ScriptPlayer::frameAt(1.001), 61u);
    // A frame's moment as a recorded script writes it, to seven places, belongs to that frame,
    // however far into a day of play.
    for (const std::uint64_t frame : {1ull, 7ull, 59ull, 61ull, 3601ull, 215999ull, 5183999ull}) {
        char written[32];
        // Seven places can round upwards: frame 1 is written 0.0166667, which times 60 is
        // 1.000002, and a plain round-up would give frame 2. The largest frame in the list,
        // 5183999, is the last one of a 24-hour day.
        std::snprintf(written, sizeof written, "%.7f", static_cast<double>(frame) / 60.0);
        EXPECT_EQ(ScriptPlayer::frameAt(std::atof(written)), frame) << written;
    }
    // A time beyond the longest run is held to that run's last moment, so a huge number cannot
    // overflow the frame count.
    EXPECT_EQ(ScriptPlayer::frameAt(1e30), ScriptPlayer::frameAt(Script::kLongestRunSeconds));
}

TEST(Script, AFormattedEventReadsBackAsTheSameEvent) {
    using Kind = ScriptEvent::Kind;
    for (const Kind kind : {Kind::Down, Kind::KeyBack, Kind::Background, Kind::Foreground}) {
        ScriptEvent event;
        event.time = 12.3456;
        event.kind = kind;
        event.point = {512.5f, 0.25f};
        const std::vector<ScriptEvent> read = eventsOf(Script::format(event));
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].kind, kind);
        EXPECT_DOUBLE_EQ(read[0].time, 12.3456);
        // The point is set for every kind but compared for touches only, since the other kinds
        // have no position to read back.
        if (read[0].isTouch()) {
            EXPECT_EQ(read[0].point, event.point);
        }
    }
}
