#include "engine/desktop/SdlWindow.h"

#include <SDL.h>

#include "engine/core/Log.h"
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
    return chosen != nullptr && *chosen != '\0';
}

Size usableScreen() {
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return {};
    return {static_cast<float>(bounds.w) * kScreenMargin, static_cast<float>(bounds.h) * kScreenMargin};
}

}  // namespace

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int frameWidth = 0;
    int frameHeight = 0;

    ~Impl() {
        if (texture != nullptr) SDL_DestroyTexture(texture);
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The last SDL user shuts the library down, with the desktop services it connected to.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }

    void translate(const SDL_Event& event, std::vector<WindowEvent>& out) const {
        using Kind = WindowEvent::Kind;
        switch (event.type) {
            case SDL_QUIT:
                out.push_back({Kind::Quit, {}});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                out.push_back({event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                               {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}});
                break;
            case SDL_MOUSEMOTION:
                if ((event.motion.state & SDL_BUTTON_LMASK) == 0) break;
                out.push_back({Kind::PointerMove,
                               {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (event.key.repeat != 0 || !isBackKey(event.key.keysym.sym)) break;
                out.push_back({event.type == SDL_KEYDOWN ? Kind::BackDown : Kind::BackUp, {}});
                break;
            case SDL_WINDOWEVENT:
                translateWindowEvent(event.window.event, out);
                break;
            default:
                break;
        }
    }

    static void translateWindowEvent(Uint8 what, std::vector<WindowEvent>& out) {
        using Kind = WindowEvent::Kind;
        switch (what) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
            case SDL_WINDOWEVENT_FOCUS_LOST:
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
    if (showsNothing(SDL_GetCurrentVideoDriver()) && !driverChosenByName()) {
        logLine("window", std::string("no display to show a window on (SDL fell back to its '") +
                              SDL_GetCurrentVideoDriver() + "' driver)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->frameWidth = frameWidth;
    impl->frameHeight = frameHeight;
    const Size frame{static_cast<float>(frameWidth), static_cast<float>(frameHeight)};
    const Size shown = fitWindowToScreen(frame, usableScreen());
    impl->window =
        SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(shown.width),
                         static_cast<int>(shown.height), SDL_WINDOW_HIDDEN);
    if (impl->window == nullptr) {
        logLine("window", std::string("cannot create the window: ") + SDL_GetError());
        return nullptr;
    }
    // A shrunk frame is filtered, so thin outlines and small text stay readable.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED);
    if (impl->renderer == nullptr)
        impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (impl->renderer != nullptr) {
        impl->texture = SDL_CreateTexture(impl->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                          frameWidth, frameHeight);
    }
    if (impl->texture == nullptr) {
        logLine("window", std::string("cannot draw into the window: ") + SDL_GetError());
        return nullptr;
    }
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
    if (frame.width() != m_impl->frameWidth || frame.height() != m_impl->frameHeight) return;
    SDL_UpdateTexture(m_impl->texture, nullptr, frame.data(), frame.width() * 4);
    SDL_RenderClear(m_impl->renderer);
    SDL_RenderCopy(m_impl->renderer, m_impl->texture, nullptr, nullptr);
    SDL_RenderPresent(m_impl->renderer);
}

Size SdlWindow::frameSize() const {
    return {static_cast<float>(m_impl->frameWidth), static_cast<float>(m_impl->frameHeight)};
}

Size SdlWindow::windowSize() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(m_impl->window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace stage
