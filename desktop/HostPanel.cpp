/*
 * Lays out a host panel once and then draws it and finds its buttons. The constructor turns each
 * line and label into a glyph image, sizes the panel around them and fixes positions in frame
 * pixels. draw() and buttonAt() both read those stored boxes, so what is shown and what can be
 * pressed agree. Nothing here follows a later change of frame size; that takes a new panel.
 */
#include "desktop/HostPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AffineTransform.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/Rasterizer.h"

namespace {

struct Palette {
    stage::Color4B background;
    stage::Color4B border;
    stage::Color3B text;
};

// Indexed by Placement. Dialogs are light with dark text, the ad stand-ins dark with light text.
constexpr Palette kPalettes[] = {
    {{50, 50, 56, 235}, {250, 200, 80, 255}, {255, 236, 160}},   // Banner
    {{28, 32, 64, 255}, {250, 200, 80, 255}, {255, 255, 255}},   // FullScreen
    {{252, 246, 234, 255}, {150, 84, 48, 255}, {70, 42, 28}},    // Dialog
    {{20, 20, 20, 215}, {200, 200, 200, 255}, {255, 255, 255}},  // Toast
};
constexpr stage::Color4B kButtonFill{205, 82, 58, 255};
constexpr stage::Color4B kButtonBorder{120, 40, 25, 255};
constexpr stage::Color3B kButtonText{255, 255, 255};

// Layout, in units of 1/768 of the frame's short side.
constexpr float kPadding = 28.0f;
// Used for banners and toasts; the other placements take kPadding.
constexpr float kSlimPadding = 12.0f;
constexpr float kLineGap = 10.0f;
constexpr float kButtonGap = 28.0f;
constexpr float kButtonsTopGap = 32.0f;
constexpr float kButtonHeight = 76.0f;
constexpr float kButtonMinWidth = 160.0f;
constexpr float kButtonLabelSize = 38.0f;
constexpr float kDialogMinWidth = 520.0f;
constexpr float kDialogMaxWidth = 900.0f;
constexpr float kToastTop = 24.0f;
constexpr float kBorder = 4.0f;
constexpr float kWidthShare = 0.92f;  // of the frame, for everything but the full-screen panel

// The cast makes the declaration order of Placement part of the table's meaning: a new or moved
// placement needs its row in the same position.
const Palette& paletteOf(HostPanel::Placement placement) {
    return kPalettes[static_cast<int>(placement)];
}

// Fills a rectangle given in frame pixels (origin top-left).
void fillBox(stage::Image& frame, const HostPanel::Box& box, stage::Color4B colour) {
    // The quad's own y axis points up while frame rows run down, so y is negated and the origin
    // sits on the box's bottom edge. For y = 10 and height = 20, local 0 lands on 30 and local 20
    // on 10.
    const stage::AffineTransform toPixels{
        1.0f, 0.0f, 0.0f, -1.0f, static_cast<float>(box.x), static_cast<float>(box.y + box.height)};
    stage::raster::fillQuad(frame, {static_cast<float>(box.width), static_cast<float>(box.height)}, toPixels,
                            colour, stage::BlendFunc::normal());
}

void fillFramedBox(stage::Image& frame, const HostPanel::Box& box, stage::Color4B fill, stage::Color4B border,
                   int rim) {
    // The border is painted as a full box and the fill goes over it, inset by rim on all four
    // sides, so the order cannot be swapped. A 100 pixel wide box with a rim of 4 gets a fill 92
    // wide.
    fillBox(frame, box, border);
    fillBox(frame, {box.x + rim, box.y + rim, box.width - 2 * rim, box.height - 2 * rim}, fill);
}

void drawGlyphs(stage::Image& frame, const stage::Image& glyphs, int x, int y, stage::Color3B colour) {
    if (glyphs.empty()) return;
    // The same flip as in fillBox, with the image's own size as the box, so glyphs are drawn at
    // one image pixel per frame pixel.
    const stage::AffineTransform toPixels{
        1.0f, 0.0f, 0.0f, -1.0f, static_cast<float>(x), static_cast<float>(y + glyphs.height())};
    stage::QuadStyle style;
    style.tint = colour;
    stage::raster::drawImage(frame, glyphs,
                             {static_cast<float>(glyphs.width()), static_cast<float>(glyphs.height())},
                             toPixels, style);
}

int rounded(float value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

// The left and top edges belong to the box, the right and bottom ones do not: x = 10 with width 20
// covers 10 up to but not including 30. Boxes that touch therefore share no point.
bool HostPanel::Box::contains(stage::Vec2 point) const {
    return point.x >= static_cast<float>(x) && point.x < static_cast<float>(x + width) &&
           point.y >= static_cast<float>(y) && point.y < static_cast<float>(y + height);
}

HostPanel::HostPanel(Content content, stage::FontRasterizer& fonts, int frameWidth, int frameHeight)
    : m_content(std::move(content)) {
    layout(fonts, frameWidth, frameHeight);
}

stage::Image HostPanel::renderFitting(stage::FontRasterizer& fonts, const std::string& text, float pixelSize,
                                      int maxWidth) const {
    stage::Image glyphs = fonts.render("", pixelSize, text);
    // A long path or sentence on a small window is set smaller rather than cut off.
    if (glyphs.width() > maxWidth && maxWidth > 0) {
        // Width grows roughly in step with size, so the size is scaled by the ratio: 40 pixel text
        // that came out 1000 wide with room for 800 is rendered again at 32. Rounding down keeps
        // it on the narrow side, and sizes stop at 8 pixels, where text may still be wider than
        // asked.
        const float fitted =
            std::floor(pixelSize * static_cast<float>(maxWidth) / static_cast<float>(glyphs.width()));
        glyphs = fonts.render("", std::max(8.0f, fitted), text);
    }
    return glyphs;
}

// Works in two passes: first it renders texts and adds up sizes, then it places the panel and its
// contents. It appends to m_lines and m_buttons and uses their being empty to spot the first
// entry, so it must run once, on a fresh panel.
void HostPanel::layout(stage::FontRasterizer& fonts, int frameWidth, int frameHeight) {
    // A 1024 x 768 frame gives 1 and a 1920 x 1080 frame about 1.41. Frames with a short side
    // under 384 stay at 0.5, so panels there stop shrinking with the window.
    m_unit = std::max(0.5f, static_cast<float>(std::min(frameWidth, frameHeight)) / 768.0f);
    const float u = m_unit;
    const bool slim = m_content.placement == Placement::Banner || m_content.placement == Placement::Toast;
    const int padding = rounded((slim ? kSlimPadding : kPadding) * u);
    const float widthShare = m_content.placement == Placement::FullScreen ? 1.0f : kWidthShare;
    int maxWidth = rounded(static_cast<float>(frameWidth) * widthShare);
    // On a 1024 x 768 frame 92% is 942 pixels, which a dialog cuts to 900; after 28 of padding on
    // each side, 844 are left for text.
    if (m_content.placement == Placement::Dialog) maxWidth = std::min(maxWidth, rounded(kDialogMaxWidth * u));
    const int maxTextWidth = maxWidth - 2 * padding;

    int textHeight = 0;
    int contentWidth = 0;
    for (const Line& line : m_content.lines) {
        Text text{renderFitting(fonts, line.text, line.size * u, maxTextWidth), 0, 0};
        // Counted only from the second line on, so three lines have two gaps.
        if (!m_lines.empty()) textHeight += rounded(kLineGap * u);
        textHeight += text.glyphs.height();
        contentWidth = std::max(contentWidth, text.glyphs.width());
        m_lines.push_back(std::move(text));
    }

    const int buttonHeight = rounded(kButtonHeight * u);
    const int buttonGap = rounded(kButtonGap * u);
    int rowWidth = 0;
    for (const std::string& label : m_content.buttons) {
        Button button;
        button.label.glyphs = renderFitting(fonts, label, kButtonLabelSize * u, maxTextWidth);
        // The label gets 24 units of room on each side, with a lower limit for short ones: at unit
        // 1, a 150 pixel label makes a 198 pixel button and a 60 pixel one gets 160.
        button.box.width =
            std::max(rounded(kButtonMinWidth * u), button.label.glyphs.width() + rounded(48.0f * u));
        button.box.height = buttonHeight;
        if (!m_buttons.empty()) rowWidth += buttonGap;
        rowWidth += button.box.width;
        m_buttons.push_back(std::move(button));
    }
    contentWidth = std::max(contentWidth, rowWidth);
    const int buttonsHeight = m_buttons.empty() ? 0 : rounded(kButtonsTopGap * u) + buttonHeight;
    const int contentHeight = textHeight + buttonsHeight;

    switch (m_content.placement) {
        case Placement::FullScreen:
            m_bounds = {0, 0, frameWidth, frameHeight};
            break;
        case Placement::Dialog: {
            // std::clamp requires its lower bound not to exceed the upper one, hence the inner
            // min. On a 200 x 400 frame the unit is 0.5, so the minimum would be 260 while
            // maxWidth is 184; both bounds then become 184.
            const int width = std::clamp(contentWidth + 2 * padding,
                                         std::min(rounded(kDialogMinWidth * u), maxWidth), maxWidth);
            const int height = contentHeight + 2 * padding;
            m_bounds = {(frameWidth - width) / 2, (frameHeight - height) / 2, width, height};
            break;
        }
        case Placement::Banner: {
            const int width = std::min(maxWidth, contentWidth + 2 * padding);
            const int height = contentHeight + 2 * padding;
            // Flush with the bottom edge of the frame and centred across it.
            m_bounds = {(frameWidth - width) / 2, frameHeight - height, width, height};
            break;
        }
        case Placement::Toast: {
            const int width = std::min(maxWidth, contentWidth + 2 * padding);
            m_bounds = {(frameWidth - width) / 2, rounded(kToastTop * u), width, contentHeight + 2 * padding};
            break;
        }
    }

    // Centres text and buttons as one block. Dialogs, banners and toasts were sized from the
    // content, so this comes to the padding; on a full-screen panel it shares out the spare
    // height.
    int y = m_bounds.y + (m_bounds.height - contentHeight) / 2;
    for (Text& text : m_lines) {
        text.x = m_bounds.x + (m_bounds.width - text.glyphs.width()) / 2;
        text.y = y;
        y += text.glyphs.height() + rounded(kLineGap * u);
    }
    if (m_buttons.empty()) return;
    // Worked out afresh from textHeight, because the loop above leaves y one line gap too low
    // after the last line.
    y = m_bounds.y + (m_bounds.height - contentHeight) / 2 + textHeight + rounded(kButtonsTopGap * u);
    int x = m_bounds.x + (m_bounds.width - rowWidth) / 2;
    // Placed left to right in the order of the content's labels.
    for (Button& button : m_buttons) {
        button.box.x = x;
        button.box.y = y;
        button.label.x = x + (button.box.width - button.label.glyphs.width()) / 2;
        button.label.y = y + (button.box.height - button.label.glyphs.height()) / 2;
        x += button.box.width + buttonGap;
    }
}

void HostPanel::draw(stage::Image& frame) const {
    const Palette& palette = paletteOf(m_content.placement);
    // Grows with the frame: 4 pixels at unit 1, 6 at 1.41.
    const int rim = std::max(2, rounded(kBorder * m_unit));
    fillFramedBox(frame, m_bounds, palette.background, palette.border, rim);
    for (const Text& text : m_lines) drawGlyphs(frame, text.glyphs, text.x, text.y, palette.text);
    for (const Button& button : m_buttons) {
        fillFramedBox(frame, button.box, kButtonFill, kButtonBorder, rim);
        drawGlyphs(frame, button.label.glyphs, button.label.x, button.label.y, kButtonText);
    }
}

// The index is the button's position in the content's label list, since layout() keeps that order.
// The gaps between buttons and the rest of the panel give nothing.
std::optional<int> HostPanel::buttonAt(stage::Vec2 point) const {
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i].box.contains(point)) return static_cast<int>(i);
    }
    return std::nullopt;
}
