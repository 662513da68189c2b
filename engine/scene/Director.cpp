/*
 * Advances the game step by step, swaps scenes and draws the current one, fading through black.
 * tick() moves the fade clock and drawScene() only reads it, so drawing more or fewer frames does
 * not change a fade. A replaced scene leaves m_running, waits in m_outgoing if there is a fade,
 * and ends in m_retired, which tick() empties last. A set m_outgoing is what marks a fade in
 * progress.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/Image.h"
#include "engine/render/Rasterizer.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Engine.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/RenderContext.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace stage {
namespace {

// Pixels per design unit along one axis; 0 for a degenerate window or design area.
float axisScale(float pixels, float design) {
    return pixels > 0.0f && design > 0.0f ? pixels / design : 0.0f;
}

float divideOrZero(float value, float divisor) {
    return divisor != 0.0f ? value / divisor : 0.0f;
}

}  // namespace

Director::Director(Engine& engine) : m_engine(engine) {}

Director::~Director() {
    // Scenes leave the stage before the services their nodes unregister from go away.
    if (m_outgoing) m_outgoing->onExit();
    if (m_running) m_running->onExit();
    m_outgoing.reset();
    m_running.reset();
    m_retired.reset();
}

void Director::setFrameSize(int width, int height) {
    m_frameSize = {static_cast<float>(std::max(0, width)), static_cast<float>(std::max(0, height))};
}

void Director::setDesignResolutionSize(float width, float height) {
    m_designSize = {std::max(0.0f, width), std::max(0.0f, height)};
}

// Undoes the axis scales and flips y. With a 2048x1536 window over a 1024x768 design both scales
// are 2, so view point (200, 136) becomes (100, 700). A degenerate axis has scale 0 and gives 0
// instead of a division by zero.
Vec2 Director::convertToGL(Vec2 viewPoint) const {
    const float sx = axisScale(m_frameSize.width, m_designSize.width);
    const float sy = axisScale(m_frameSize.height, m_designSize.height);
    return {divideOrZero(viewPoint.x, sx), divideOrZero(m_frameSize.height - viewPoint.y, sy)};
}

Vec2 Director::convertToUI(Vec2 glPoint) const {
    const float sx = axisScale(m_frameSize.width, m_designSize.width);
    const float sy = axisScale(m_frameSize.height, m_designSize.height);
    return {glPoint.x * sx, m_frameSize.height - glPoint.y * sy};
}

AffineTransform Director::designToPixelTransform() const {
    const float sx = axisScale(m_frameSize.width, m_designSize.width);
    const float sy = axisScale(m_frameSize.height, m_designSize.height);
    return {sx, 0.0f, 0.0f, -sy, 0.0f, m_frameSize.height};
}

void Director::runWithScene(std::shared_ptr<Scene> scene) {
    if (m_running) {
        replaceScene(std::move(scene));
        return;
    }
    startScene(std::move(scene));
}

void Director::replaceScene(std::shared_ptr<Scene> scene, double fadeSeconds) {
    if (!scene) return;
    // A second replacement during a fade cuts the first one short: the oldest scene exits now, and
    // the scene that was fading in becomes the outgoing one below.
    if (m_outgoing) finishTransition();
    std::shared_ptr<Scene> previous = std::move(m_running);
    if (previous && fadeSeconds > 0.0) {
        m_outgoing = std::move(previous);
        m_fadeDuration = fadeSeconds;
        m_fadeElapsed = 0.0;
        m_engine.events().setTransitionLock(true);
    } else if (previous) {
        previous->onExit();
        previous->cleanup();
        // The call may come from an action or timer of the old scene, so the scene has to outlive
        // this function; tick() releases it once they have returned.
        m_retired = std::move(previous);
    }
    startScene(std::move(scene));
}

void Director::startScene(std::shared_ptr<Scene> scene) {
    m_running = std::move(scene);
    m_running->onEnter();
    m_sceneJustStarted = true;
    // Without a fade there are no black frames to decode its pictures in.
    if (!m_outgoing) m_decodeAhead.decodeAllShown(*m_running);
    if (m_sceneObserver) m_sceneObserver(*m_running);
}

// Needs m_outgoing to be set. It is moved out first, so isInTransition() is already false while
// the old scene's onExit() runs, though the input lock holds until the last line.
void Director::finishTransition() {
    std::shared_ptr<Scene> outgoing = std::move(m_outgoing);
    outgoing->onExit();
    outgoing->cleanup();
    m_retired = std::move(outgoing);
    m_engine.events().setTransitionLock(false);
}

void Director::tick(double dt) {
    ++m_frames;
    if (!m_paused) {
        m_elapsed += dt;
        m_engine.scheduler().beginStep();
        m_engine.actions().update(dt);
        m_engine.scheduler().update(dt);
        // While the old scene fades out the new one is not drawn: time to decode its pictures,
        // from the step after the one that built it.
        const bool justStarted = std::exchange(m_sceneJustStarted, false);
        if (m_running && !justStarted) m_decodeAhead.step(*m_running, m_engine.textures());
        // A fade begun by this step's own actions or timers already counts this dt.
        if (m_outgoing) {
            m_fadeElapsed += dt;
            // The tolerance absorbs rounding in the summed steps, which could otherwise make a
            // fade last one step too long.
            if (m_fadeElapsed + Action::kTimeEpsilon >= m_fadeDuration) finishTransition();
        }
    }
    // Outside the pause check, so a scene replaced while paused is released too.
    m_retired.reset();
}

// Rises to 1 at half the fade and falls back to 0: for a one-second fade, 0.25 s gives 0.5, 0.5 s
// gives 1 and 0.75 s gives 0.5 again.
float Director::fadeAlpha() const {
    if (!m_outgoing || m_fadeDuration <= 0.0) return 0.0f;
    const double p = std::clamp(m_fadeElapsed / m_fadeDuration, 0.0, 1.0);
    return static_cast<float>(p < 0.5 ? p * 2.0 : (1.0 - p) * 2.0);
}

void Director::drawScene(Image& frame) {
    const int w = static_cast<int>(m_frameSize.width);
    const int h = static_cast<int>(m_frameSize.height);
    if (frame.width() != w || frame.height() != h) frame = Image(w, h);
    if (frame.empty()) return;
    // The tree is visited here, on the game thread; the painter's threads only draw the list.
    RenderContext context(frame, m_sampling, m_drawList, m_painter);
    context.clearFirst(Color4B{0, 0, 0, 255});
    // The scenes change places at the halfway point, where the black quad is opaque and hides the
    // cut.
    const bool showOutgoing = m_outgoing && m_fadeElapsed < m_fadeDuration * 0.5;
    Scene* shown = showOutgoing ? m_outgoing.get() : m_running.get();
    if (shown != nullptr) shown->visit(context, designToPixelTransform());
    const float alpha = fadeAlpha();
    if (alpha > 0.0f) {
        // Rounded to the nearest step, not cut off: alpha 0.5 is 127.5 and becomes 128.
        const auto a = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        context.fillQuad(m_designSize, designToPixelTransform(), Color4B{0, 0, 0, a}, BlendFunc::normal());
    }
    context.finish();
}

}  // namespace stage
