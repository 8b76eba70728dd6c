/*
 * Opens the game window and runs the world until a quit is requested or a screenshot has been
 * taken. Each turn of the loop drains the SDL events into the pump, passes a change of pause to
 * the world, advances it, draws it and then sleeps for the rest of the frame. A screenshot run
 * takes the same path with a fixed time step, no pauses and no frame limit, so the game time of
 * its frames does not depend on the machine's speed.
 */
#include "engine/platform/DesktopApp.h"

#include <algorithm>
#include <chrono>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopHaptics.h"
#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/GlContext.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/Window.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

constexpr float kScreenshotFrameTime = 1.0f / 60.0f;
// A long stall (a dragged window, a debugger) counts as this much game time at most.
constexpr float kMaxFrameTime = 1.0f / 3.0f;
constexpr int kDefaultFrameRate = 60;
// A paused loop wakes at least about ten times a second, so a reminder that falls due during the
// pause is shown soon after.
constexpr Uint32 kPausedWaitMs = 100;

// SDL and its font and image libraries for the life of the window.
class SdlVideo {
public:
    // Only the video subsystem decides Ok(). Without fonts or PNG support the failure is logged
    // and the game still starts.
    SdlVideo() {
        ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (!ok_) error_ = std::string("SDL video does not start: ") + SDL_GetError();
        if (ok_ && TTF_Init() != 0) Log::Error(std::string("SDL_ttf does not start: ") + TTF_GetError());
        if (ok_ && !(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG)) Log::Error(std::string("SDL_image: ") + IMG_GetError());
    }
    ~SdlVideo() {
        if (!ok_) return;
        IMG_Quit();
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }

private:
    bool ok_ = false;
    std::string error_;
};

double ClockSeconds() { return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency()); }

// The remaining time is cut down to whole milliseconds: at 60 frames a second, a frame that took 6
// ms has 10.67 ms left and asks for a delay of 10. A frame already over its time gets no delay.
// targetFrameRate must be above 0.
void WaitForNextFrame(double frameStart, int targetFrameRate) {
    const double remaining = frameStart + 1.0 / targetFrameRate - ClockSeconds();
    if (remaining > 0.0) SDL_Delay(static_cast<Uint32>(remaining * 1000.0));
}

}  // namespace

// Returns 0 after a quit or a saved screenshot, 1 when saving fails, and kExitNoDisplay when the
// window, context or renderer cannot be made. Each step runs only if the one before it succeeded,
// so `error` tells of the step that failed. The locals are destroyed in reverse order, so
// renderer, context and window go before SDL shuts down.
int RunDesktop(World& world, const DesktopOptions& options) {
    SdlVideo video;
    std::string error;
    std::unique_ptr<Window> window;
    std::unique_ptr<GlContext> context;
    std::unique_ptr<Renderer> renderer;
    if (video.Ok()) window = Window::Open({options.title, options.windowSize, false}, error);
    else error = video.Error();
    if (window) context = GlContext::Create(window->Handle(), error);
    if (context) renderer = Renderer::Create(error);
    if (!renderer) {
        Log::Error("no game window: " + error);
        return kExitNoDisplay;
    }
    Log::Info("OpenGL " + context->Description());

    world.GetInput().SetScreenSize(kReferenceResolution);
    EventPump pump(world.GetInput(), window->Id(), window->Size());
    const bool screenshot = !options.screenshot.empty();
    bool worldPaused = false, pauseToDeliver = false;
    int frames = 0;
    double last = ClockSeconds();

    while (true) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) pump.Handle(event);
        if (pump.QuitRequested()) break;
        if (pump.DevicesChanged())
            if (auto* haptics = dynamic_cast<DesktopHaptics*>(&Services::Haptics())) haptics->Rescan();

        const bool paused = !screenshot && pump.Paused();
        if (paused != worldPaused) {
            world.SetPaused(paused);
            worldPaused = paused;
            pauseToDeliver = paused;
            if (!paused) last = ClockSeconds();  // the time spent paused is not game time
        }

        const double frameStart = ClockSeconds();
        const float dt = screenshot ? kScreenshotFrameTime
                                    : std::clamp(static_cast<float>(frameStart - last), 0.0f, kMaxFrameTime);
        last = frameStart;
        // A paused world stands still once its components have heard of the pause.
        if (!paused || pauseToDeliver) {
            if (options.beforeFrame) options.beforeFrame(world);
            world.Frame(dt);
            pauseToDeliver = false;
        }
        if (paused)
            if (auto* reminders = dynamic_cast<DesktopNotifications*>(&Services::Notifications()))
                reminders->ShowDue(std::chrono::system_clock::now());

        if (!pump.Invisible() || screenshot) renderer->DrawFrame(world, window->DrawableSize());
        // The count goes up after drawing, so with options.frames at 3 the third frame is saved,
        // before Present is called for it.
        if (screenshot && ++frames >= options.frames) return SaveScreenshot(options.screenshot) ? 0 : 1;
        if (!pump.Invisible()) context->Present();

        if (paused)
            SDL_WaitEventTimeout(nullptr, kPausedWaitMs);
        else if (!screenshot)
            WaitForNextFrame(frameStart, world.TargetFrameRate() > 0 ? world.TargetFrameRate() : kDefaultFrameRate);
    }
    return 0;
}

}  // namespace engine
