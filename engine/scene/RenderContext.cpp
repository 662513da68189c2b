#include "engine/scene/RenderContext.h"

#include <algorithm>

namespace stage {
namespace {

// The box both cover when together they make one, else an empty box.
PixelBox joined(const PixelBox& a, const PixelBox& b) {
    if (a.empty()) return b;
    const bool sameRows = a.top == b.top && a.bottom == b.bottom;
    const bool sameColumns = a.left == b.left && a.right == b.right;
    const bool columnsMeet = a.left <= b.right && b.left <= a.right;
    const bool rowsMeet = a.top <= b.bottom && b.top <= a.bottom;
    const bool aHoldsB = a.left <= b.left && a.right >= b.right && a.top <= b.top && a.bottom >= b.bottom;
    const bool bHoldsA = b.left <= a.left && b.right >= a.right && b.top <= a.top && b.bottom >= a.bottom;
    if (aHoldsB) return a;
    if (bHoldsA || (sameRows && columnsMeet) || (sameColumns && rowsMeet))
        return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
    return {};
}

void grow(PixelBox& box, const PixelBox& more) {
    if (more.empty()) return;
    box = box.empty() ? more
                      : PixelBox{std::min(box.left, more.left), std::min(box.top, more.top),
                                 std::max(box.right, more.right), std::max(box.bottom, more.bottom)};
}

}  // namespace

void RenderContext::clearFirst(Color4B straight) {
    m_pendingClear = straight;
    m_clearAt = m_list != nullptr ? m_list->size() : 0;
    m_replaced = {};
}

template <class Add>
void RenderContext::record(const Add& add) {
    // A pending clear must still find room in the list before the calls it goes ahead of.
    if (m_pendingClear && m_list->size() + 1 >= m_list->capacity()) doPendingClear();
    if (add()) return;
    paintRecorded();
    add();
}

void RenderContext::paintRecorded() {
    if (m_list->empty()) return;
    m_painter->paint(*m_list, *m_target);
    m_list->clear();
}

void RenderContext::drawImage(const Image& source, Size quadSize, const AffineTransform& localToPixel,
                              const QuadStyle& style) {
    if (m_pendingClear) {
        const Size texels{static_cast<float>(source.width()), static_cast<float>(source.height())};
        settleClear(raster::replacedBox(*m_target, texels, quadSize, localToPixel, style));
    }
    if (m_changed != nullptr) grow(*m_changed, raster::boxCovered(*m_target, quadSize, localToPixel));
    if (m_list == nullptr) {
        raster::drawImage(*m_target, source, quadSize, localToPixel, style);
        return;
    }
    record([&] { return m_list->addImage(*m_target, source, quadSize, localToPixel, style); });
}

void RenderContext::fillQuad(Size size, const AffineTransform& localToPixel, Color4B color, BlendFunc blend) {
    if (m_pendingClear) {
        QuadStyle style;
        style.blend = blend;
        style.opacity = color.a;
        style.opaqueSource = true;
        settleClear(raster::replacedBox(*m_target, size, size, localToPixel, style));
    }
    if (m_changed != nullptr) grow(*m_changed, raster::boxCovered(*m_target, size, localToPixel));
    if (m_list == nullptr) {
        raster::fillQuad(*m_target, size, localToPixel, color, blend);
        return;
    }
    record([&] { return m_list->addFill(*m_target, size, localToPixel, color, blend); });
}

void RenderContext::finish() {
    if (m_pendingClear) doPendingClear();
    if (m_list != nullptr) paintRecorded();
}

void RenderContext::settleClear(const PixelBox& box) {
    const PixelBox whole{0, 0, m_target->width(), m_target->height()};
    if (m_list == nullptr) {
        // Drawn at once, a drawing that leaves something uncovered would be cleared away after it.
        if (box == whole)
            m_pendingClear.reset();
        else
            doPendingClear();
        return;
    }
    // A pixel that some opaque picture replaces shows nothing of what the target held before,
    // whatever is drawn before or after it there, so the clear is needless once the replaced
    // boxes make up the whole target.
    if (box.empty()) return;
    m_replaced = joined(m_replaced, box);
    if (m_replaced == whole)
        m_pendingClear.reset();
    else if (m_replaced.empty())
        doPendingClear();  // they no longer make one box: cleared after all
}

void RenderContext::doPendingClear() {
    const Color4B colour = *m_pendingClear;
    m_pendingClear.reset();
    if (m_changed != nullptr) *m_changed = {0, 0, m_target->width(), m_target->height()};
    if (m_list == nullptr) {
        m_target->clear(colour);
        return;
    }
    m_list->insertClear(m_clearAt, *m_target, colour);
}

}  // namespace stage
