/*
 * Shows a fixed-size software frame through SDL and turns SDL's events into the game's own. open()
 * makes the window, renderer and texture in that order and returns an object only when all three
 * exist; present() then uploads each frame and draws it fitted to the current output. pollEvents()
 * drains SDL's queue through translate(), which maps pointer positions to frame pixels and lets
 * FirstFinger decide which of them the game sees.
 */
#include "engine/desktop/SdlWindow.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Rect.h"
#include "engine/desktop/FirstFinger.h"
#include "engine/desktop/WindowFit.h"
#include "engine/render/Image.h"

namespace stage {
namespace {

// Room left for the title bar and the desktop's panels when a large frame is shrunk.
constexpr float kScreenMargin = 0.92f;

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

// SDL falls back to drivers that show nothing when no display can be reached; a window there
// would run the game unseen, so they count only when asked for by name.
bool showsNothing(const char* driver) {
    return driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

bool driverChosenByName() {
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as no choice.
    return chosen != nullptr && *chosen != '\0';
}

// Asks about display 0 only and gives a zero size when SDL cannot tell. A usable area of 1920 x
// 1040 becomes 1766.4 x 956.8.
Size usableScreen() {
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return {};
    return {static_cast<float>(bounds.w) * kScreenMargin, static_cast<float>(bounds.h) * kScreenMargin};
}

}  // namespace

// Owns the SDL objects and one reference to the video subsystem. It may be built only after
// SDL_InitSubSystem has succeeded, because the destructor gives that reference back.
struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    Size frame;
    FirstFinger finger;

    explicit Impl(Size frameSize) : frame(frameSize), finger(frameSize) {}

    ~Impl() {
        // Goes in reverse order of creation, since the texture belongs to the renderer and the
        // renderer to the window. The null checks let a half-built Impl from a failed open() be
        // destroyed too.
        if (texture != nullptr) SDL_DestroyTexture(texture);
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The last SDL user shuts the library down, with the desktop services it connected to.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }

    // Measured in window coordinates, as mouse events are; the renderer's output can have another
    // pixel size, so present() asks the renderer instead.
    [[nodiscard]] Size windowSize() const {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }

    [[nodiscard]] Vec2 framePoint(int x, int y) const {
        return windowToFrame({static_cast<float>(x), static_cast<float>(y)}, windowSize(), frame);
    }

    // A touch screen gives positions as shares of the window.
    [[nodiscard]] Vec2 framePointOfFinger(const SDL_TouchFingerEvent& touch) const {
        // A touch at x = 0.5 in a window 1280 wide lies at 640 before it is mapped to the frame.
        const Size size = windowSize();
        return windowToFrame({touch.x * size.width, touch.y * size.height}, size, frame);
    }

    void toggleFullScreen() const {
        // Reads the state from the window rather than a stored flag, so it stays right when the
        // desktop changes the mode. The desktop variant keeps the display's resolution.
        const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
        if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            logLine("window", std::string("cannot change to or from full screen: ") + SDL_GetError());
    }

    // FirstFinger answers with nothing for a pointer it ignores, and then nothing is appended.
    static void keep(std::optional<WindowEvent> event, std::vector<WindowEvent>& out) {
        if (event) out.push_back(*event);
    }

    // Appends at most one event for each SDL event; kinds not listed here are dropped.
    void translate(const SDL_Event& event, std::vector<WindowEvent>& out) {
        using Kind = WindowEvent::Kind;
        constexpr FirstFinger::Pointer kMouse{FirstFinger::Source::Mouse, 0};
        switch (event.type) {
            case SDL_QUIT:
                out.push_back({Kind::Quit, {}});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // SDL also passes touches on as mouse clicks; the fingers below are the real thing.
                if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
                const Vec2 point = framePoint(event.button.x, event.button.y);
                keep(event.type == SDL_MOUSEBUTTONDOWN ? finger.press(kMouse, point)
                                                       : finger.release(kMouse, point),
                     out);
                break;
            }
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                keep(finger.move(kMouse, framePoint(event.motion.x, event.motion.y)), out);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // SDL keeps a finger's id the same from touch to lift, which is how FirstFinger
                // recognises the holder among several fingers.
                const FirstFinger::Pointer touch{FirstFinger::Source::Touch,
                                                 static_cast<std::int64_t>(event.tfinger.fingerId)};
                const Vec2 point = framePointOfFinger(event.tfinger);
                if (event.type == SDL_FINGERDOWN) keep(finger.press(touch, point), out);
                if (event.type == SDL_FINGERMOTION) keep(finger.move(touch, point), out);
                if (event.type == SDL_FINGERUP) keep(finger.release(touch, point), out);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A held key sends repeated downs; dropping them gives one BackDown per press.
                if (event.key.repeat != 0) break;
                // Both the press and the release of F11 end here, so the game sees neither.
                if (event.key.keysym.sym == SDLK_F11) {
                    if (event.type == SDL_KEYDOWN) toggleFullScreen();
                    break;
                }
                if (!isBackKey(event.key.keysym.sym)) break;
                out.push_back({event.type == SDL_KEYDOWN ? Kind::BackDown : Kind::BackUp, {}});
                break;
            case SDL_WINDOWEVENT:
                translateWindowEvent(event.window.event, out);
                break;
            default:
                break;
        }
    }

