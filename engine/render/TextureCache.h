#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Texture.h"

namespace stage {

class FileUtils;

// All the decoded pictures one cache may hold at a time: a pack of any size stays within it.
inline constexpr std::size_t kTextureBudgetBytes = std::size_t{96} << 20;

// Reads each picture file once and shares it. A texture comes back with its size read from the
// file's header; its pixels are decoded when first drawn or decoded ahead (Texture), and count
// against the budget from the start. A missing or corrupt file gives nullptr and one log line
// (tag "texture"), and is remembered as failed, so asking again costs nothing until the cache is
// purged with removeAllTextures. A picture that would take the pictures past the budget is
// refused like a corrupt one, once the textures no sprite holds have been dropped.
class TextureCache {
public:
    explicit TextureCache(FileUtils& files, std::size_t budgetBytes = kTextureBudgetBytes)
        : m_files(files), m_budgetBytes(budgetBytes) {}

    [[nodiscard]] std::shared_ptr<Texture> addImage(const std::string& fileName);
    [[nodiscard]] std::shared_ptr<Texture> find(const std::string& fileName) const;
    // Forgets every texture and every failure. A texture that a sprite still holds lives on with
    // the sprite, and is handed out again if its file is asked for before it is gone, rather than
    // read and decoded a second time.
    void removeAllTextures();
    // Drops the textures that no sprite holds any more.
    void removeUnusedTextures();
    [[nodiscard]] std::size_t size() const { return m_textures.size(); }
    // The picture, as addImage gives it, marked to be decoded ahead of showing it: a scene asks
    // for what it will change to, so that the change does not wait for the decoding.
    [[nodiscard]] std::shared_ptr<Texture> addImageAhead(const std::string& fileName);
    // Decodes about `pixels` pixels of the pictures asked for ahead that are not decoded yet;
    // returns the pixels it decoded.
    std::size_t decodeAhead(std::size_t pixels);
    // Pixel memory of the textures in the cache, decoded or still to decode.
    [[nodiscard]] std::size_t bytes() const;

private:
    [[nodiscard]] std::shared_ptr<Texture> load(const std::string& fileName);
    [[nodiscard]] std::shared_ptr<Texture> adoptReleased(const std::string& fileName);
    [[nodiscard]] std::size_t pixelsLeft();

    FileUtils& m_files;
    std::size_t m_budgetBytes;
    std::unordered_map<std::string, std::shared_ptr<Texture>> m_textures;
    std::unordered_set<std::string> m_failed;
    std::vector<std::weak_ptr<Texture>> m_ahead;
    // Textures forgotten by a purge while sprites held them.
    std::unordered_map<std::string, std::weak_ptr<Texture>> m_released;
};

}  // namespace stage
