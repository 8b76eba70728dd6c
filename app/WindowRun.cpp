#include "app/WindowRun.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "app/GameStartup.h"
#include "app/GameView.h"
#include "app/ScriptedInput.h"
#include "app/StageOverride.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/FrameStopwatch.h"
#include "app/autoplay/RunObserver.h"
#include "app/autoplay/RunTrace.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneLoading.h"
#include "game/model/Player.h"

#if defined(GATEFALL_HAS_WINDOW)
#include "engine/platform/sdl/App.h"
#endif

namespace app {

#if defined(GATEFALL_HAS_WINDOW)
const bool kWindowAvailable = true;

namespace {

constexpr const char* kProfileInUseScene = "ProfileInUse";

// What a window run keeps while the game runs: the world, the bot or the scripted touches,
// and the watchers that print a line per finished run (as the autoplay does) and write the trace.
struct WindowSession {
    explicit WindowSession(const Options& options) : world(!options.screenshot) {}

    // Before each frame, with the state the last one left.
    void BeforeFrame() {
        const GameView::Snapshot state = GameView::Take(tracing ? GameView::Detail::Picture : GameView::Detail::Run);
        observer.Observe(frame, state);
        for (const RunRecord& run : observer.TakeCompleted()) {
            std::printf("%s\n", run.Line().c_str());
            std::fflush(stdout);
            // Once the bot has played what it was asked, the mouse plays on.
            if (bot && bot->IsDone(run)) bot.reset();
        }
        // From one frame's start to the next: the world's step, the drawing and the wait for the display.
        const double frameMs = stopwatch.Lap();
        if (tracing) {
            trace.Write(frame, state, frameMs);
            trace.Flush();
            // Said once; the game plays on without its trace.
            if (!trace.Ok()) {
                engine::Log::Error(trace.Error());
                tracing = false;
            }
        }
        if (script)
            script->Apply(frame, world.GetSystem<engine::InputState>());
        else if (bot)
            bot->BeforeFrame(state);
        ++frame;
    }

    // A screenshot runs on the game's own clock, so the same frames give the same picture.
    engine::World world;
    std::optional<ScriptedInput> script;  // scripted touches play in place of the bot
    std::optional<AutoplayBot> bot;
    RunObserver observer;
    RunTrace trace;
    FrameStopwatch stopwatch;
    bool tracing = false;
    long long frame = 0;
};

// In a browser RunApp returns while the page goes on running the world: the session then
// lives as long as the program.
std::unique_ptr<WindowSession> keptRunning;

// The window of a second copy of the game on a profile the first one holds: it says so until
// the player closes it, then the program ends with 1. It never plays a profile it would lose.
int ShowProfileInUse(const Options& options) {
    static engine::World world(!options.screenshot);
    if (!engine::LoadSceneNow(world, kProfileInUseScene)) return 1;
    engine::AppOptions app;
    if (options.screenshot) app.screenshot = *options.screenshot;
    app.frames = options.frames;
    const int code = engine::RunApp(world, app);
    return code == engine::kAppStillRunning || code == 0 ? 1 : code;
}

}  // namespace

int RunWindow(const Options& options) {
    if (options.dataDir) engine::Paths::SetDataFolder(*options.dataDir);
    if (std::string error; options.stage && !StageOverride::Apply(*options.stage, error)) {
        engine::Log::Error(error);
        return 1;
    }
    // Before the game starts, so its reminders and its language already come from the platform.
    engine::InstallAppServices();
    const StartUp started = StartUpGame(options.seed, options.newProfile);
    if (started == StartUp::ProfileInUse) return ShowProfileInUse(options);
    if (started != StartUp::Ready) return 1;

    auto session = std::make_unique<WindowSession>(options);
    if (!engine::LoadSceneNow(session->world, options.scene)) {
        engine::Log::Error("scene \"" + options.scene + "\" could not be loaded from " +
                           (engine::Paths::AssetsFolder() / "Scenes" / (options.scene + ".json")).string());
        return 1;
    }
    // Before the first frame, so the first scene start already plays the raised level.
    if (auto* profile = GameView::Profile(); profile && profile->LevelCount() < options.firstLevel)
        profile->SetLevelCount(options.firstLevel);
    if (options.trace) {
        if (!session->trace.Open(*options.trace)) {
            engine::Log::Error(session->trace.Error());
            return 1;
        }
        session->tracing = true;
    }
    if (options.input) {
        auto load = ScriptedInput::Load(*options.input);
        if (!load) {
            engine::Log::Error(load.error);
            return 1;
        }
        session->script = std::move(load.script);
    } else if (options.autoplay) {
        session->bot.emplace(session->world.GetSystem<engine::InputState>(), options);
    }
    engine::AppOptions app;
    if (options.screenshot) app.screenshot = *options.screenshot;
    app.frames = options.frames;
    app.beforeFrame = [running = session.get()](engine::World&) { running->BeforeFrame(); };
    const int code = engine::RunApp(session->world, app);
    if (code != engine::kAppStillRunning) return code;
    keptRunning = std::move(session);
    return 0;
}
#else
const bool kWindowAvailable = false;

int RunWindow(const Options&) { return 1; }
#endif

}  // namespace app
