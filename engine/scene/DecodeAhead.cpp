/*
 * Walks the visible tree depth first, parents before children, and lets undecoded sprite textures
 * draw on one pixel budget. The budget is passed by reference, so what one branch spends is gone
 * for its later siblings.
 */
#include "engine/scene/DecodeAhead.h"

#include <algorithm>
#include <cstdint>

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace stage {

void DecodeAhead::step(Node& root, TextureCache& cache) {
    std::size_t pixelsLeft = m_pixelsPerStep;
    if (pixelsLeft == 0) return;
    visit(root, AffineTransform::identity(), pixelsLeft);
    if (pixelsLeft > 0) cache.decodeAhead(pixelsLeft);
}

void DecodeAhead::decodeAllShown(Node& root) {
    // Being off is kept as a budget of 0; otherwise the largest size_t value serves as no limit.
    std::size_t unlimited = m_pixelsPerStep > 0 ? SIZE_MAX : 0;
    if (unlimited > 0) visit(root, AffineTransform::identity(), unlimited);
}

void DecodeAhead::visit(Node& node, const AffineTransform& parentToWorld, std::size_t& pixelsLeft) {
    if (!node.isVisible()) return;
    // Transforms are accumulated from the root, so a scale of 0 on any ancestor rules out the
    // whole branch.
    const AffineTransform toWorld = parentToWorld.after(node.nodeToParentTransform());
    // Nothing below a node squeezed to nothing can show.
    if (toWorld.determinant() == 0.0f) return;
    if (auto* sprite = dynamic_cast<Sprite*>(&node)) {
        Texture* texture = sprite->texture().get();
        if (texture != nullptr && !texture->isDecoded())
            pixelsLeft -= std::min(texture->decodeSome(pixelsLeft), pixelsLeft);
    }
    for (const auto& child : node.children()) {
        if (pixelsLeft == 0) return;
        visit(*child, toWorld, pixelsLeft);
    }
}

}  // namespace stage
