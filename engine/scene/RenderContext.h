#pragma once

#include <optional>

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/render/BandPainter.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Rasterizer.h"

namespace stage {

// Where a visit of the node tree draws: one target picture, the sampling for scaled and rotated
// pictures, and a clear that waits for the drawings, which may make it needless. It either draws
// each call at once, or records the calls into a draw list that a band painter draws when the
// list fills up and at the end, off the node tree.
class RenderContext {
public:
    explicit RenderContext(Image& target, Sampling sampling = Sampling::Nearest)
        : m_target(&target), m_sampling(sampling) {}
    // Records into `list`, which must start empty, and draws through `painter`.
    RenderContext(Image& target, Sampling sampling, DrawList& list, BandPainter& painter)
        : m_target(&target), m_sampling(sampling), m_list(&list), m_painter(&painter) {}

    [[nodiscard]] Sampling sampling() const { return m_sampling; }
    // Every drawing from now on grows `box` to hold the pixels it may have changed.
    void trackChanges(PixelBox& box) { m_changed = &box; }
    // The target's extent in pixels, for what can be seen to miss it altogether.
    [[nodiscard]] Rect targetArea() const {
        return {0.0f, 0.0f, static_cast<float>(m_target->width()), static_cast<float>(m_target->height())};
    }

    // Clears the target to one straight-alpha colour before anything is drawn, unless opaque
    // pictures cover the whole target. Drawing at once, the first drawing must cover it; when
    // recording, opaque pictures that tile it between them anywhere in the frame do too (a
    // background and the mirrored strips beside it), and the clear, when they do not, goes in
    // ahead of everything drawn since.
    void clearFirst(Color4B straight);
    void drawImage(const Image& source, Size quadSize, const AffineTransform& localToPixel,
                   const QuadStyle& style);
    void fillQuad(Size size, const AffineTransform& localToPixel, Color4B color, BlendFunc blend);
    // Does a clear still pending and draws what is recorded; the target holds the finished
    // picture afterwards.
    void finish();

private:
    // Notes that a drawing replaces `box`, which may make the pending clear needless.
    void settleClear(const PixelBox& box);
    void doPendingClear();
    // Adds one call to the list through `add`, drawing the list first when it is full.
    template <class Add>
    void record(const Add& add);
    void paintRecorded();

    Image* m_target;
    Sampling m_sampling;
    DrawList* m_list = nullptr;
    BandPainter* m_painter = nullptr;
    std::optional<Color4B> m_pendingClear;
    PixelBox* m_changed = nullptr;
    std::size_t m_clearAt = 0;  // where in the list the clear goes
    PixelBox m_replaced;        // what opaque drawings since then replace between them
};

}  // namespace stage
