#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Size.h"
#include "engine/render/Image.h"
#include "engine/render/TexelExtents.h"

namespace stage {

class AssetProblems;
class PngDecoder;

// A picture shared by every sprite that shows it; one pixel is one design unit. A texture read
// from a file knows its size from the file's header at once and decodes its pixels when they
// are first needed, or a few rows at a time ahead of that (decodeSome), so that building a scene
// does not wait for pictures it does not show yet.
class Texture {
public:
    Texture(std::string name, Image image);
    // Damage found while decoding goes to `problems`, if given.
    Texture(std::string name, PngDecoder pending, AssetProblems* problems = nullptr);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] Size size() const { return m_size; }

    // The pixels, decoded now if they are not yet. Empty when the file's pixel data turned out to
    // be damaged (reported once, tag "texture"): the picture then draws nothing, at its size.
    [[nodiscard]] Image& image();
    [[nodiscard]] bool isDecoded() const { return m_pending == nullptr; }
    // Decodes about `pixels` more pixels, at least one row; returns how many it decoded.
    std::size_t decodeSome(std::size_t pixels);
    // The memory the pixels take, or will once decoded; 0 once they turned out to be damaged.
    [[nodiscard]] std::size_t bytes() const;
    // Decoded, and no transparent or translucent pixel anywhere, which lets drawing copy instead of
    // blend. False until the pixels are decoded.
    [[nodiscard]] bool isOpaque() const { return m_opaque; }
    // Where the decoded pixels have anything to draw; empty until they are decoded.
    [[nodiscard]] const TexelExtents& extents() const { return m_extents; }

private:
    void finishIfDone();

    std::string m_name;
    Size m_size;
    Image m_image;
    std::unique_ptr<PngDecoder> m_pending;
    AssetProblems* m_problems = nullptr;
    bool m_damaged = false;
    TexelExtents m_extents;
    bool m_opaque = false;
};

}  // namespace stage
