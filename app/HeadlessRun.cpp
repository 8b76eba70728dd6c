/*
 * Runs one scene for a fixed number of frames without a window and returns the exit code. The
 * order matters: the data folder, the stage override and the trace file are settled before
 * StartUpGame, and the scene is loaded before the profile's level can be raised. Each failure
 * reports its reason and ends the run with 1.
 */
#include "app/HeadlessRun.h"

#include <cstdio>
#include <string>

#include "app/GameStartup.h"
#include "app/GameView.h"
#include "app/StageOverride.h"
#include "app/autoplay/FrameStopwatch.h"
#include "app/autoplay/RunTrace.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoading.h"
#include "game/model/Player.h"

namespace app {
namespace {
constexpr float kFrameSeconds = 1.0f / 60;
}

int RunHeadless(const Options& options) {
    // Set first, since start-up opens the profile store in this folder.
    if (options.dataDir) engine::Paths::SetDataFolder(*options.dataDir);
    if (std::string error; options.stage && !StageOverride::Apply(*options.stage, error)) {
        engine::Log::Error(error);
        return 1;
    }
    RunTrace trace;
    if (options.trace && !trace.Open(*options.trace)) {
        engine::Log::Error(trace.Error());
        return 1;
    }
    if (StartUpGame(options.seed, options.newProfile) != StartUp::Ready) return 1;

    engine::World world;
    if (!engine::LoadSceneNow(world, options.scene)) {
        const auto file = engine::Paths::AssetsFolder() / "Scenes" / (options.scene + ".json");
        engine::Log::Error("scene \"" + options.scene + "\" could not be loaded from " + file.string());
        return 1;
    }
    // Before the first frame, so the first scene start already plays the raised level.
    if (auto* profile = GameView::Profile(); profile && profile->LevelCount() < options.firstLevel)
        profile->SetLevelCount(options.firstLevel);
    FrameStopwatch stopwatch;
    for (int i = 0; i < options.frames; ++i) {
        // Drops the time since the last lap, such as writing the trace, so frameMs covers
        // world.Frame alone.
        stopwatch.Lap();
        world.Frame(kFrameSeconds);
        const double frameMs = stopwatch.Lap();
        if (options.trace) trace.Write(i, GameView::Take(GameView::Detail::Picture), frameMs);
    }
    // A trace that fails to close fails the run, even though the frames were played.
    if (!trace.Close()) {
        engine::Log::Error(trace.Error());
        return 1;
    }
    std::printf("%s: %d frames, %.2f s of game time\n", options.scene.c_str(), options.frames, world.GameTime());
    return 0;
}

}  // namespace app
