// The browser build's picture reader: stb_image, which Emscripten ships, in the place of libpng.
// The browser's own decoders only answer asynchronously, and the engine decodes a picture at
// the moment it first shows. stb_image decodes a picture whole, so the first decode() call does
// all the work; the header is read and checked against the size limits before any pixel memory
// is taken.

#include "engine/render/PngDecoder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/render/PixelMath.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb_image.h>

namespace stage {

// Moves from opened to either finished or failed, and never back. A non-empty `error` is itself
// the failed state, so each failure has to set some text.
struct PngReadState {
    std::vector<std::uint8_t> bytes;  // the file, until it is decoded
    // Both sides come from the header when the file is opened, and decode() holds the pixels to
    // them.
    int width = 0;
    int height = 0;
    Image image;
    std::string error;
    bool finished = false;
};

namespace {

// Works in place on RGBA bytes, four to a pixel. Opaque pixels are skipped because multiplying by
// full alpha changes nothing.
void premultiply(Image& image) {
    std::uint8_t* p = image.data();
    const std::size_t count =
        static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        const std::uint8_t a = p[3];
        if (a == 255) continue;
        p[0] = pixel::premultiply(p[0], a);
        p[1] = pixel::premultiply(p[1], a);
        p[2] = pixel::premultiply(p[2], a);
    }
}

// The fallback keeps the text from being empty, which hasFailed() would read as no failure.
std::string failureReason() {
    const char* reason = stbi_failure_reason();
    return reason != nullptr ? reason : "cannot decode";
}

// stb_image takes the length as an int. open() has already refused anything longer than the limit,
// so the clamp does not cut a file short.
int byteCount(const std::vector<std::uint8_t>& bytes) {
    return static_cast<int>(std::min<std::size_t>(bytes.size(), kMaxPictureFileBytes));
}

}  // namespace

// The special members are defined here because destroying the state needs PngReadState to be a
// complete type. A moved-from decoder has no state, so its other methods must not be called.
PngDecoder::PngDecoder(std::unique_ptr<PngReadState> state) : m_state(std::move(state)) {}
PngDecoder::PngDecoder(PngDecoder&&) noexcept = default;
PngDecoder& PngDecoder::operator=(PngDecoder&&) noexcept = default;
PngDecoder::~PngDecoder() = default;

// Checks run from cheapest to dearest: signature, file size, header, sides, then pixel count. A
// refusal sets `error` and returns nothing; success leaves `error` untouched.
std::optional<PngDecoder> PngDecoder::open(std::span<const std::uint8_t> bytes, std::string& error,
                                           std::size_t maxPixels) {
    if (bytes.size() < kPngSignature.size() ||
        std::memcmp(bytes.data(), kPngSignature.data(), kPngSignature.size()) != 0) {
        error = "not a PNG file";
        return std::nullopt;
    }
    if (bytes.size() > kMaxPictureFileBytes) {
        error = "file too large";
        return std::nullopt;
    }
    auto state = std::make_unique<PngReadState>();
    state->bytes.assign(bytes.begin(), bytes.end());
    int components = 0;
    // Reads only the picture's properties, without decoding pixels, so damaged pixel data passes
    // here and shows up in decode().
    if (stbi_info_from_memory(state->bytes.data(), byteCount(state->bytes), &state->width, &state->height,
                              &components) == 0) {
        error = failureReason();
        return std::nullopt;
    }
    if (state->width <= 0 || state->height <= 0 || state->width > kMaxPictureSide ||
        state->height > kMaxPictureSide) {
        error = "picture size out of range";
        return std::nullopt;
    }
    // The sides are bounded by now, which also bounds this product. A 300x200 picture counts 60000
    // pixels, and a count equal to maxPixels is still accepted.
    const std::size_t pixels =
        static_cast<std::size_t>(state->width) * static_cast<std::size_t>(state->height);
    if (pixels > maxPixels) {
        char message[96];
        std::snprintf(message, sizeof message, "%dx%d pixels, more than the %zu allowed", state->width,
                      state->height, maxPixels);
        error = message;
        return std::nullopt;
    }
    return PngDecoder(std::move(state));
}

int PngDecoder::width() const {
    return m_state->width;
}

int PngDecoder::height() const {
    return m_state->height;
}

// Ignores the requested step and returns the full pixel count on the one call that succeeds. It
// returns 0 on failure and on every call after the first, so a loop that runs while the result is
// above 0 ends.
std::size_t PngDecoder::decode(std::size_t /*pixels*/) {
    PngReadState& state = *m_state;
    if (state.finished || !state.error.empty()) return 0;
    int width = 0;
    int height = 0;
    int components = 0;
    // The final 4 asks for RGBA whatever channels the file has, which the copy and premultiply()
    // below rely on.
    stbi_uc* pixels =
        stbi_load_from_memory(state.bytes.data(), byteCount(state.bytes), &width, &height, &components, 4);
    // The file is dropped on success and failure alike; the check at the top keeps a later call
    // from decoding the emptied buffer.
    state.bytes = {};
    if (pixels == nullptr) {
        state.error = failureReason();
        return 0;
    }
    // Callers may already have used width() and height(), so a picture of another size is refused.
    if (width != state.width || height != state.height) {
        stbi_image_free(pixels);
        state.error = "picture size does not match its header";
        return 0;
    }
    state.image = Image(width, height);
    std::memcpy(state.image.data(), pixels,
                static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // stb_image owns its buffer and needs its own free function, here as on the mismatch path
    // above.
    stbi_image_free(pixels);
    premultiply(state.image);
    state.finished = true;
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

bool PngDecoder::isFinished() const {
    return m_state->finished;
}

bool PngDecoder::hasFailed() const {
    return !m_state->error.empty();
}

const std::string& PngDecoder::error() const {
    return m_state->error;
}

// Moves the picture out, so take it once, after isFinished() is true. The finished flag stays set,
// and decode() will not make the picture again.
Image PngDecoder::takeImage() {
    return std::move(m_state->image);
}

}  // namespace stage
