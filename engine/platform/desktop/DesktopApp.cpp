#include "engine/input/Input.h"
#include "engine/platform/sdl/App.h"

#include <algorithm>
#include <chrono>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/desktop/DesktopHaptics.h"
#include "engine/platform/desktop/DesktopNotifications.h"
#include "engine/platform/desktop/DesktopServices.h"
#include "engine/platform/sdl/EventPump.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/services/Services.h"

namespace engine {
namespace {

constexpr float kScreenshotFrameTime = 1.0f / 60.0f;
// A long stall (a dragged window, a debugger) counts as this much game time at most.
constexpr float kMaxFrameTime = 1.0f / 3.0f;
constexpr int kDefaultFrameRate = 60;
constexpr Uint32 kPausedWaitMs = 100;

double ClockSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void WaitForNextFrame(double frameStart, int targetFrameRate) {
    const double remaining = frameStart + 1.0 / targetFrameRate - ClockSeconds();
    if (remaining > 0.0) SDL_Delay(static_cast<Uint32>(remaining * 1000.0));
}

}  // namespace

void InstallAppServices() { InstallDesktopServices(); }

int RunApp(World& world, const AppOptions& options) {
    std::string error;
    // A screenshot keeps its size, so the same frames give the same picture on any display.
    const auto desktop = SdlWindow::Open({options.title, options.windowSize, false, options.screenshot.empty()}, error);
    if (!desktop) {
        Log::Error("no game window: " + error);
        return kExitNoDisplay;
    }
    Log::Info("OpenGL " + desktop->Context().Description());
    const Window& window = desktop->GetWindow();

    EventPump pump(world.GetSystem<InputState>(), window.Id(), window.Size());
    const bool screenshot = !options.screenshot.empty();
    bool worldPaused = false, pauseToDeliver = false;
    int frames = 0;
    double last = ClockSeconds();

    while (true) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) pump.Handle(event);
        if (pump.QuitRequested()) {
            // A quit is heard as a pause first, as on a phone, so the game can note the moment.
            if (!worldPaused) {
                world.SetPaused(true);
                world.Frame(0.0f);
            }
            break;
        }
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
        const float dt =
            screenshot ? kScreenshotFrameTime : std::clamp(static_cast<float>(frameStart - last), 0.0f, kMaxFrameTime);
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

        if (!pump.Invisible() || screenshot) desktop->Draw(world);
        if (screenshot && ++frames >= options.frames) return SaveScreenshot(options.screenshot) ? 0 : 1;
        if (!pump.Invisible()) desktop->Context().Present();

        if (paused)
            SDL_WaitEventTimeout(nullptr, kPausedWaitMs);
        else if (!screenshot)
            WaitForNextFrame(frameStart, world.TargetFrameRate() > 0 ? world.TargetFrameRate() : kDefaultFrameRate);
    }
    return 0;
}

}  // namespace engine
