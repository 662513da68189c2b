#pragma once

#include <optional>

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/render/Image.h"
#include "engine/render/Rasterizer.h"

namespace stage {

// Where a visit of the node tree draws: one target picture, the sampling for scaled and rotated
// pictures, and a clear that waits for the first drawing, which may make it needless.
class RenderContext {
public:
    explicit RenderContext(Image& target, Sampling sampling = Sampling::Nearest)
        : m_target(&target), m_sampling(sampling) {}

    [[nodiscard]] Sampling sampling() const { return m_sampling; }
    // The target's extent in pixels, for what can be seen to miss it altogether.
    [[nodiscard]] Rect targetArea() const {
        return {0.0f, 0.0f, static_cast<float>(m_target->width()), static_cast<float>(m_target->height())};
    }

    // Clears the target to one straight-alpha colour before anything is drawn, unless the first
    // drawing covers the whole target with opaque pixels.
    void clearFirst(Color4B straight) { m_pendingClear = straight; }
    void drawImage(const Image& source, Size quadSize, const AffineTransform& localToPixel,
                   const QuadStyle& style);
    void fillQuad(Size size, const AffineTransform& localToPixel, Color4B color, BlendFunc blend);
    // Does a clear still pending; the target holds the finished picture afterwards.
    void finish();

private:
    void clearUnlessReplaced(Size quadSize, const AffineTransform& localToPixel, const QuadStyle& style);

    Image* m_target;
    Sampling m_sampling;
    std::optional<Color4B> m_pendingClear;
};

}  // namespace stage
