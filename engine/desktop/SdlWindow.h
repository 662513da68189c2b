#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace stage {

class Image;

// One thing that happened to the desktop window, free of SDL types.
struct WindowEvent {
    enum class Kind {
        Quit,         // the window was closed
        PointerDown,  // left button (or a finger) pressed
        PointerMove,  // moved while pressed
        PointerUp,
        BackDown,  // a key that stands for the platform's back key went down
        BackUp,
        Hidden,  // minimised or lost the focus
        Shown,   // restored or got the focus back
    };

    Kind kind = Kind::Quit;
    Vec2 point;  // pointer events: window coordinates, origin top-left
};

// The desktop window: shows the game's software-rendered frame through a streaming texture,
// shrunk to fit the screen when the frame is larger, and reports mouse, keys and visibility.
// Escape, Backspace and the keyboard's back key stand for the platform back key.
class SdlWindow {
public:
    // A hidden window for frames of this size; nothing (logged once, tag "window") when no video
    // driver can start or the window cannot be made.
    [[nodiscard]] static std::unique_ptr<SdlWindow> open(int frameWidth, int frameHeight);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void show(const std::string& title);
    // Appends the events that arrived since the last call.
    void pollEvents(std::vector<WindowEvent>& out);
    // Shows one opaque frame of the size given to open().
    void present(const Image& frame);

    [[nodiscard]] Size frameSize() const;
    // The window's size in window coordinates (what mouse positions are measured in).
    [[nodiscard]] Size windowSize() const;

private:
    struct Impl;
    explicit SdlWindow(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> m_impl;
};

}  // namespace stage
