#include "app/WindowRun.h"

#include <optional>
#include <string>

#include "app/Autoplay.h"
#include "app/AutoplayBot.h"
#include "app/GameStartup.h"
#include "app/GameView.h"
#include "app/RunObserver.h"
#include "app/RunTrace.h"
#include "app/ScriptedInput.h"
#include "app/StageOverride.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "game/model/Player.h"

#if defined(GATEFALL_HAS_WINDOW)
#include "engine/platform/App.h"
#endif

namespace app {

#if defined(GATEFALL_HAS_WINDOW)
const bool kWindowAvailable = true;

int RunWindow(const Options& options) {
    if (options.dataDir) engine::Paths::SetDataFolder(*options.dataDir);
    if (std::string error; options.stage && !StageOverride::Apply(*options.stage, error)) {
        engine::Log::Error(error);
        return 1;
    }
    std::optional<ScriptedInput> script;
    if (options.input) {
        auto load = ScriptedInput::Load(*options.input);
        if (!load) {
            engine::Log::Error(load.error);
            return 1;
        }
        script = std::move(load.script);
    }
    RunTrace trace;
    if (options.trace && !trace.Open(*options.trace)) {
        engine::Log::Error(trace.Error());
        return 1;
    }
    // Before the game starts, so its reminders and its language already come from the platform.
    engine::InstallAppServices();
    if (!StartUpGame(options.seed, options.newProfile)) return 1;

    // A screenshot runs on the game's own clock, so the same frames give the same picture.
    engine::World world(!options.screenshot);
    if (!world.LoadSceneNow(options.scene)) {
        engine::Log::Error("scene \"" + options.scene + "\" could not be loaded from " +
                           (engine::Paths::AssetsFolder() / "Scenes" / (options.scene + ".json")).string());
        return 1;
    }
    // Before the first frame, so the first scene start already plays the raised level.
    if (auto* profile = GameView::Profile(); profile && profile->LevelCount() < options.firstLevel)
        profile->SetLevelCount(options.firstLevel);
    engine::AppOptions app;
    if (options.screenshot) app.screenshot = *options.screenshot;
    app.frames = options.frames;
    std::optional<AutoplayBot> bot;
    // Once the bot has played enough, the mouse has the game to itself.
    bool botDone = LevelCount() > options.lastLevel;
    RunObserver observer;
    if (script) {
        app.beforeFrame = [&script, frame = 0LL](engine::World& w) mutable { script->Apply(frame++, w.GetInput()); };
    } else if (options.autoplay) {
        bot.emplace(world.GetInput(), options);
        app.beforeFrame = [&bot, &botDone](engine::World&) {
            if (!botDone) bot->BeforeFrame(GameView::Take());
        };
    }
    if (options.trace || bot) {
        app.afterFrame = [&, frame = 0LL](engine::World&) mutable {
            const GameView::Snapshot state = GameView::Take();
            if (options.trace) trace.Write(frame, state);
            observer.Observe(frame++, state);
            for (const RunRecord& run : observer.TakeCompleted()) botDone = botDone || BotIsDone(run, options);
        };
    }
    return engine::RunApp(world, app);
}
#else
const bool kWindowAvailable = false;

int RunWindow(const Options&) { return 1; }
#endif

}  // namespace app
