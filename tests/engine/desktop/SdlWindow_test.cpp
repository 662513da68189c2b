// The window on SDL's dummy video driver: real SDL windows, events and software rendering, no
// display.

#include "engine/desktop/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/Image.h"

namespace {

using Kind = stage::WindowEvent::Kind;

// Tests push events into SDL's own queue and read what the window makes of them with poll().
// Nothing is translated until poll() runs, so each push or resize needs one before its effect is
// checked.
class SdlWindowWithoutDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The driver variable has to be set before this, as SDL reads it when its video part
        // starts.
        m_window = stage::SdlWindow::open(1024, 768);
        ASSERT_NE(m_window, nullptr);
        m_sdl = theOpenWindow();
        ASSERT_NE(m_sdl, nullptr);
        // The frame's own size, whatever the driver says the screen is.
        SDL_SetWindowSize(m_sdl, 1024, 768);
        // Takes out the events that opening and resizing left in the queue, so that a test sees
        // only its own.
        poll();
    }
    void TearDown() override {
        m_window.reset();
        ::unsetenv("SDL_VIDEODRIVER");
    }

    // The one window the process has open (each test opens a new one, with a new id).
    static SDL_Window* theOpenWindow() {
        // SDL numbers windows upwards from 1, so the search starts there; the bound makes it end
        // with null when no window is open.
        for (Uint32 id = 1; id < 10000; ++id) {
            if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
        }
        return nullptr;
    }

    std::vector<stage::WindowEvent> poll() {
        std::vector<stage::WindowEvent> events;
        m_window->pollEvents(events);
        return events;
    }

    // Fills the button part of the event union, so it suits button events only, not motion or
    // wheel. A which of 0 stands for an ordinary mouse.
    static void pushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.which = which;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }

    // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
    static void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        SDL_PushEvent(&event);
    }

    static void pushKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }

    std::unique_ptr<stage::SdlWindow> m_window;
    SDL_Window* m_sdl = nullptr;
};

TEST_F(SdlWindowWithoutDisplay, TheMouseMapsThroughThePictureInEverySize) {
    // The picture stays 1024 wide, leaving bars of (1600 - 1024) / 2 = 288. A press at x 800 is
    // therefore at 512 in the frame, and the lift at 1500 would be at 1212 and is held to 1024.
    SDL_SetWindowSize(m_sdl, 1600, 768);
    poll();
    pushMouse(SDL_MOUSEBUTTONDOWN, 100, 300);  // on the left bar
    pushMouse(SDL_MOUSEBUTTONUP, 100, 300);
    pushMouse(SDL_MOUSEBUTTONDOWN, 800, 384);
    pushMouse(SDL_MOUSEBUTTONUP, 1500, 384);  // lifted on the right bar
    const std::vector<stage::WindowEvent> events = poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::PointerDown);
    EXPECT_EQ(events[0].point, stage::Vec2(512, 384));
    EXPECT_EQ(events[1].kind, Kind::PointerUp);
    EXPECT_EQ(events[1].point, stage::Vec2(1024, 384)) << "held to the picture's edge";

    // Here the picture is halved to 512x384 with bars of 192 above and below, so 256, 384 maps to
    // 256 * 2 = 512 and (384 - 192) * 2 = 384.
    SDL_SetWindowSize(m_sdl, 512, 768);
    poll();
    pushMouse(SDL_MOUSEBUTTONDOWN, 256, 384);
    const std::vector<stage::WindowEvent> narrow = poll();
    ASSERT_EQ(narrow.size(), 1u);
    EXPECT_EQ(narrow[0].point, stage::Vec2(512, 384));
}

TEST_F(SdlWindowWithoutDisplay, ATouchScreensFirstFingerIsTheFinger) {
    pushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    pushMouse(SDL_MOUSEBUTTONDOWN, 256, 384, SDL_TOUCH_MOUSEID);  // SDL's mouse echo of that touch
    pushFinger(SDL_FINGERDOWN, 8, 0.75f, 0.5f);                   // a second finger
    pushFinger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    pushFinger(SDL_FINGERUP, 8, 0.75f, 0.5f);
    pushFinger(SDL_FINGERUP, 7, 0.5f, 0.25f);
    const std::vector<stage::WindowEvent> events = poll();
    // Six events go in and three come out: the mouse echo and both events of finger 8 are dropped.
    // Finger 7 goes down at 0.25 * 1024 = 256 and 0.5 * 768 = 384.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::PointerDown);
    EXPECT_EQ(events[0].point, stage::Vec2(256, 384));
    EXPECT_EQ(events[1].kind, Kind::PointerMove);
    EXPECT_EQ(events[1].point, stage::Vec2(512, 384));
    EXPECT_EQ(events[2].kind, Kind::PointerUp);
    EXPECT_EQ(events[2].point, stage::Vec2(512, 192));
}

TEST_F(SdlWindowWithoutDisplay, F11TogglesFullScreen) {
    pushKey(SDLK_F11);
    EXPECT_TRUE(poll().empty()) << "the game does not see the key";
    EXPECT_TRUE(m_window->isFullScreen());
    pushKey(SDLK_F11);
    // The key acts only when it is polled, so the state is read after this.
    poll();
    EXPECT_FALSE(m_window->isFullScreen());
}

TEST_F(SdlWindowWithoutDisplay, ThePictureKeepsItsShapeWithBlackBarsAround) {
    SDL_SetWindowSize(m_sdl, 1600, 768);
    poll();
    stage::Image frame(1024, 768);
    frame.clear({255, 255, 255, 255});
    m_window->present(frame);
    SDL_Renderer* renderer = SDL_GetRenderer(m_sdl);
    ASSERT_NE(renderer, nullptr);
    const auto pixelAt = [renderer](int x, int y) {
        Uint32 pixel = 0;
        const SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        // Drops the alpha, which is the top byte on a little-endian machine, so that black
        // compares as 0 and white as 0x00ffffff.
        return pixel & 0x00ffffffu;
    };
    EXPECT_EQ(pixelAt(100, 384), 0u) << "left bar";
    EXPECT_EQ(pixelAt(1500, 384), 0u) << "right bar";
    // The picture covers x from 288 to 1311 over the full height, so this point and the next lie
    // just inside two opposite corners.
    EXPECT_EQ(pixelAt(300, 10), 0x00ffffffu) << "the picture reaches from the top...";
    EXPECT_EQ(pixelAt(1300, 760), 0x00ffffffu) << "...to the bottom";
}

}  // namespace
