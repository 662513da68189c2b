#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ActionInterval.h"

namespace stage {

class Sprite;
class Texture;

// Flips a Sprite target through a list of pictures, `delayPerFrame` seconds each, `loops` times
// over; other nodes are left alone. The pictures are loaded once, when the action first starts,
// so that changing frames only swaps textures. A missing picture shows as an empty frame.
class Animate final : public ActionInterval {
public:
    static std::unique_ptr<Animate> create(std::vector<std::string> frameFiles, double delayPerFrame,
                                           unsigned loops = 1, bool restoreOriginalFrame = false);
    // With `restoreOriginalFrame` the sprite gets its picture from before the animation back
    // when the animation ends (not when it is stopped early).
    Animate(std::vector<std::string> frameFiles, double delayPerFrame, unsigned loops,
            bool restoreOriginalFrame);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    // The same pictures in reverse order.
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;

    [[nodiscard]] const std::vector<std::string>& frameFiles() const { return m_frameFiles; }

private:
    void loadFrames();
    void show(const std::shared_ptr<Texture>& texture, std::size_t frame);

    std::vector<std::string> m_frameFiles;
    double m_delayPerFrame;
    unsigned m_loops;
    bool m_restoreOriginalFrame;

    std::vector<std::shared_ptr<Texture>> m_frames;
    bool m_framesLoaded = false;
    Sprite* m_sprite = nullptr;
    std::shared_ptr<Texture> m_originalFrame;
    std::size_t m_shownFrame = kNoFrame;

    static constexpr std::size_t kNoFrame = static_cast<std::size_t>(-1);
};

}  // namespace stage