    // One change can bring several of these events, such as focus lost and then minimized, so a
    // reader must accept Hidden or Shown twice in a row.
    void translateWindowEvent(Uint8 what, std::vector<WindowEvent>& out) {
        using Kind = WindowEvent::Kind;
        switch (what) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // With the holder cleared, the later lift of that button or finger finds no match
                // and sends no PointerUp after Hidden.
                finger.forget();
                out.push_back({Kind::Hidden, {}});
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                out.push_back({Kind::Shown, {}});
                break;
            case SDL_WINDOWEVENT_CLOSE:
                out.push_back({Kind::Quit, {}});
                break;
            default:
                break;
        }
    }
};

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

SdlWindow::~SdlWindow() = default;

std::unique_ptr<SdlWindow> SdlWindow::open(int frameWidth, int frameHeight) {
    if (frameWidth <= 0 || frameHeight <= 0) {
        logLine("window", "a window needs a positive size");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logLine("window", std::string("cannot start the video: ") + SDL_GetError());
        return nullptr;
    }
    // No Impl exists yet to clean up, so this branch releases the video subsystem itself, after
    // reading the driver's name for the log.
    if (showsNothing(SDL_GetCurrentVideoDriver()) && !driverChosenByName()) {
        logLine("window", std::string("no display to show a window on (SDL fell back to its '") +
                              SDL_GetCurrentVideoDriver() + "' driver)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
        return nullptr;
    }
    const Size frame{static_cast<float>(frameWidth), static_cast<float>(frameHeight)};
    // From here on the Impl's destructor undoes everything on an early return. The error text is
    // logged before that, while it still describes the failed call.
    auto impl = std::make_unique<Impl>(frame);
    const Size shown = fitWindowToScreen(frame, usableScreen());
    // Starts hidden, so no empty window appears before show() gives it a title.
    impl->window =
        SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(shown.width),
                         static_cast<int>(shown.height), SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (impl->window == nullptr) {
        logLine("window", std::string("cannot create the window: ") + SDL_GetError());
        return nullptr;
    }
    // A scaled frame is filtered, so thin outlines and small text stay readable.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED);
    // Falls back to SDL's software renderer where no accelerated one can be made.
    if (impl->renderer == nullptr)
        impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (impl->renderer != nullptr) {
        // SDL reads the scaling hint when a texture is created, so the hint has to be set before
        // this call. RGBA32 means the bytes R, G, B, A in memory order on any processor.
        impl->texture = SDL_CreateTexture(impl->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                          frameWidth, frameHeight);
    }
    // Covers a missing renderer as well, because the texture then stays null.
    if (impl->texture == nullptr) {
        logLine("window", std::string("cannot draw into the window: ") + SDL_GetError());
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(impl)));
}

void SdlWindow::show(const std::string& title) {
    SDL_SetWindowTitle(m_impl->window, title.c_str());
    SDL_ShowWindow(m_impl->window);
    SDL_RaiseWindow(m_impl->window);
}

void SdlWindow::pollEvents(std::vector<WindowEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) m_impl->translate(event, out);
}

void SdlWindow::present(const Image& frame) {
    // SDL_UpdateTexture reads as many rows as the texture has, so an image of another size could
    // be read past its end; it is dropped without a log line.
    if (static_cast<float>(frame.width()) != m_impl->frame.width ||
        static_cast<float>(frame.height()) != m_impl->frame.height)
        return;
    int outputWidth = 0;
    int outputHeight = 0;
    // Asked again for every frame, so a resize or a full screen change takes effect at the next
    // present().
    SDL_GetRendererOutputSize(m_impl->renderer, &outputWidth, &outputHeight);
    const Rect shown =
        fitFrameInWindow(m_impl->frame, {static_cast<float>(outputWidth), static_cast<float>(outputHeight)});
    const SDL_Rect target{
        static_cast<int>(std::lround(shown.origin.x)), static_cast<int>(std::lround(shown.origin.y)),
        static_cast<int>(std::lround(shown.size.width)), static_cast<int>(std::lround(shown.size.height))};
    // The last argument is the length of a row in bytes: 640 pixels of 4 bytes make 2560.
    SDL_UpdateTexture(m_impl->texture, nullptr, frame.data(), frame.width() * 4);
    SDL_SetRenderDrawColor(m_impl->renderer, 0, 0, 0, 255);
    // Clears the whole output before the copy, which paints the bars black; the copy covers only
    // the target rectangle, and the bars could otherwise keep old pixels.
    SDL_RenderClear(m_impl->renderer);
    SDL_RenderCopy(m_impl->renderer, m_impl->texture, nullptr, &target);
    SDL_RenderPresent(m_impl->renderer);
}

void SdlWindow::toggleFullScreen() {
    m_impl->toggleFullScreen();
}

bool SdlWindow::isFullScreen() const {
    return (SDL_GetWindowFlags(m_impl->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

Size SdlWindow::frameSize() const {
    return m_impl->frame;
}

Size SdlWindow::windowSize() const {
    return m_impl->windowSize();
}

}  // namespace stage
