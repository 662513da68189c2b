/*
 * Drives one headless run of the game the way a finger would and keeps a script of the inputs it
 * gives. The constructor launches a session on reset globals; openLevel then walks the menus by
 * tapping, or replay feeds in an existing script, and play carries on with gestures from wherever
 * the run stands. Live inputs all pass through send, which rounds the point, hands the input to
 * the session, and updates the script and the finger's state together. Time moves only through the
 * session's steps, so an input belongs to the frame count at which it was sent.
 */
#include "desktop/LevelRun.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "activities/frame/ActivityFrame.h"
#include "activities/frame/Hint.h"
#include "activities/styling/LookState.h"
#include "common/GameGlobals.h"
#include "common/LevelChange.h"
#include "desktop/Gesture.h"
#include "desktop/ScriptPlayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "menus/LevelScreen.h"
#include "menus/LevelTable.h"
#include "menus/MainScreen.h"

using Kind = ScriptEvent::Kind;
using stage::Vec2;

namespace {

// How long each menu screen ignores touches once it shows (its fade in, or its own registration
// when that is longer), with a frame to spare; a page turn ends its arrow's pulse.
constexpr double kTitleRegistration = 2.05;
constexpr double kLevelScreenRegistration = 1.05;
constexpr double kPageTurn = 0.45;
constexpr double kSceneWait = 6.0;
// A touch on the window's very edge is kept this far inside it, so that the two decimals of a
// script line cannot round it out.
constexpr float kEdgeMargin = 0.01f;

// Rounds to the nearest frame, since a product that falls just short of a whole number would
// otherwise lose one: at 60 steps a second 0.45 s gives 27.5, cut to 27.
int framesOf(double seconds) {
    return static_cast<int>(seconds / GameSession::kStep + 0.5);
}

GameSession::Settings settingsFor(const std::string& assetDir, int width, int height, std::uint64_t seed,
                                  const std::optional<TemporaryFolder>& writable) {
    // The globals outlive a session in one process; a fresh one starts as a fresh process does.
    resetGameGlobals();
    resetLook();
    GameSession::Settings settings;
    settings.width = width;
    settings.height = height;
    settings.assetDir = assetDir;
    settings.writableDir = writable ? writable->path() : std::string();
    settings.seed = seed;
    settings.offline = true;
    return settings;
}

// Goes through the text a script line would hold and back, so the live run gets the very value a
// replay will read: 100.456 becomes "100.46" and then 100.46.
float asWrittenNumber(float value) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    double read = 0.0;
    std::from_chars(text, text + length, read);
    return static_cast<float>(read);
}

// Used for touches that come with no finger down, which are Move, Up or Cancel; the default stands
// for Down.
stage::TouchPhase phaseOf(Kind kind) {
    switch (kind) {
        case Kind::Move:
            return stage::TouchPhase::Moved;
        case Kind::Up:
            return stage::TouchPhase::Ended;
        case Kind::Cancel:
            return stage::TouchPhase::Cancelled;
        default:
            return stage::TouchPhase::Began;
    }
}

// Whether the one finger is down after an event.
bool fingerAfter(bool down, Kind kind) {
    switch (kind) {
        case Kind::Down:
            return true;
        case Kind::Up:
        case Kind::Cancel:
        case Kind::Background:
            return false;
        default:
            return down;
    }
}

}  // namespace

// The folder is declared before the session because the settings need its path, and so it also
// outlives the session when the run is destroyed.
LevelRun::LevelRun(const std::string& assetDir, int width, int height, std::uint64_t seed)
    : m_writable(TemporaryFolder::create("velvetlantern-finish")),
      m_session(settingsFor(assetDir, width, height, seed, m_writable)),
      m_seed(seed),
      m_width(width),
      m_height(height) {
    // Nothing is drawn, so decoding pictures ahead would be work for nobody, as in the driver.
    m_session.director().decodeAhead().setPixelsPerStep(0);
    m_session.launch();
}

// Each tap waits until the screen has come and its registration time has passed, because a touch
// sent earlier would be ignored. False means an unknown level, one with nothing to create, or a
// screen that did not come in time.
bool LevelRun::openLevel(int level) {
    const LevelEntry* entry = findLevel(level);
    if (entry == nullptr || entry->create == nullptr || !waitFor("MainScreen")) return false;
    steps(framesOf(kTitleRegistration));
    const auto* title = dynamic_cast<const MainScreen*>(runningLayer());
    if (title == nullptr) return false;
    tap(screenCentreOf(*title->playButton()));
    if (!waitFor("LevelScreen")) return false;
    steps(framesOf(kLevelScreenRegistration));
    const auto* levels = dynamic_cast<const LevelScreen*>(runningLayer());
    if (levels == nullptr) return false;
    const int card = level - kFirstActivityLevel;
    // One arrow tap a pass, with the direction chosen afresh from the card now showing; the wait
    // lets the arrow's pulse end before the next tap.
    while (levels->currentCard() != card) {
        tap(screenCentreOf(levels->currentCard() < card ? *levels->nextArrow() : *levels->previousArrow()));
        steps(framesOf(kPageTurn));
    }
    tap(screenCentreOf(*levels->card(card)));
    return waitFor(entry->scene);
}

