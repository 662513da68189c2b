#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Geometry.h"
#include "tools/artgen/ManifestParser.h"
#include "tools/artgen/PictureMaker.h"

namespace artgen::drawing {

inline const std::filesystem::path kShippedManifest =
    std::filesystem::path(VL_SOURCE_DIR) / "assets" / "manifest";

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The manifest the pack is built from: every file of assets/manifest/ in one text.
inline std::string shippedManifest() {
    std::string text;
    for (const auto& file : std::filesystem::directory_iterator(kShippedManifest)) {
        if (file.path().extension() == ".txt") text += readFile(file.path()) + "\n";
    }
    return text;
}

// The pictures of a small manifest, drawn as the pack draws them.
class Drawn {
public:
    explicit Drawn(const std::string& manifest, const std::string& font = VL_ARTGEN_FONT)
        : m_manifest(ManifestParser::parse(manifest)), m_maker(font, m_manifest.bodies) {
        for (const ManifestError& error : m_manifest.errors)
            ADD_FAILURE() << "line " << error.line << ": " << error.message;
    }

    [[nodiscard]] Canvas picture(const std::string& fileName) {
        for (const AssetEntry& entry : m_manifest.entries) {
            if (entry.fileName == fileName) return m_maker.make(entry);
        }
        ADD_FAILURE() << fileName << " is not in the manifest";
        return Canvas(1, 1);
    }

private:
    Manifest m_manifest;
    PictureMaker m_maker;
};

// The opacity at a point given in picture units with y up, as the manifests give points.
inline int alphaAt(const Canvas& canvas, float x, float y) {
    return canvas.pixel(static_cast<int>(x), canvas.height() - 1 - static_cast<int>(y))[3];
}

// A picture with its centre where a scene puts it, looked at in the scene's units (y up).
struct Placed {
    Canvas canvas;
    Vec centre;

    [[nodiscard]] int alphaAtScene(float x, float y) const {
        const float px = x - (centre.x - static_cast<float>(canvas.width()) * 0.5f);
        const float py = y - (centre.y - static_cast<float>(canvas.height()) * 0.5f);
        if (px < 0 || py < 0 || px >= static_cast<float>(canvas.width()) ||
            py >= static_cast<float>(canvas.height()))
            return 0;
        return alphaAt(canvas, px, py);
    }
};

inline bool samePixels(const Canvas& a, const Canvas& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
        }
    }
    return true;
}

// The share of the picture's pixels that are fully clear.
inline float clearShare(const Canvas& canvas) {
    int clear = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) clear += canvas.pixel(x, y)[3] == 0 ? 1 : 0;
    }
    return static_cast<float>(clear) / static_cast<float>(canvas.width() * canvas.height());
}

}  // namespace artgen::drawing
