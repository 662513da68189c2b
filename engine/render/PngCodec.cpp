/*
 * Decodes a PNG in one call by running PngDecoder to its end, and wraps the error-reporting reader
 * and writer in versions that log.
 */
#include "engine/render/PngCodec.h"

#include "engine/core/Log.h"
#include "engine/render/PngDecoder.h"

namespace stage {

std::optional<Image> decodePngReportingError(std::span<const std::uint8_t> bytes, std::string& error,
                                             std::size_t maxPixels) {
    std::optional<PngDecoder> decoder = PngDecoder::open(bytes, error, maxPixels);
    if (!decoder) return std::nullopt;
    // A failed decode returns 0 while isFinished() stays false, so both tests are needed. A
    // 2048x2048 picture takes one call, or seven if interlaced.
    while (!decoder->isFinished() && decoder->decode(kMaxPicturePixels) > 0) {
    }
    if (decoder->hasFailed()) {
        // Copied because the decoder owns the text and is destroyed on return.
        error = decoder->error();
        return std::nullopt;
    }
    return decoder->takeImage();
}

std::optional<Image> decodePng(std::span<const std::uint8_t> bytes, const std::string& nameForLog) {
    std::string error;
    // No limit is passed, so kMaxPicturePixels applies.
    std::optional<Image> image = decodePngReportingError(bytes, error);
    if (!image) logLine("png", nameForLog + ": " + error);
    return image;
}

bool writePng(const Image& image, const std::string& path, const AtomicFileWriter& writer) {
    std::string error;
    if (writePngReportingError(image, path, writer, error)) return true;
    logLine("png", path + ": " + error);
    return false;
}

}  // namespace stage
