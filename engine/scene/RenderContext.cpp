/*
 * Puts off a pending clear until the first draw shows whether it is needed: a quad that replaces
 * the whole target makes it redundant. finish carries out a clear that no draw has settled, so it
 * belongs after the last draw.
 */
#include "engine/scene/RenderContext.h"

namespace stage {

void RenderContext::drawImage(const Image& source, Size quadSize, const AffineTransform& localToPixel,
                              const QuadStyle& style) {
    if (m_pendingClear) clearUnlessReplaced(quadSize, localToPixel, style);
    raster::drawImage(*m_target, source, quadSize, localToPixel, style);
}

void RenderContext::fillQuad(Size size, const AffineTransform& localToPixel, Color4B color, BlendFunc blend) {
    if (m_pendingClear) {
        QuadStyle style;
        style.blend = blend;
        style.opacity = color.a;
        // A plain fill has no alpha per pixel; its only transparency is color.a, passed as the
        // opacity.
        style.opaqueSource = true;
        clearUnlessReplaced(size, localToPixel, style);
    }
    raster::fillQuad(*m_target, size, localToPixel, color, blend);
}

void RenderContext::finish() {
    if (m_pendingClear) m_target->clear(*m_pendingClear);
    m_pendingClear.reset();
}

void RenderContext::clearUnlessReplaced(Size quadSize, const AffineTransform& localToPixel,
                                        const QuadStyle& style) {
    if (!raster::replacesWholeTarget(*m_target, quadSize, localToPixel, style))
        m_target->clear(*m_pendingClear);
    // Reset whether or not the clear ran, so later draws cannot wipe what this one paints.
    m_pendingClear.reset();
}

}  // namespace stage
