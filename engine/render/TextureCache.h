#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace stage {

class FileUtils;

// Decodes each picture file once and shares it. A missing or corrupt file gives nullptr and one
// log line (tag "texture") per failed load.
class TextureCache {
public:
    explicit TextureCache(FileUtils& files) : m_files(files) {}

    [[nodiscard]] std::shared_ptr<Texture> addImage(const std::string& fileName);
    [[nodiscard]] std::shared_ptr<Texture> find(const std::string& fileName) const;
    void removeAllTextures();
    // Drops the textures that no sprite holds any more.
    void removeUnusedTextures();
    [[nodiscard]] std::size_t size() const { return m_textures.size(); }

private:
    FileUtils& m_files;
    std::unordered_map<std::string, std::shared_ptr<Texture>> m_textures;
};

}  // namespace stage
