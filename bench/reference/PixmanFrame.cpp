/*
 * Composites the reference frame with pixman and hands it back as one of our images, so that it
 * can be set beside what our own renderer draws. The source pictures come from referencePicture
 * and are repacked into pixman's words, the layers are drawn into a target in the order
 * background, sprites, particles, and the target's words are unpacked at the end. The pixels live
 * in vectors on our side, and pixman works on them in place.
 */
#include "bench/reference/PixmanFrame.h"

#include <pixman.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/PixelMath.h"

namespace vlbench {
namespace {

// pixman's a8r8g8b8 is one word 0xAARRGGBB; ours is the bytes R, G, B, A.
std::vector<std::uint32_t> toPixman(const stage::Image& image) {
    std::vector<std::uint32_t> words(static_cast<std::size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const stage::Color4B c = image.pixel(x, y);
            // The colour (0x30, 0x60, 0xa0, 0xff) becomes 0xff3060a0. Both forms hold
            // premultiplied colour, so the bytes move without any arithmetic on them.
            words[static_cast<std::size_t>(y) * image.width() + x] =
                (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
        }
    }
    return words;
}

stage::Image fromPixman(const std::vector<std::uint32_t>& words, int width, int height) {
    stage::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t w = words[static_cast<std::size_t>(y) * width + x];
            image.setPixel(x, y,
                           {static_cast<std::uint8_t>(w >> 16), static_cast<std::uint8_t>(w >> 8),
                            static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 24)});
        }
    }
    return image;
}

// A pixman image over words that this object keeps alive.
class PixmanPicture {
public:
    // pixman neither copies nor frees the words it is given. m_words is declared before m_image so
    // that it is already filled when its data pointer is taken. The last argument is the row
    // length in bytes, four per pixel with no padding.
    PixmanPicture(std::vector<std::uint32_t> words, int width, int height)
        : m_words(std::move(words)),
          m_image(pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, m_words.data(), width * 4)) {}
    ~PixmanPicture() { pixman_image_unref(m_image); }
    // A copy would release the same pixman image a second time.
    PixmanPicture(const PixmanPicture&) = delete;
    PixmanPicture& operator=(const PixmanPicture&) = delete;

    [[nodiscard]] pixman_image_t* get() const { return m_image; }
    [[nodiscard]] const std::vector<std::uint32_t>& words() const { return m_words; }

private:
    std::vector<std::uint32_t> m_words;
    pixman_image_t* m_image;
};

PixmanPicture picture(int width, int height, bool softDisc, std::uint32_t rgb) {
    // The braces build the result in place through the constructor, since the class cannot be
    // copied.
    return {toPixman(referencePicture(width, height, softDisc, rgb)), width, height};
}

}  // namespace

stage::Image pixmanFrame(const ReferenceFrame& layout, int frame, stage::Sampling sampling) {
    constexpr int kWidth = ReferenceFrame::kWidth, kHeight = ReferenceFrame::kHeight;
    PixmanPicture target(std::vector<std::uint32_t>(static_cast<std::size_t>(kWidth) * kHeight), kWidth,
                         kHeight);
    const PixmanPicture background = picture(kWidth, kHeight, false, ReferenceFrame::kBackgroundRgb);
    const PixmanPicture sprite =
        picture(ReferenceFrame::kSpriteSide, ReferenceFrame::kSpriteSide, true, ReferenceFrame::kSpriteRgb);
    const PixmanPicture particle = picture(ReferenceFrame::kParticleSide, ReferenceFrame::kParticleSide, true,
                                           ReferenceFrame::kParticleRgb);
    pixman_image_set_filter(
        sprite.get(), sampling == stage::Sampling::Bilinear ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST,
        nullptr, 0);

    pixman_image_composite32(PIXMAN_OP_SRC, background.get(), nullptr, target.get(), 0, 0, 0, 0, 0, 0, kWidth,
                             kHeight);
    for (const ReferenceFrame::SpritePlace& s : layout.sprites) {
        const double radians = ReferenceFrame::radiansAt(s, frame);
        const double c = std::cos(radians), sn = std::sin(radians), k = s.scale;
        // Target to picture: the inverse of translate(x, y) * rotate * scale(k) * translate(-75, -75).
        pixman_f_transform_t ft;
        pixman_transform_t transform;
        // Each call below acts after the ones before it, so a target pixel at the sprite's centre
        // goes to (0, 0), stays there through the turn and the scaling, and ends at (75, 75), the
        // middle of the picture. The sine is negated to undo the turn, and k is divided out to
        // undo the scale.
        pixman_f_transform_init_identity(&ft);
        pixman_f_transform_translate(&ft, nullptr, -s.x, -s.y);
        pixman_f_transform_rotate(&ft, nullptr, c, -sn);
        pixman_f_transform_scale(&ft, nullptr, 1 / k, 1 / k);
        pixman_f_transform_translate(&ft, nullptr, 75, 75);
        pixman_transform_from_pixman_f_transform(&transform, &ft);
        pixman_image_set_transform(sprite.get(), &transform);
        // Half the diagonal of the 150-pixel square is 75 times the root of 2, which 1.4143
        // slightly exceeds; the 2 covers truncation. With k = 1 this gives 108, so a box of 216 x
        // 216 holds the sprite at any angle.
        const int half = static_cast<int>(75 * k * 1.4143) + 2;
        const int x0 = static_cast<int>(s.x) - half, y0 = static_cast<int>(s.y) - half;
        // The source offset equals the target offset because the transform expects whole-target
        // coordinates. Where the box reaches past the picture pixman reads transparent pixels,
        // which leave the target as it was.
        pixman_image_composite32(PIXMAN_OP_OVER, sprite.get(), nullptr, target.get(), x0, y0, 0, 0, x0, y0,
                                 2 * half, 2 * half);
    }
    for (const ReferenceFrame::ParticlePlace& p : layout.particles) {
        pixman_image_composite32(PIXMAN_OP_ADD, particle.get(), nullptr, target.get(), 0, 0, 0, 0, p.x, p.y,
                                 ReferenceFrame::kParticleSide, ReferenceFrame::kParticleSide);
    }
    return fromPixman(target.words(), kWidth, kHeight);
}

}  // namespace vlbench