void LevelRun::replay(ScriptPlayer& player, std::uint64_t frame) {
    // The driver's own loop: the events due in a frame first, then the step.
    for (;;) {
        player.applyDue(m_session);
        // Checked between the events and the step, so the events due in `frame` itself are applied
        // but its step is not yet taken.
        if (this->frame() >= frame || m_session.hasEnded()) break;
        m_session.step();
    }
    // Takes over the events that were played, so that later inputs extend the same script.
    // Stopping at the first later one relies on the events being in time order; if the session
    // ended early, the rest stay out.
    for (const ScriptEvent& event : player.script().events()) {
        if (ScriptPlayer::frameAt(event.time) > this->frame()) break;
        m_script.push_back(event);
        m_fingerDown = fingerAfter(m_fingerDown, event.kind);
        if (event.isTouch()) m_fingerAt = event.point;
    }
}

void LevelRun::play(const Gesture& gesture) {
    for (const Gesture::Input& input : gesture.inputs) {
        steps(input.framesBefore);
        send(input.kind, input.point);
    }
    steps(gesture.framesAfter);
}

void LevelRun::send(Kind kind, Vec2 point) {
    const bool touch = kind == Kind::Down || kind == Kind::Move || kind == Kind::Up || kind == Kind::Cancel;
    // Rounded before either use, so that the session and the script get the same point.
    if (touch) point = asWritten(point);
    // A Down is let through even while the finger is down, so a second touch is written down like
    // the first.
    if (touch && kind != Kind::Down && !m_fingerDown) {
        m_session.touchAtDesignPoint(phaseOf(kind), point);
        return;
    }
    ScriptEvent event;
    event.time = seconds();
    event.kind = kind;
    event.point = point;
    ScriptPlayer::apply(m_session, event);
    m_script.push_back(event);
    m_fingerDown = fingerAfter(m_fingerDown, kind);
    if (touch) m_fingerAt = point;
}

void LevelRun::liftFinger() {
    if (m_fingerDown) send(Kind::Up, m_fingerAt);
}

void LevelRun::steps(int count) {
    for (int i = 0; i < count && !m_session.hasEnded(); ++i) m_session.step();
}

// The layer is the scene's first child. The pointer is borrowed from the scene, so fetch it again
// after steps that may change scenes.
stage::Node* LevelRun::runningLayer() {
    const stage::Scene* scene = m_session.director().runningScene();
    if (scene == nullptr || scene->children().empty()) return nullptr;
    return scene->children().front().get();
}

std::string_view LevelRun::runningType() {
    const stage::Node* layer = runningLayer();
    return layer != nullptr ? layer->typeName() : std::string_view{};
}

ActivityFrame* LevelRun::activity() {
    return dynamic_cast<ActivityFrame*>(runningLayer());
}

Vec2 LevelRun::designPoint(Vec2 framePoint) {
    return m_session.director().convertToGL(framePoint);
}

// Looks before it steps, so a layer already running costs no frames; the last look comes after the
// 360th step.
bool LevelRun::waitFor(std::string_view type) {
    for (int i = 0; i < framesOf(kSceneWait); ++i) {
        if (runningType() == type) return true;
        steps(1);
    }
    return runningType() == type;
}

// Down and up fall in the same frame, and the step after them lets the game act on both.
void LevelRun::tap(Vec2 designPoint) {
    send(Kind::Down, designPoint);
    send(Kind::Up, designPoint);
    steps(1);
}

Vec2 LevelRun::asWritten(Vec2 point) {
    const stage::Director& director = m_session.director();
    const stage::Size frame = director.frameSize();
    // Window pixels count downwards from the top, so the lower left corner is at the full frame
    // height.
    const Vec2 lowerLeft = director.convertToGL({0.0f, frame.height});
    const Vec2 upperRight = director.convertToGL({frame.width, 0.0f});
    // The margin matters when an edge falls between two decimals: with a right edge at 479.996,
    // the edge itself would be written as 480.00, outside the window, while 479.986 is written as
    // 479.99.
    return {asWrittenNumber(std::clamp(point.x, lowerLeft.x + kEdgeMargin, upperRight.x - kEdgeMargin)),
            asWrittenNumber(std::clamp(point.y, lowerLeft.y + kEdgeMargin, upperRight.y - kEdgeMargin))};
}
