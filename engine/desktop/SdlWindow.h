#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Size.h"
#include "engine/desktop/WindowEvent.h"

namespace stage {

class Image;

// The desktop window: shows the game's software-rendered frame through a streaming texture,
// scaled to fit whatever size the player gives the window, with its shape kept and black bars
// around it, and reports the finger (mouse or touch screen, see FirstFinger), keys and
// visibility. The window is resizable and opens shrunk when the frame is larger than the screen;
// F11 toggles full screen. Escape, Backspace and the keyboard's back key stand for the platform
// back key.
class SdlWindow {
public:
    // A hidden window for frames of this size; nothing (logged once, tag "window") when no video
    // driver can start or the window cannot be made.
    [[nodiscard]] static std::unique_ptr<SdlWindow> open(int frameWidth, int frameHeight);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void show(const std::string& title);
    // Appends the events that arrived since the last call; pointer points are frame pixels.
    void pollEvents(std::vector<WindowEvent>& out);
    // Shows one opaque frame of the size given to open().
    void present(const Image& frame);

    void toggleFullScreen();
    [[nodiscard]] bool isFullScreen() const;

    [[nodiscard]] Size frameSize() const;
    // The window's size in window coordinates (what mouse positions are measured in).
    [[nodiscard]] Size windowSize() const;

private:
    struct Impl;
    explicit SdlWindow(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> m_impl;
};

}  // namespace stage
