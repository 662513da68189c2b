/*
 * Hands out one shared texture per file name and keeps the total pixel memory in check. addImage()
 * tries the cached textures, then the remembered failures, then textures that outlived a purge,
 * and only then reads the file. Use counts decide what may go: a texture held by the map alone is
 * unused. The queue for decoding ahead holds weak pointers, so waiting there keeps no texture
 * alive.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PngCodec.h"
#include "engine/render/PngDecoder.h"

namespace stage {
namespace {

constexpr std::size_t kBytesPerPixel = 4;

}  // namespace

std::shared_ptr<Texture> TextureCache::addImage(const std::string& fileName) {
    if (fileName.empty()) return nullptr;
    if (auto cached = find(fileName)) return cached;
    if (m_failed.contains(fileName)) return nullptr;
    if (auto held = adoptReleased(fileName)) return held;
    auto texture = load(fileName);
    if (!texture) {
        m_failed.insert(fileName);
        return nullptr;
    }
    m_textures.emplace(fileName, texture);
    return texture;
}

std::shared_ptr<Texture> TextureCache::load(const std::string& fileName) {
    std::string error;
    const auto bytes = m_files.readFile(fileName, {kMaxPictureFileBytes, kPngSignature}, error);
    if (!bytes) {
        m_files.problems().report("texture", fileName, error);
        return nullptr;
    }
    const std::size_t allowed = pixelsLeft();
    std::optional<PngDecoder> decoder = PngDecoder::open(*bytes, error, allowed);
    if (!decoder) {
        // With less than the full allowance, the refusal may come from the budget, so it is only
        // logged and not reported as a problem with the file.
        if (allowed < kMaxPicturePixels) {
            // Not the file's fault: it may show once fewer pictures are held.
            logLine("texture", "cannot decode " + fileName + ": " + error +
                                   " (the cache is near its budget of pictures)");
        } else {
            m_files.problems().report("texture", fileName, "damaged (" + error + ")");
        }
        return nullptr;
    }
    return std::make_shared<Texture>(fileName, std::move(*decoder), &m_files.problems());
}

std::shared_ptr<Texture> TextureCache::adoptReleased(const std::string& fileName) {
    const auto found = m_released.find(fileName);
    if (found == m_released.end()) return nullptr;
    std::shared_ptr<Texture> held = found->second.lock();
    // The entry goes in either case: an expired one is useless, and a live one moves back to
    // m_textures, without a budget check.
    m_released.erase(found);
    if (held) m_textures.emplace(fileName, held);
    return held;
}

// Gives the largest picture that may still be opened, in pixels. With a budget of 96 MiB and 40
// MiB held, 56 MiB remain, which is 14680064 pixels at 4 bytes each, capped at kMaxPicturePixels.
// The inner min keeps the unsigned subtraction from wrapping when the cache is over budget.
std::size_t TextureCache::pixelsLeft() {
    // Pictures nobody shows any more make room before a new one is refused.
    if (m_budgetBytes - std::min(m_budgetBytes, bytes()) < kMaxPicturePixels * kBytesPerPixel) {
        removeUnusedTextures();
    }
    const std::size_t left = m_budgetBytes - std::min(m_budgetBytes, bytes());
    return std::min(kMaxPicturePixels, left / kBytesPerPixel);
}

std::shared_ptr<Texture> TextureCache::find(const std::string& fileName) const {
    const auto found = m_textures.find(fileName);
    return found != m_textures.end() ? found->second : nullptr;
}

void TextureCache::removeAllTextures() {
    std::erase_if(m_released, [](const auto& entry) { return entry.second.expired(); });
    for (auto& [name, texture] : m_textures) {
        // A count above 1 means that someone besides the map holds the texture.
        if (texture.use_count() > 1) m_released[name] = texture;
    }
    m_textures.clear();
    m_failed.clear();
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(m_textures, [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::size_t TextureCache::bytes() const {
    std::size_t total = 0;
    for (const auto& [name, texture] : m_textures) total += texture->bytes();
    return total;
}

std::shared_ptr<Texture> TextureCache::addImageAhead(const std::string& fileName) {
    std::shared_ptr<Texture> texture = addImage(fileName);
    if (texture && !texture->isDecoded()) m_ahead.push_back(texture);
    return texture;
}

std::size_t TextureCache::decodeAhead(std::size_t pixels) {
    std::size_t decoded = 0;
    while (!m_ahead.empty() && decoded < pixels) {
        // Takes the latest request first; a picture left unfinished stays at the back for the next
        // call.
        const std::shared_ptr<Texture> next = m_ahead.back().lock();
        if (next != nullptr && !next->isDecoded()) decoded += next->decodeSome(pixels - decoded);
        // A damaged picture counts as decoded too, so it leaves the queue, as does a second entry
        // for the same texture.
        if (next == nullptr || next->isDecoded()) m_ahead.pop_back();
    }
    return decoded;
}

}  // namespace stage
