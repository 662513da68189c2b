/*
 * Drives the engine, the host's panels and the application in fixed steps, and decides who gets
 * each touch and key. The engine is made first because the host is built from its files and fonts;
 * the host is then registered with JniHelper, before launch() can run. A touch's owner is chosen
 * when it goes down, and both step() and touch() finish by checking whether a panel now covers the
 * game.
 */
#include "desktop/GameSession.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/platform/FileUtils.h"
#include "engine/platform/JniHelper.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"

namespace {

constexpr int kTouchId = 0;

// Moves the audio backend and the store writer out of `settings`, so it can be called once for
// each Settings; the constructor still reads the other fields afterwards.
stage::EngineConfig engineConfig(GameSession::Settings& settings) {
    stage::EngineConfig config;
    config.windowWidth = settings.width;
    config.windowHeight = settings.height;
    if (!settings.assetDir.empty()) config.searchPaths.push_back(settings.assetDir);
    // Absolute, so that what the host says about saved files can be found from anywhere.
    std::error_code ignored;
    config.writablePath =
        std::filesystem::absolute(settings.writableDir, ignored).lexically_normal().string();
    config.audioBackend = std::move(settings.audio);
    config.storeWriter = std::move(settings.storeWriter);
    config.seed = settings.seed;
    return config;
}

}  // namespace

GameSession::GameSession(Settings settings) {
    m_engine = std::make_unique<stage::Engine>(engineConfig(settings));
    stage::FileUtils& files = m_engine->files();
    DesktopHost::Settings hostSettings{
        .offline = settings.offline,
        .writablePath = files.writablePath(),
        .frameWidth = settings.width,
        .frameHeight = settings.height,
        .seed = settings.seed,
        .writeFailure = [&files](const std::string& name) { return files.writeFailure(name); },
        .offerPicture = std::move(settings.offerPicture),
    };
    m_host =
        std::make_unique<DesktopHost>(std::move(hostSettings), m_engine->fonts(), std::move(settings.leave));
    stage::JniHelper::instance().setHost(m_host.get());
}

GameSession::~GameSession() {
    // The engine goes while the host is still registered, so platform calls made during its
    // shutdown have somewhere to go. The pointer is cleared before m_host itself is destroyed.
    m_engine.reset();
    stage::JniHelper::instance().setHost(nullptr);
    stage::JniHelper::instance().setObserver(nullptr);
}

stage::Director& GameSession::director() {
    return m_engine->director();
}

void GameSession::launch() {
    m_app.applicationDidFinishLaunching();
}

void GameSession::step() {
    // Counted first, so now() already gives the step's end while the step runs: 1/60 s in the
    // first.
    ++m_frames;
    m_host->update(kStep);
    m_engine->director().tick(kStep);
    cancelCoveredTouch();
}

bool GameSession::hasEnded() const {
    return m_engine->director().hasEnded();
}

void GameSession::touch(stage::TouchPhase phase, stage::Vec2 framePoint) {
    if (phase == stage::TouchPhase::Began) {
        // A new touch while one is in progress: the old one is cancelled first, as a phone does
        // when the finger it was following is lost.
        cancelTouchInProgress();
        // Asked only at the down, so a touch the host took stays with it even if its panel closes
        // before the lift.
        m_touchOwner = m_host->isModal() ? TouchOwner::Host : TouchOwner::Game;
    }
    switch (m_touchOwner) {
        case TouchOwner::Host:
            m_host->touch(phase, framePoint);
            break;
        case TouchOwner::Game:
            m_engine->events().dispatchTouch(phase, kTouchId, framePoint);
            break;
        case TouchOwner::None:
            // The rest of a touch that was cancelled under the finger: nobody's.
            return;
    }
    // Kept because a cancel made here has no point of its own and is sent at the last one seen.
    m_lastTouch = framePoint;
    if (phase == stage::TouchPhase::Ended || phase == stage::TouchPhase::Cancelled)
        m_touchOwner = TouchOwner::None;
    // After a lift the owner is already None, so a panel opened by the lift causes no cancel; one
    // opened by the down does.
    cancelCoveredTouch();
}

void GameSession::touchAtDesignPoint(stage::TouchPhase phase, stage::Vec2 designPoint) {
    touch(phase, m_engine->director().convertToUI(designPoint));
}

void GameSession::backKey(bool pressed) {
    // Asked afresh for the press and for the release, with no owner kept between them.
    if (m_host->isModal()) {
        m_host->backKey(pressed);
        return;
    }
    m_engine->events().dispatchKey(stage::KeyCode::Back, pressed);
}

void GameSession::enterBackground() {
    // The cancel comes first, so the touch is over before the application is told.
    cancelTouchInProgress();
    m_app.applicationDidEnterBackground();
}

void GameSession::enterForeground() {
    m_app.applicationWillEnterForeground();
}

void GameSession::render(stage::Image& frame) {
    m_engine->director().drawScene(frame);
    m_host->draw(frame);
}

void GameSession::cancelTouchInProgress() {
    // The owner is cleared before anyone is told, so a handler that leads back here finds None and
    // no second cancel is sent.
    switch (std::exchange(m_touchOwner, TouchOwner::None)) {
        case TouchOwner::Host:
            m_host->touch(stage::TouchPhase::Cancelled, m_lastTouch);
            break;
        case TouchOwner::Game:
            m_engine->events().dispatchTouch(stage::TouchPhase::Cancelled, kTouchId, m_lastTouch);
            break;
        case TouchOwner::None:
            break;
    }
}

void GameSession::cancelCoveredTouch() {
    if (m_touchOwner == TouchOwner::Game && m_host->isModal()) cancelTouchInProgress();
}
