#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Image.h"

namespace stage {
class FontRasterizer;
}

// A panel that the desktop host draws over the game's frame: a box with lines of text and a row
// of buttons, laid out in frame pixels for the frame's size. The text is rendered once, when the
// panel is made, so drawing it allocates nothing.
class HostPanel {
public:
    enum class Placement {
        Banner,      // a strip at the bottom centre
        FullScreen,  // covers the whole frame
        Dialog,      // a box in the middle
        Toast,       // a short note at the top centre
    };

    struct Line {
        std::string text;
        float size = 30.0f;  // in layout units: 1/768 of the frame's short side
    };

    struct Content {
        Placement placement = Placement::Dialog;
        std::vector<Line> lines;
        std::vector<std::string> buttons;
    };

    // A rectangle in frame pixels, origin top-left.
    struct Box {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        [[nodiscard]] bool contains(stage::Vec2 point) const;
    };

    HostPanel(Content content, stage::FontRasterizer& fonts, int frameWidth, int frameHeight);

    void draw(stage::Image& frame) const;
    // The index of the button under a point in frame pixels.
    [[nodiscard]] std::optional<int> buttonAt(stage::Vec2 point) const;

    [[nodiscard]] const Content& content() const { return m_content; }
    [[nodiscard]] const Box& bounds() const { return m_bounds; }
    [[nodiscard]] const Box& buttonBox(int index) const {
        return m_buttons[static_cast<std::size_t>(index)].box;
    }

private:
    struct Text {
        stage::Image glyphs;
        int x = 0;
        int y = 0;
    };
    struct Button {
        Box box;
        Text label;
    };

    void layout(stage::FontRasterizer& fonts, int frameWidth, int frameHeight);
    [[nodiscard]] stage::Image renderFitting(stage::FontRasterizer& fonts, const std::string& text,
                                             float pixelSize, int maxWidth) const;

    Content m_content;
    float m_unit = 1.0f;
    Box m_bounds;
    std::vector<Text> m_lines;
    std::vector<Button> m_buttons;
};
