// The browser host's entry points: the page's script (web/shell/page.js) starts the game, hands
// it every animation frame, pointer, key and visibility change, and presents the frame it draws.

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "desktop/HostPanel.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/web/BrowserStoreWriter.h"
#include "engine/web/WebAudioBackend.h"
#include "web/BrowserRunner.h"

namespace {

// The page's folders in the browser's file system: the pack, and the settings kept in the
// browser's storage across visits.
constexpr const char* kAssetDir = "/pack/";
constexpr const char* kWritableDir = "/persistent/velvetlantern/";

std::unique_ptr<BrowserRunner>& runner() {
    static std::unique_ptr<BrowserRunner> instance;
    return instance;
}

// clang-format off
EM_JS(void, vl_page_event_line, (const char* line), {
    console.log(UTF8ToString(line));
});
EM_JS(void, vl_page_offer_picture, (const char* path), {
    Module.page.offerPicture(UTF8ToString(path));
});
// clang-format on

}  // namespace

extern "C" {

// Starts the game in a frame of width x height pixels; returns 0, or 1 with the reason on the
// console when it cannot start (a missing or malformed script).
EMSCRIPTEN_KEEPALIVE int vl_start(int width, int height, int offline, int events, const char* script,
                                  int fast) {
    BrowserRunner::Options options;
    options.width = width;
    options.height = height;
    options.assetDir = kAssetDir;
    options.writableDir = kWritableDir;
    options.offline = offline != 0;
    if (events != 0) options.events = [](const std::string& line) { vl_page_event_line(line.c_str()); };
    options.scriptPath = script;
    options.fast = fast != 0;
    options.audio = std::make_unique<stage::WebAudioBackend>();
    options.storeWriter =
        std::make_unique<stage::BrowserStoreWriter>(std::string(kWritableDir) + stage::kStoreFileName);
    options.offerPicture = [](const std::string& path) { vl_page_offer_picture(path.c_str()); };
    runner() = std::make_unique<BrowserRunner>(std::move(options));
    if (std::optional<std::string> problem = runner()->start()) {
        std::fprintf(stderr, "velvetlantern: %s\n", problem->c_str());
        return 1;
    }
    return 0;
}

EMSCRIPTEN_KEEPALIVE int vl_advance(double seconds) {
    return runner()->advance(seconds);
}

EMSCRIPTEN_KEEPALIVE int vl_run_fast(int steps) {
    return runner()->runFast(steps) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int vl_is_fast() {
    return runner()->isFast() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void vl_draw() {
    runner()->draw();
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* vl_frame_pixels() {
    return runner()->frame().data();
}

EMSCRIPTEN_KEEPALIVE double vl_now() {
    return runner()->session().now();
}

EMSCRIPTEN_KEEPALIVE int vl_has_ended() {
    return runner()->hasEnded() ? 1 : 0;
}

// Phase 0 down, 1 move, 2 up, 3 cancel; the point in frame pixels, origin top-left.
EMSCRIPTEN_KEEPALIVE void vl_pointer(int phase, int pointer, float x, float y) {
    if (phase < 0 || phase > 3) return;
    runner()->pointer(static_cast<BrowserRunner::PointerPhase>(phase), pointer, {x, y});
}

EMSCRIPTEN_KEEPALIVE void vl_back_key(int pressed) {
    runner()->backKey(pressed != 0);
}

EMSCRIPTEN_KEEPALIVE void vl_page_hidden(int hidden) {
    runner()->pageHidden(hidden != 0);
}

// Design units (origin bottom-left) to frame pixels, for the page's tests that touch the game.
EMSCRIPTEN_KEEPALIVE float vl_design_to_frame(float x, float y, int axis) {
    const stage::Vec2 pixel = runner()->session().director().convertToUI({x, y});
    return axis == 0 ? pixel.x : pixel.y;
}

// The centre of a button of the host's open dialog in frame pixels, or -1 when there is none,
// for the page's tests that answer the host's questions.
EMSCRIPTEN_KEEPALIVE float vl_host_button(int index, int axis) {
    const HostPanel* panel = runner()->session().host().modalPanel();
    if (panel == nullptr || index < 0 || index >= static_cast<int>(panel->content().buttons.size()))
        return -1.0f;
    const HostPanel::Box& box = panel->buttonBox(index);
    return axis == 0 ? static_cast<float>(box.x) + static_cast<float>(box.width) * 0.5f
                     : static_cast<float>(box.y) + static_cast<float>(box.height) * 0.5f;
}

}  // extern "C"
