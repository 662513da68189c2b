#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/AtomicFileWriter.h"
#include "engine/render/Image.h"

namespace stage {

// The first bytes of every PNG file.
inline constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

// Larger pictures are refused from their header, before any pixel memory is taken: nothing the
// game draws at one texel per design unit needs more, and a header claiming more is far likelier
// damaged or hostile than honest.
inline constexpr int kMaxPictureSide = 4096;
inline constexpr std::size_t kMaxPicturePixels = std::size_t{4} << 20;  // 16 MiB decoded
// Larger picture files are refused unread: no honest PNG of the largest picture comes close.
inline constexpr std::size_t kMaxPictureFileBytes = std::size_t{32} << 20;

// PNG reading and writing: through libpng, or in a browser build through stb_image and the
// browser's own encoder. Decoding failures return nothing and log once with the module tag
// "png"; they never abort.
std::optional<Image> decodePng(std::span<const std::uint8_t> bytes, const std::string& nameForLog);

// Like decodePng, but hands the reason for a failure to the caller instead of logging it, for
// callers that report failures under their own tag; pictures of more than `maxPixels` are
// refused as well.
std::optional<Image> decodePngReportingError(std::span<const std::uint8_t> bytes, std::string& error,
                                             std::size_t maxPixels = kMaxPicturePixels);

// Writes the image (premultiplied in memory) as an 8-bit RGBA PNG with straight alpha, or as RGB
// when every pixel is opaque, top row first, replacing `path` through `writer`. Returns false and
// logs once when the file cannot be written; the old file is then left as it was.
bool writePng(const Image& image, const std::string& path,
              const AtomicFileWriter& writer = AtomicFileWriter());
// The same, with the reason for a failure in `error` instead of the log.
bool writePngReportingError(const Image& image, const std::string& path, const AtomicFileWriter& writer,
                            std::string& error);

}  // namespace stage
