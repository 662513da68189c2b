/*
 * Maps the progress of an interval to a frame index and swaps the sprite's texture only when that
 * index changes. startWithTarget has to run before update: it finds the sprite, remembers its
 * texture and loads the frames. The loaded frames are kept for restarts, while clones and reversed
 * copies are built from the file names and load their own.
 */
#include "engine/scene/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureCache.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Sprite.h"

namespace stage {
namespace {

// Float progress can land a hair below a frame boundary on exact frame steps; this share of a
// frame keeps the frame change on the step in which its time is reached.
constexpr double kFrameTolerance = 1e-4;

}  // namespace

std::unique_ptr<Animate> Animate::create(std::vector<std::string> frameFiles, double delayPerFrame,
                                         unsigned loops, bool restoreOriginalFrame) {
    return std::make_unique<Animate>(std::move(frameFiles), delayPerFrame, loops, restoreOriginalFrame);
}

// Four frames at 0.1 s, looped twice, last 0.8 s. The base class is initialised first, so size()
// is read before the list is moved into m_frameFiles.
Animate::Animate(std::vector<std::string> frameFiles, double delayPerFrame, unsigned loops,
                 bool restoreOriginalFrame)
    : ActionInterval(static_cast<double>(frameFiles.size()) * std::max(0.0, delayPerFrame) * loops),
      m_frameFiles(std::move(frameFiles)),
      m_delayPerFrame(delayPerFrame),
      m_loops(loops),
      m_restoreOriginalFrame(restoreOriginalFrame) {
    m_frames.reserve(m_frameFiles.size());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_sprite = dynamic_cast<Sprite*>(target);
    // Forgetting the shown frame makes a restart set its first picture even if that index was the
    // last one shown.
    m_shownFrame = kNoFrame;
    if (m_sprite == nullptr) return;
    m_originalFrame = m_sprite->texture();
    loadFrames();
}

void Animate::loadFrames() {
    if (m_framesLoaded) return;
    m_framesLoaded = true;
    Engine* engine = Engine::currentOrNull();
    for (const std::string& file : m_frameFiles) {
        // Without an engine a null takes the slot, so indices and timing still match the file
        // list.
        m_frames.push_back(engine != nullptr ? engine->textures().addImage(file) : nullptr);
    }
}

void Animate::update(float t) {
    if (target() == nullptr || m_sprite == nullptr || m_frames.empty() || m_loops == 0) return;
    if (t >= 1.0f && m_restoreOriginalFrame) {
        show(m_originalFrame, kNoFrame);
        return;
    }
    const std::size_t count = m_frames.size();
    const double total = static_cast<double>(count) * m_loops;
    const double reached = std::floor(std::max(0.0, static_cast<double>(t)) * total + kFrameTolerance);
    // With 4 frames and 2 loops, t = 0.5 reaches step 4, frame 0 again; t = 1 reaches 8, is held
    // at 7 and shows frame 3.
    const auto step = static_cast<std::size_t>(std::min(reached, total - 1.0));
    const std::size_t frame = step % count;
    if (frame != m_shownFrame) show(m_frames[frame], frame);
}

void Animate::show(const std::shared_ptr<Texture>& texture, std::size_t frame) {
    m_shownFrame = frame;
    m_sprite->setTexture(texture);
}

std::unique_ptr<Action> Animate::clone() const {
    return create(m_frameFiles, m_delayPerFrame, m_loops, m_restoreOriginalFrame);
}

std::unique_ptr<Action> Animate::reverse() const {
    return create(std::vector<std::string>(m_frameFiles.rbegin(), m_frameFiles.rend()), m_delayPerFrame,
                  m_loops, m_restoreOriginalFrame);
}

}  // namespace stage
