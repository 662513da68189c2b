#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "desktop/DesktopHost.h"
#include "engine/core/Vec2.h"
#include "engine/platform/AudioBackend.h"
#include "engine/platform/StoreWriter.h"
#include "engine/scene/EventDispatcher.h"

namespace stage {
class Director;
class Engine;
class Image;
}  // namespace stage

// One run of the game on the desktop, in a window or headless: the engine, the desktop host of
// the platform calls and the application object, plus the routing of input between the game
// and the host's panels. Input is one finger. A touch belongs to whoever saw it go down; when a
// modal panel opens over a touch the game holds, the game sees that touch cancelled, as a dialog
// on a phone does, and the rest of it goes nowhere. A new touch while one is in progress, and
// going to the background, cancel the touch in progress first. A move or lift with no touch in
// progress goes nowhere.
class GameSession {
public:
    static constexpr double kStep = 1.0 / 60.0;

    struct Settings {
        int width = 1024;
        int height = 768;
        std::string assetDir;
        std::string writableDir;
        std::uint64_t seed = 1;
        bool offline = false;
        // Null gives the recording backend: no sound device.
        std::unique_ptr<stage::AudioBackend> audio;
        // Null gives the engine's own: the settings file in the writable folder.
        std::unique_ptr<stage::StoreWriter> storeWriter;
        DesktopHost::LeaveGame leave;
        // How a share picture reaches the player, where the host has a way (DesktopHost).
        std::function<void(const std::string& path)> offerPicture = nullptr;
    };

    explicit GameSession(Settings settings);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    [[nodiscard]] stage::Engine& engine() { return *m_engine; }
    [[nodiscard]] stage::Director& director();
    [[nodiscard]] DesktopHost& host() { return *m_host; }

    // The application's launch; observers of the engine's services should be set before it.
    void launch();
    // One logic step of exactly kStep: the host's panels, then the engine.
    void step();
    [[nodiscard]] std::uint64_t frames() const { return m_frames; }
    // Seconds since launch: frames() steps.
    [[nodiscard]] double now() const { return static_cast<double>(m_frames) * kStep; }
    [[nodiscard]] bool hasEnded() const;

    // A touch in frame pixels (origin top-left).
    void touch(stage::TouchPhase phase, stage::Vec2 framePoint);
    // A touch in design units (origin bottom-left), mapped through the director.
    void touchAtDesignPoint(stage::TouchPhase phase, stage::Vec2 designPoint);
    void backKey(bool pressed);
    void enterBackground();
    void enterForeground();

    // The game's frame with the host's panels over it.
    void render(stage::Image& frame);

private:
    enum class TouchOwner { None, Game, Host };

    // Tells whoever holds the touch in progress that it was cancelled.
    void cancelTouchInProgress();
    // Hands the game's touch over as cancelled once a modal panel covers the game.
    void cancelCoveredTouch();

    std::unique_ptr<stage::Engine> m_engine;
    std::unique_ptr<DesktopHost> m_host;
    GameApp m_app;
    std::uint64_t m_frames = 0;
    TouchOwner m_touchOwner = TouchOwner::None;
    stage::Vec2 m_lastTouch;
};
