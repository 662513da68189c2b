#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PngCodec.h"

namespace stage {

std::shared_ptr<Texture> TextureCache::addImage(const std::string& fileName) {
    if (fileName.empty()) return nullptr;
    if (auto cached = find(fileName)) return cached;
    const std::optional<std::vector<std::uint8_t>> bytes = m_files.readFile(fileName);
    if (!bytes) {
        logLine("texture", "cannot read " + fileName);
        return nullptr;
    }
    std::string error;
    std::optional<Image> image = decodePngReportingError(*bytes, error);
    if (!image) {
        logLine("texture", "cannot decode " + fileName + ": " + error);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(fileName, std::move(*image));
    m_textures.emplace(fileName, texture);
    return texture;
}

std::shared_ptr<Texture> TextureCache::find(const std::string& fileName) const {
    const auto found = m_textures.find(fileName);
    return found != m_textures.end() ? found->second : nullptr;
}

void TextureCache::removeAllTextures() {
    m_textures.clear();
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(m_textures, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace stage
