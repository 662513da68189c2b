#pragma once

#include <string>
#include <utility>

#include "engine/core/Size.h"
#include "engine/render/Image.h"

namespace stage {

// A decoded picture shared by every sprite that shows it; one pixel is one design unit.
class Texture {
public:
    Texture(std::string name, Image image)
        : m_name(std::move(name)), m_image(std::move(image)), m_opaque(m_image.isOpaque()) {}

    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] const Image& image() const { return m_image; }
    // No transparent or translucent pixel anywhere, which lets drawing copy instead of blend.
    [[nodiscard]] bool isOpaque() const { return m_opaque; }
    [[nodiscard]] Size size() const {
        return {static_cast<float>(m_image.width()), static_cast<float>(m_image.height())};
    }

private:
    std::string m_name;
    Image m_image;
    bool m_opaque;
};

}  // namespace stage
