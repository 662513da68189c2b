#pragma once

#include <limits>

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/core/Size.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Image.h"
#include "engine/render/TexelExtents.h"

namespace stage {

// How texels are read for the pixels of a scaled or rotated picture. A picture drawn upright at
// its own size is always copied texel for texel, where smoothing would only shift it by a
// fraction of a pixel and blur it.
enum class Sampling {
    Nearest,   // the texel under the pixel centre: hard texel edges, one read per pixel
    Bilinear,  // the four texels around the pixel centre, weighted: smooth edges when scaled
};

// How a picture is mapped onto a quad.
struct QuadStyle {
    std::uint8_t opacity = 255;
    Color3B tint{255, 255, 255};  // multiplies the picture's colour
    BlendFunc blend = BlendFunc::normal();
    bool flipX = false;
    bool flipY = false;
    Sampling sampling = Sampling::Nearest;
    // The caller knows every texel is opaque, so a plain copy may replace blending.
    bool opaqueSource = false;
    // Where the picture has anything to draw, when the caller knows it, so that drawing may skip
    // its clear margins; it must describe the very picture drawn.
    const TexelExtents* extents = nullptr;
};

// Rows [top, bottom) of the target that a call may change: all of them, or one band of a frame
// drawn band by band. A pixel comes out the same whichever band draws it.
struct RowBand {
    int top = 0;
    int bottom = std::numeric_limits<int>::max();
};

// A box of pixels [left, right) x [top, bottom).
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;

    [[nodiscard]] bool empty() const { return left >= right || top >= bottom; }
    bool operator==(const PixelBox&) const = default;
};

// Software rasterisation into an Image. `localToPixel` maps quad-local coordinates (origin at
// the quad's lower-left corner, y up, in the quad's own units) to target pixel coordinates
// (origin at the top-left, y down). Pixels whose centre lies inside the mapped quad are drawn;
// everything outside the target is clipped. Pictures wider or taller than 16384 texels are not
// drawn. No call allocates.
namespace raster {

// Draws `source` stretched over the quad [0, quadSize.width] x [0, quadSize.height].
void drawImage(Image& target, const Image& source, Size quadSize, const AffineTransform& localToPixel,
               const QuadStyle& style, RowBand band = {});

// Fills the quad [0, size.width] x [0, size.height] with one straight-alpha colour.
void fillQuad(Image& target, Size size, const AffineTransform& localToPixel, Color4B color, BlendFunc blend,
              RowBand band = {});

// The pixels a quad of `quadSize` mapped by `localToPixel` may draw on; empty when none.
[[nodiscard]] PixelBox boxCovered(const Image& target, Size quadSize, const AffineTransform& localToPixel);

// The pixels that drawing a picture of `pictureSize` texels this way sets to the picture's own
// opaque texels, whatever the target held before: a box within the quad for an upright one, the
// whole target or nothing for a turned one; nothing unless the picture is opaque and replaces
// what lies under it.
[[nodiscard]] PixelBox replacedBox(const Image& target, Size pictureSize, Size quadSize,
                                   const AffineTransform& localToPixel, const QuadStyle& style);

}  // namespace raster
}  // namespace stage
