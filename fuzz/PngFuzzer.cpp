// Any bytes as a picture file: decoding never crashes, never reads out of bounds, and never
// gives a picture beyond the size limits; decoded a few rows at a time, a picture comes out as it
// does all at once.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "engine/render/PngCodec.h"
#include "engine/render/PngDecoder.h"

namespace {

bool samePixels(const stage::Image& a, const stage::Image& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.data(), b.data(), static_cast<std::size_t>(a.width()) * a.height() * 4) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::optional<stage::Image> image = stage::decodePngReportingError(std::span(data, size), error);
    if (image) {
        const auto pixels =
            static_cast<std::size_t>(image->width()) * static_cast<std::size_t>(image->height());
        if (image->width() > stage::kMaxPictureSide || image->height() > stage::kMaxPictureSide ||
            pixels > stage::kMaxPicturePixels) {
            std::abort();
        }
    } else if (error.empty()) {
        std::abort();  // every refusal says why
    }

    std::optional<stage::PngDecoder> decoder = stage::PngDecoder::open(std::span(data, size), error);
    if (!decoder) return 0;
    // A step of one to a few rows, whatever the width.
    const std::size_t step = 1 + size % 97;
    while (!decoder->isFinished() && decoder->decode(step) > 0) {
    }
    if (decoder->hasFailed() == image.has_value() || decoder->isFinished() != image.has_value()) std::abort();
    if (image && !samePixels(decoder->takeImage(), *image)) std::abort();
    return 0;
}
