#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/gl/SpriteCache.h"
#include "engine/platform/sdl/App.h"
#include "engine/platform/sdl/EventPump.h"
#include "engine/platform/sdl/FileAnalytics.h"
#include "engine/platform/sdl/Letterbox.h"
#include "engine/platform/sdl/SdlSystemInfo.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/web/WebAudio.h"
#include "engine/platform/web/WebHaptics.h"
#include "engine/platform/web/WebNotifications.h"
#include "engine/platform/web/WebPage.h"
#include "engine/platform/web/WebStorage.h"
#include "engine/platform/web/WebTouch.h"
#include "engine/services/Services.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

// A tab that comes back after a long while counts as this much game time at most.
constexpr float kMaxFrameTime = 1.0f / 3.0f;

double NowSeconds() { return emscripten_get_now() / 1000.0; }

// Everything the page's frames need; it lives as long as the page.
struct Page {
    Page(World& w, const AppOptions& options) : world(w), beforeFrame(options.beforeFrame) {}

    World& world;
    std::function<void(World&)> beforeFrame;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<EventPump> pump;
    std::unique_ptr<WebTouch> touch;
    WebStorage storage;
    bool paused = false;
    bool drawnOnce = false;
    bool worldAhead = false;  // the world ran its first frame before there was anything to draw with
    double last = 0.0;
};

void RunWorldFrame(Page& page) {
    const double start = NowSeconds();
    const float dt = std::clamp(static_cast<float>(start - page.last), 0.0f, kMaxFrameTime);
    page.last = start;
    if (page.beforeFrame) page.beforeFrame(page.world);
    page.world.Frame(dt);
}

// The page's test reads how long the game's own work takes a frame, and when the first was drawn.
void ReportFrame(Page& page, double workMs) {
    EM_ASM({ Module.gatefallFrameDone($0, $1); }, workMs, page.drawnOnce ? 0 : 1);
    page.drawnOnce = true;
}

// A phone turned, a browser's bar shown or hidden: the insets change with the page's shape.
void FollowSafeArea(InputState& input) {
    input.SetSafeInsets(WindowInsetsToGameScreen(SafeAreaInsets(), CanvasCssSize(), input.ScreenSize()));
}

void PumpEvents(Page& page) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) page.pump->Handle(event);
}

void AnimationFrame(void* arg) {
    Page& page = *static_cast<Page*>(arg);
    PumpEvents(page);
    if (page.paused) return;
    FollowSafeArea(page.world.GetSystem<InputState>());
    const double start = NowSeconds();
    if (!std::exchange(page.worldAhead, false)) RunWorldFrame(page);
    page.window->Draw(page.world);
    ReportFrame(page, (NowSeconds() - start) * 1000.0);
    page.storage.SyncIfChanged();
}

// A hidden tab gets no animation frames, so the pause is delivered here, with one frame for the
// game to hear it, and the profile goes out at once: the tab may never come back.
EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* status, void* arg) {
    Page& page = *static_cast<Page*>(arg);
    if (static_cast<bool>(status->hidden) == page.paused) return EM_FALSE;
    page.paused = status->hidden;
    page.world.SetPaused(page.paused);
    if (page.paused) {
        RunWorldFrame(page);
        page.storage.Sync();
    } else {
        page.last = NowSeconds();  // the time spent hidden is not game time
    }
    return EM_FALSE;
}

}  // namespace

void InstallAppServices() {
    Services::InstallSystemInfo(std::make_unique<SdlSystemInfo>());
    Services::InstallHaptics(std::make_unique<WebHaptics>());
    Services::InstallAnalytics(std::make_unique<FileAnalytics>(Paths::DataFolder() / FileAnalytics::kFileName));
    Services::InstallNotifications(std::make_unique<WebNotifications>());
    Services::InstallAudio(std::make_unique<WebAudio>());
}

int RunApp(World& world, const AppOptions& options) {
    // The page owns it from here on: the browser calls back into it until the tab closes.
    auto* page = new Page(world, options);
    std::string error;
    page->window = SdlWindow::OpenWithoutDrawing({options.title, options.windowSize, false}, error);
    if (!page->window) {
        Log::Error("no game canvas: " + error);
        delete page;
        return kExitNoDisplay;
    }
    const Window& window = page->window->GetWindow();
    page->pump = std::make_unique<EventPump>(world.GetSystem<InputState>(), window.Id(), window.Size());
    page->touch = std::make_unique<WebTouch>(world.GetSystem<InputState>());
    page->paused = PageHidden();
    world.SetPaused(page->paused);
    page->last = NowSeconds();
    // The first frame's game work, and the decoding of the images it shows, run while the
    // browser's GPU process may still be starting: the drawing context is asked for after them,
    // and waits for that process the less.
    PumpEvents(*page);
    FollowSafeArea(world.GetSystem<InputState>());
    RunWorldFrame(*page);
    page->worldAhead = true;
    SpriteCache::DecodeAhead(Sprite::LoadedFiles());
    if (!page->window->StartDrawing(error)) {
        Log::Error("no game canvas: " + error);
        delete page;
        return kExitNoDisplay;
    }
    page->last = NowSeconds();  // the wait for the context is not game time
    Log::Info("WebGL " + page->window->Context().Description());
    emscripten_set_visibilitychange_callback(page, EM_FALSE, &VisibilityChanged);
    // Not simulating an endless loop: unwinding through the caller would free the world's stack.
    emscripten_set_main_loop_arg(&AnimationFrame, page, 0, EM_FALSE);
    return kAppStillRunning;
}

}  // namespace engine
