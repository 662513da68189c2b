// Any bytes as a picture file: decoding never crashes, never reads out of bounds, and never
// gives a picture beyond the size limits.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "engine/render/PngCodec.h"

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
    return 0;
}
