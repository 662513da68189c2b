/*
 * Keeps a picture either as finished pixels or as a decoder still holding them, and moves it from
 * the second state to the first. Both image() and decodeSome() advance the decoder and end in
 * finishIfDone(), which drops it on success or damage. A null m_pending therefore means that there
 * is nothing left to decode, not that the pixels are good.
 */
#include "engine/render/Texture.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/AssetProblems.h"
#include "engine/render/PngDecoder.h"

namespace stage {
namespace {

constexpr std::size_t kBytesPerPixel = 4;

Size sizeOf(int width, int height) {
    return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace

Texture::Texture(std::string name, Image image)
    : m_name(std::move(name)),
      m_size(sizeOf(image.width(), image.height())),
      m_image(std::move(image)),
      m_extents(m_image),
      m_opaque(m_image.isOpaque()) {}

Texture::Texture(std::string name, PngDecoder pending, AssetProblems* problems)
    : m_name(std::move(name)),
      m_size(sizeOf(pending.width(), pending.height())),
      m_pending(std::make_unique<PngDecoder>(std::move(pending))),
      m_problems(problems) {}

// Defined here, where PngDecoder is a complete type, because the unique_ptr member must be able to
// delete it.
Texture::~Texture() = default;

Image& Texture::image() {
    while (m_pending != nullptr)
        decodeSome(static_cast<std::size_t>(m_pending->width()) * m_pending->height());
    return m_image;
}

std::size_t Texture::decodeSome(std::size_t pixels) {
    if (m_pending == nullptr) return 0;
    const std::size_t decoded = m_pending->decode(pixels);
    finishIfDone();
    return decoded;
}

void Texture::finishIfDone() {
    if (m_pending->hasFailed()) {
        const std::string reason = "damaged (" + m_pending->error() + ")";
        if (m_problems != nullptr) {
            m_problems->report("texture", m_name, reason);
        } else {
            logLine("texture", "cannot use " + m_name + ": " + reason);
        }
        m_damaged = true;
        // The decoder goes only after its error text was read; m_image and m_extents stay empty.
        m_pending.reset();
    } else if (m_pending->isFinished()) {
        m_image = m_pending->takeImage();
        m_extents = TexelExtents(m_image);
        m_opaque = m_image.isOpaque();
        m_pending.reset();
    }
}

std::size_t Texture::bytes() const {
    if (m_damaged) return 0;
    // Uses the header's size, so a 100 x 50 picture counts 20000 bytes before and after decoding.
    return static_cast<std::size_t>(m_size.width) * static_cast<std::size_t>(m_size.height) * kBytesPerPixel;
}

}  // namespace stage
