#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"

namespace stage {

struct PngReadState;

// Reads one PNG picture in two stages, so that learning its size costs almost nothing and its
// pixels can be filled in later, a few rows at a time. open() checks the whole file (the chunk
// structure, the checksums of the chunks the pixels come from, the header and the size limits)
// and keeps only the chunks the pixels need; decode() then fills the picture, every colour type
// and depth as premultiplied 8-bit RGBA. Damage that only shows inside the compressed data is
// found while decoding, and ends it.
class PngDecoder {
public:
    // Nothing, with the reason in `error`, for bytes that are not a picture of at most
    // `maxPixels` pixels that this reader can decode.
    [[nodiscard]] static std::optional<PngDecoder> open(std::span<const std::uint8_t> bytes,
                                                        std::string& error,
                                                        std::size_t maxPixels = kMaxPicturePixels);

    PngDecoder(PngDecoder&&) noexcept;
    PngDecoder& operator=(PngDecoder&&) noexcept;
    ~PngDecoder();

    [[nodiscard]] int width() const;
    [[nodiscard]] int height() const;

    // Decodes rows worth about `pixels` pixels, at least one row; an interlaced picture's rows
    // are counted once per pass. Returns the pixels it decoded.
    std::size_t decode(std::size_t pixels);
    [[nodiscard]] bool isFinished() const;
    [[nodiscard]] bool hasFailed() const;
    // Why decoding failed; empty while it has not.
    [[nodiscard]] const std::string& error() const;
    // The picture, once finished; an empty one after a failure.
    [[nodiscard]] Image takeImage();

private:
    explicit PngDecoder(std::unique_ptr<PngReadState> state);

    std::unique_ptr<PngReadState> m_state;
};

}  // namespace stage
