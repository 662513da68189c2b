#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/AffineTransform.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/render/BandPainter.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rasterizer.h"
#include "engine/scene/DecodeAhead.h"

namespace stage {

class Engine;
class Image;
class Scene;

// Runs one scene at a time, replaces it with a fade through black, maps the window's pixels to
// the design area (exact fit: each axis stretched on its own, no borders) and advances the
// engine by fixed steps.
class Director {
public:
    using SceneObserver = std::function<void(Scene& scene)>;

    explicit Director(Engine& engine);
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- View ---------------------------------------------------------------------------------
    [[nodiscard]] bool hasOpenGLView() const { return !m_viewName.empty(); }
    void createOpenGLView(std::string name) { m_viewName = std::move(name); }
    [[nodiscard]] const std::string& viewName() const { return m_viewName; }
    void setDisplayStats(bool show) { m_displayStats = show; }
    [[nodiscard]] bool isDisplayStats() const { return m_displayStats; }
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    [[nodiscard]] double animationInterval() const { return m_animationInterval; }
    void setProjection2D() { m_projection2D = true; }
    // How scaled and rotated pictures are read when drawing the frame: bilinear by default, so
    // that the art enlarged for a phone or a tablet keeps smooth edges.
    void setSampling(Sampling sampling) { m_sampling = sampling; }
    [[nodiscard]] Sampling sampling() const { return m_sampling; }
    [[nodiscard]] bool isProjection2D() const { return m_projection2D; }

    // --- Window and design resolution ---------------------------------------------------------
    // The window in pixels; zero or negative sizes are kept but never divided by.
    void setFrameSize(int width, int height);
    [[nodiscard]] Size frameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height);
    [[nodiscard]] Size designSize() const { return m_designSize; }
    [[nodiscard]] Size winSize() const { return m_designSize; }
    [[nodiscard]] Size visibleSize() const { return m_designSize; }
    [[nodiscard]] Vec2 visibleOrigin() const { return {}; }
    // View space: window pixels, origin top-left. GL space: design units, origin bottom-left.
    [[nodiscard]] Vec2 convertToGL(Vec2 viewPoint) const;
    [[nodiscard]] Vec2 convertToUI(Vec2 glPoint) const;
    // Maps design units to frame pixels (the y flip included).
    [[nodiscard]] AffineTransform designToPixelTransform() const;

    // --- Scenes -------------------------------------------------------------------------------
    void runWithScene(std::shared_ptr<Scene> scene);
    // Replaces the running scene; with a fade the new scene starts at once (its actions and
    // timers run from now) while the old one fades to black, then the new one fades in.
    // Input is locked during the fade.
    void replaceScene(std::shared_ptr<Scene> scene, double fadeSeconds = 0.0);
    // The scene most recently run or replaced in, also during its fade-in.
    [[nodiscard]] Scene* runningScene() const { return m_running.get(); }
    [[nodiscard]] bool isInTransition() const { return m_outgoing != nullptr; }
    // Told whenever a scene starts showing.
    void setSceneObserver(SceneObserver observer) { m_sceneObserver = std::move(observer); }

    // --- Main loop ----------------------------------------------------------------------------
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    [[nodiscard]] bool isPaused() const { return m_paused; }
    void end() { m_ended = true; }
    [[nodiscard]] bool hasEnded() const { return m_ended; }

    // One logic step: actions, then timers and per-frame updates, then some decoding of the
    // pictures the running scene shows, then the scene fade.
    void tick(double dt);
    // How many pixels of pictures each step decodes ahead of drawing.
    [[nodiscard]] DecodeAhead& decodeAhead() { return m_decodeAhead; }
    // The threads that draw large frames band by band.
    [[nodiscard]] BandPainter& bandPainter() { return m_painter; }
    // Draws the current picture (including a fade in progress) into `frame`, which is resized to
    // the window if needed.
    void drawScene(Image& frame);
    [[nodiscard]] std::uint64_t frameCount() const { return m_frames; }
    [[nodiscard]] double elapsedTime() const { return m_elapsed; }

private:
    void startScene(std::shared_ptr<Scene> scene);
    void finishTransition();
    [[nodiscard]] float fadeAlpha() const;

    Engine& m_engine;
    std::string m_viewName;
    bool m_displayStats = false;
    bool m_projection2D = false;
    Sampling m_sampling = Sampling::Bilinear;
    double m_animationInterval = 1.0 / 60.0;
    Size m_frameSize{1024.0f, 768.0f};
    Size m_designSize{1024.0f, 768.0f};

    std::shared_ptr<Scene> m_running;
    std::shared_ptr<Scene> m_outgoing;
    std::shared_ptr<Scene> m_retired;  // released at the end of the step that replaced it
    double m_fadeDuration = 0.0;
    double m_fadeElapsed = 0.0;
    SceneObserver m_sceneObserver;
    DecodeAhead m_decodeAhead;
    DrawList m_drawList;
    BandPainter m_painter;
    bool m_sceneJustStarted = false;

    bool m_paused = false;
    bool m_ended = false;
    std::uint64_t m_frames = 0;
    double m_elapsed = 0.0;
};

}  // namespace stage
