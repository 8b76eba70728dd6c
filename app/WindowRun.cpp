#include "app/WindowRun.h"

#include <memory>
#include <optional>

#include "app/AutoplayBot.h"
#include "app/GameStartup.h"
#include "app/GameView.h"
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
    std::unique_ptr<StageOverride> stage;
    if (options.stage) {
        std::string error;
        stage = StageOverride::Create(engine::Paths::AssetsFolder(), *options.stage, error);
        if (!stage) {
            engine::Log::Error(error);
            return 1;
        }
        engine::Paths::SetAssetsFolder(stage->Folder());
    }
    // Before the game starts, so its reminders and its language already come from the platform.
    engine::InstallAppServices();
    if (!StartUpGame(options.seed)) return 1;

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
    std::optional<ScriptedInput> script;
    if (options.input) {
        auto load = ScriptedInput::Load(*options.input);
        if (!load) {
            engine::Log::Error(load.error);
            return 1;
        }
        script = std::move(load.script);
        app.beforeFrame = [&script, frame = 0LL](engine::World& w) mutable { script->Apply(frame++, w.GetInput()); };
    } else if (options.autoplay) {
        bot.emplace(world.GetInput(), options);
        app.beforeFrame = [&bot](engine::World&) { bot->BeforeFrame(GameView::Take()); };
    }
    return engine::RunApp(world, app);
}
#else
const bool kWindowAvailable = false;

int RunWindow(const Options&) { return 1; }
#endif

}  // namespace app
